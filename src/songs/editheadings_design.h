#pragma once
// The headings editor's design: its window properties and its controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign editheadingsDesign();
std::vector<ControlDesign> editheadingsControls();

}  // namespace kv::win
