#pragma once
// The track sheet window's design: its window properties and its 121 controls in creation order.
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign lbwindowDesign();
std::vector<ControlDesign> lbwindowControls();
// The effects grid's headings as designed.
const std::vector<std::string>& fxDesignHeadings();

}  // namespace kv::win
