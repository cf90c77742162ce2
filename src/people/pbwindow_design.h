#pragma once
// The player base window's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign PbwindowDesign();
std::vector<ControlDesign> PbwindowControls();

}  // namespace kv::win
