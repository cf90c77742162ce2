#pragma once
// The are-you-sure dialog's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign surewindowDesign();
std::vector<ControlDesign> surewindowControls();

}  // namespace kv::win
