#pragma once
// The save changes dialog's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign SaveChangesDesign();
std::vector<ControlDesign> SaveChangesControls();

}  // namespace kv::win
