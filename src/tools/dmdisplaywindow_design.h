#pragma once
// The help viewer's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign DMDisplayWindowDesign();
std::vector<ControlDesign> DMDisplayWindowControls();

}  // namespace kv::win
