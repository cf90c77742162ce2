#pragma once
// The edit window's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign editDesign();
std::vector<ControlDesign> editControls();

}  // namespace kv::win
