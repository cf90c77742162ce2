#pragma once
// The calculator window's design: the keypad, the display and the tempo and time panels.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign CalwindowDesign();
std::vector<ControlDesign> CalwindowControls();

}  // namespace kv::win
