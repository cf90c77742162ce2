#pragma once
// The customise window's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign cuswindowDesign();
std::vector<ControlDesign> cuswindowControls();

}  // namespace kv::win
