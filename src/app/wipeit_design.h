#pragma once
// The wipe dialog's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign WipeitDesign();
std::vector<ControlDesign> WipeitControls();

}  // namespace kv::win
