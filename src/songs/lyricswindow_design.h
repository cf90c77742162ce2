#pragma once
// The lyrics window's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign lyricswindowDesign();
std::vector<ControlDesign> lyricswindowControls();

}  // namespace kv::win
