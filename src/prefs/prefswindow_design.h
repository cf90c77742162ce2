#pragma once
// The preferences window's design: its window properties and its 164 controls in creation order.
#include <string>
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign prefswindowDesign();
std::vector<ControlDesign> prefswindowControls();
// The currency popup's rows: none, pound, dollar, euro.
const std::vector<std::string>& signpopupRows();

}  // namespace kv::win
