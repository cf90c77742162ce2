#pragma once
// Settings that the prefs file carries for windows that are not built yet: the two grids' column headings
// and the note pad's bounds. Each is held here as plain data with its window's design value, so that a prefs
// file is read and written whole; when a window exists, its controls take over from its part here.
#include <array>
#include <string>

namespace kv::prefs {

struct NotePadBounds {
  int top = 25, left = 200, width = 395, height = 243;
};

struct HeldSettings {
  NotePadBounds notes;
};

// For the run; tests put it back to its design values with `held = {}`.
inline HeldSettings held;

}  // namespace kv::prefs
