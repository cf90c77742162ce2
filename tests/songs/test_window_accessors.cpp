// Every named accessor of the song windows reaches its control.
#include <gtest/gtest.h>

#include <vector>

#include "songs/editheadings.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "window_accessors.h"

namespace {

using kv::testing::accessorsOf;
using kv::testing::WindowAccessors;

// Builds one entry for each song window: its name, the function that returns it, and its
// accessors. The lists are written by hand, so an accessor added to a window is not covered until
// it is named here too.
std::vector<WindowAccessors> windows() {
  // The functions are passed by address, not called in these lists. Array accessors take a first
  // and a last index, both included, so t from 0 to 31 stands for 32 fields. Separator2 is given
  // by name in a separate list, without an accessor entry.
  return {
      accessorsOf("infowindow", &kv::infowindow,
                  {KV_ACCESSOR(StaticText1), KV_ACCESSOR(StaticText2), KV_ACCESSOR(slotid), KV_ACCESSOR(infodate),
                   KV_ACCESSOR(LittleArrows1), KV_ACCESSOR(infopm), KV_ACCESSOR(infofield), KV_ACCESSOR(closebutt),
                   KV_ACCESSOR(addtolistbutt), KV_ACCESSOR(removefromlistbutt), KV_ACCESSOR(savelistbutt)}),
      accessorsOf("Midiwindow", &kv::Midiwindow,
                  {KV_ACCESSOR(Box), KV_ARRAY_ACCESSOR(l, 0, 20), KV_ACCESSOR(songid), KV_ACCESSOR(titlepopup),
                   KV_ACCESSOR(Exitbutt), KV_ACCESSOR(headbutt), KV_ACCESSOR(print1butt), KV_ACCESSOR(printallbutt)}),
      accessorsOf(
          "lyricswindow", &kv::lyricswindow,
          {KV_ACCESSOR(box), KV_ACCESSOR(lyfield), KV_ACCESSOR(afield), KV_ACCESSOR(keepbutt), KV_ACCESSOR(closebutt),
           KV_ACCESSOR(ptsbutt), KV_ACCESSOR(pasbutt), KV_ACCESSOR(PopupMenu1), KV_ACCESSOR(StaticText1),
           KV_ACCESSOR(StaticText2), KV_ACCESSOR(StaticText3), KV_ACCESSOR(charfield)}),
      accessorsOf("lbwindow", &kv::lbwindow,
                  {KV_ARRAY_ACCESSOR(ql, 0, 41), KV_ARRAY_ACCESSOR(num, 0, 9), KV_ARRAY_ACCESSOR(clock, 0, 9),
                   KV_ARRAY_ACCESSOR(qt, 0, 9), KV_ARRAY_ACCESSOR(info, 0, 3), KV_ARRAY_ACCESSOR(t, 0, 31),
                   KV_ACCESSOR(scfield), KV_ACCESSOR(trackcount), KV_ACCESSOR(titlepopup), KV_ACCESSOR(Box),
                   KV_ACCESSOR(close), KV_ACCESSOR(patsbutt), KV_ACCESSOR(Patsallbutt), KV_ACCESSOR(ocbutt),
                   KV_ACCESSOR(opbutt), KV_ACCESSOR(pepbutt), KV_ACCESSOR(lyricsbutt), KV_ACCESSOR(PushButton2)},
                  {"Separator2"}),
      accessorsOf("editheadings", &kv::editheadings,
                  {KV_ARRAY_ACCESSOR(field, 0, 11), KV_ACCESSOR(lb), KV_ACCESSOR(Donebutt)}),
  };
}

// Hands the whole table to the shared test macro, so a further song window needs an entry above
// and no test body of its own.
KV_WINDOW_ACCESSORS_TEST(SongWindows, windows());

}  // namespace
