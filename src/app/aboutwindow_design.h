#pragma once
// The about box's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign aboutwindowDesign();
std::vector<ControlDesign> aboutwindowControls();

}  // namespace kv::win
