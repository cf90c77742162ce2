#pragma once
// The main window's design: its window properties and its 305 controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign kvwindowDesign();
std::vector<ControlDesign> kvwindowControls();

}  // namespace kv::win
