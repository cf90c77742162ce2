// Every named accessor of the tool windows reaches its control.
#include <gtest/gtest.h>

#include <vector>

#include "tools/calwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"
#include "tools/twindow.h"
#include "window_accessors.h"

namespace {

using kv::testing::accessorsOf;
using kv::testing::WindowAccessors;

// Builds the table afresh on each call and returns it by value, so a caller owns its copy and
// shares no state with another. Because it is a function and not a namespace-scope vector, the
// table is complete whenever it is asked for, whatever the order in which static objects are
// initialised.
std::vector<WindowAccessors> windows() {
  // Each window goes in by address and is not called in this list. The braced list copies its
  // elements into the vector, so WindowAccessors has to stay copyable. Names count per window, so
  // an entry can't be pasted from one window to another: printbutt is an array with bounds 0 and 2
  // in Dwindow but a single accessor in noteswindow, and GroupBox1 is an accessor in
  // DMDisplayWindow but a plain string in twindow. The strings of the last argument repeat none of
  // the accessors in their own entry, and DMDisplayWindow and noteswindow leave that argument out.
  return {
      accessorsOf("Dwindow", &kv::Dwindow,
                  {KV_ACCESSOR(monthup), KV_ACCESSOR(dayup), KV_ARRAY_ACCESSOR(textfield, 0, 15),
                   KV_ARRAY_ACCESSOR(lbl, 0, 0), KV_ACCESSOR(wipedaybutt), KV_ACCESSOR(wipemonthbutt),
                   KV_ACCESSOR(wipeyearbutt), KV_ARRAY_ACCESSOR(printbutt, 0, 2), KV_ACCESSOR(loadbakbutt),
                   KV_ACCESSOR(exitbutt), KV_ACCESSOR(savebutt), KV_ACCESSOR(savebakbutt), KV_ACCESSOR(l)},
                  {"rect",   "StaticText17", "StaticText18", "StaticText19", "Separator1", "Separator2", "Line1",
                   "Line2",  "Line3",        "Line4",        "Line5",        "Line6",      "Line7",      "Line8",
                   "Line9",  "Line10",       "Line11",       "Line12",       "Line13",     "Line14",     "Line15",
                   "Line16", "Line17",       "Line18",       "Line19"}),
      accessorsOf("twindow", &kv::twindow,
                  {KV_ARRAY_ACCESSOR(field, 0, 14), KV_ARRAY_ACCESSOR(l, 0, 14), KV_ARRAY_ACCESSOR(n, 0, 11),
                   KV_ACCESSOR(playbutt), KV_ACCESSOR(selbut), KV_ACCESSOR(Volslider), KV_ACCESSOR(velslider),
                   KV_ACCESSOR(volfield), KV_ACCESSOR(velfield), KV_ARRAY_ACCESSOR(obutt, 0, 6),
                   KV_ACCESSOR(instrument), KV_ACCESSOR(PushButton1)},
                  {"credit", "hint", "heading", "GroupBox1", "Line1", "Line2", "Line3", "Line4", "Line5", "Line6",
                   "Line7", "Line8"}),
      accessorsOf("DMDisplayWindow", &kv::DMDisplayWindow,
                  {KV_ACCESSOR(StaticText1), KV_ACCESSOR(PopupMenu1), KV_ACCESSOR(EditField1), KV_ACCESSOR(Canvas2),
                   KV_ACCESSOR(GroupBox1), KV_ACCESSOR(PushButton2), KV_ACCESSOR(PushButton1)}),
      accessorsOf("noteswindow", &kv::noteswindow,
                  {KV_ACCESSOR(notefield), KV_ACCESSOR(closebutt), KV_ACCESSOR(printbutt)}),
      accessorsOf("Calwindow", &kv::Calwindow,
                  {KV_ACCESSOR(display),
                   KV_ACCESSOR(memdisplay),
                   KV_ACCESSOR(tbut),
                   KV_ACCESSOR(clear),
                   KV_ARRAY_ACCESSOR(modbutt, 0, 4),
                   KV_ARRAY_ACCESSOR(key, 0, 9),
                   KV_ACCESSOR(pc),
                   KV_ACCESSOR(point),
                   KV_ACCESSOR(clearentry),
                   KV_ACCESSOR(closebutt),
                   KV_ACCESSOR(calctempo),
                   KV_ACCESSOR(calctime),
                   KV_ARRAY_ACCESSOR(label, 0, 4),
                   KV_ARRAY_ACCESSOR(equals, 0, 3),
                   KV_ACCESSOR(useequals),
                   KV_ACCESSOR(decimal2),
                   KV_ACCESSOR(barsbutt),
                   KV_ACCESSOR(timebutt),
                   KV_ACCESSOR(bars),
                   KV_ACCESSOR(time),
                   KV_ACCESSOR(timeanswer)},
                  {"Rectangle1", "Rectangle4", "Rectangle5", "StaticText1", "StaticText2"}),
  };
}

// The table reaches the tests only through this call, so a tool window is covered here once it has
// an entry in windows().
KV_WINDOW_ACCESSORS_TEST(ToolWindows, windows());

}  // namespace
