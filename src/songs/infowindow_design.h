#pragma once
// The date notes window's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign infowindowDesign();
std::vector<ControlDesign> infowindowControls();

}  // namespace kv::win
