// Every named accessor of the print selector and the customise window reaches its control.
#include <gtest/gtest.h>

#include <vector>

#include "printing/cuswindow.h"
#include "printing/printselect.h"
#include "window_accessors.h"

namespace {

using kv::testing::accessorsOf;
using kv::testing::WindowAccessors;

// Lists the named accessors of the print selector and the customise window for the shared accessor
// check. Each entry pairs a window's name with the function that yields the window, then its
// accessors, then further control names given as plain strings. An array accessor carries its
// first and last index, both included: psbutt from 0 to 8 stands for nine buttons. A wrong upper
// bound would leave elements unchecked or reach past the end.
std::vector<WindowAccessors> windows() {
  return {
      accessorsOf("PrintSelect", &kv::PrintSelect,
                  {KV_ARRAY_ACCESSOR(psbutt, 0, 8), KV_ARRAY_ACCESSOR(l, 0, 11), KV_ACCESSOR(allbutt),
                   KV_ACCESSOR(cancel), KV_ACCESSOR(goprintbutton), KV_ACCESSOR(Canvas1)},
                  {"printselectbox"}),
      accessorsOf("cuswindow", &kv::cuswindow,
                  {KV_ACCESSOR(macbutt),
                   KV_ACCESSOR(midfield),
                   KV_ACCESSOR(psrbutt),
                   KV_ACCESSOR(srfield),
                   KV_ACCESSOR(ptlbutt),
                   KV_ACCESSOR(tlfield),
                   KV_ACCESSOR(pssbutt),
                   KV_ACCESSOR(ssbutt),
                   KV_ACCESSOR(pqbutt),
                   KV_ACCESSOR(songtitlefield),
                   KV_ACCESSOR(tempoField),
                   KV_ACCESSOR(keyfield),
                   KV_ACCESSOR(meterfield),
                   KV_ACCESSOR(smptefield),
                   KV_ACCESSOR(pnbutt),
                   KV_ACCESSOR(nsbutt),
                   KV_ACCESSOR(prodfield),
                   KV_ACCESSOR(engfield),
                   KV_ACCESSOR(assistfield),
                   KV_ACCESSOR(Canvas1),
                   KV_ACCESSOR(thepath),
                   KV_ACCESSOR(impbutt),
                   KV_ACCESSOR(tlbutt),
                   KV_ACCESSOR(tcbutt),
                   KV_ACCESSOR(trbutt),
                   KV_ACCESSOR(savebutt),
                   KV_ACCESSOR(wipeall),
                   KV_ACCESSOR(ebutt),
                   KV_ARRAY_ACCESSOR(labels, 0, 23)},
                  {"Separator1", "Separator2", "Separator3", "Separator4", "Separator5", "Separator6", "Separator7",
                   "Separator8"}),
  };
}

// The shared macro supplies the test itself, so another accessor of these windows needs only an
// entry in the list above, and another print window only a further accessorsOf call.
KV_WINDOW_ACCESSORS_TEST(PrintWindows, windows());

}  // namespace
