#pragma once
// The print selector's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign PrintSelectDesign();
std::vector<ControlDesign> PrintSelectControls();

}  // namespace kv::win
