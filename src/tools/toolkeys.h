#pragma once
// The function keys that open the tool windows over the window in front: F1 the player base window, F2 the MIDI
// settings, F3 the diary, F5 the people window, F6 the calculator, F7 the note pad, the Help key the help viewer. Each
// window tests the keys it knows, in its own order.
#include <initializer_list>

namespace kv {

// For each of the keys, in the order given, that is held down now, shows its window modally. A key with
// no tool window does nothing.
void showToolWindowsForHeldKeys(std::initializer_list<int> keys);

}  // namespace kv
