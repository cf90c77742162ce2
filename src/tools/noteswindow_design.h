#pragma once
// The note pad's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign noteswindowDesign();
std::vector<ControlDesign> noteswindowControls();

}  // namespace kv::win
