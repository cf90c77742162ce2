#pragma once
// The tuner window's design.
#include <string>
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign twindowDesign();
std::vector<ControlDesign> twindowControls();
// The reference tones' labels, by row.
const std::vector<std::string>& toneLabels();
// The instrument popup's rows; each begins with its General MIDI program number.
const std::vector<std::string>& instrumentRows();

}  // namespace kv::win
