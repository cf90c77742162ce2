#pragma once
// The changed-on-disk question's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign ChangedOnDiskDesign();
std::vector<ControlDesign> ChangedOnDiskControls();

}  // namespace kv::win
