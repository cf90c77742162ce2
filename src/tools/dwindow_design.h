#pragma once
// The session diary's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign DwindowDesign();
std::vector<ControlDesign> DwindowControls();

}  // namespace kv::win
