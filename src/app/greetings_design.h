#pragma once
// The greetings splash's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign greetingsDesign();
std::vector<ControlDesign> greetingsControls();

}  // namespace kv::win
