// Every named accessor of the player base and people windows reaches its control.
#include <gtest/gtest.h>

#include <vector>

#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "window_accessors.h"

namespace {

using kv::testing::accessorsOf;
using kv::testing::WindowAccessors;

// Lists, for each of the two windows, the accessors to be checked. An array accessor carries the
// bounds of its index, which need not begin at 0: printbutt starts at 2 in Pbwindow and at 0 in
// peoplewindow. The entry for "delete" is written out by hand, because its control name and its
// accessor deleteButton differ; -1 stands in both places where an array has its bounds, and the
// lambda ignores its index.
std::vector<WindowAccessors> windows() {
  return {
      accessorsOf("Pbwindow", &kv::Pbwindow,
                  {KV_ARRAY_ACCESSOR(ql, 0, 5),
                   KV_ARRAY_ACCESSOR(pbField, 0, 4),
                   KV_ACCESSOR(newguy),
                   KV_ACCESSOR(save),
                   KV_ACCESSOR(Done),
                   // "delete" is a keyword, so its accessor has another name.
                   {"delete", -1, -1, [](kv::win::Pbwindow& w, int) -> kv::Control& { return w.deleteButton(); }},
                   KV_ARRAY_ACCESSOR(printbutt, 2, 3),
                   KV_ACCESSOR(nameup)}),
      accessorsOf(
          "peoplewindow", &kv::peoplewindow,
          {KV_ARRAY_ACCESSOR(ql, 0, 7), KV_ACCESSOR(songid), KV_ACCESSOR(titlepopup), KV_ARRAY_ACCESSOR(Playup, 0, 19),
           KV_ARRAY_ACCESSOR(playerfield, 0, 19), KV_ARRAY_ACCESSOR(instfield, 0, 19),
           KV_ARRAY_ACCESSOR(hoursfield, 0, 19), KV_ARRAY_ACCESSOR(datefield, 0, 19), KV_ACCESSOR(prodname),
           KV_ACCESSOR(Engname), KV_ACCESSOR(Astname), KV_ACCESSOR(PushButton1), KV_ARRAY_ACCESSOR(printbutt, 0, 1),
           KV_ARRAY_ACCESSOR(deletebutt, 0, 1)}),
  };
}

KV_WINDOW_ACCESSORS_TEST(PeopleWindows, windows());

}  // namespace
