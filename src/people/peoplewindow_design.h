#pragma once
// The people window's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign peoplewindowDesign();
std::vector<ControlDesign> peoplewindowControls();

}  // namespace kv::win
