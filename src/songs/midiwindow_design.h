#pragma once
// The MIDI window's design: its window properties and its controls in creation order.
#include <string>
#include <vector>

#include "platform/design.h"

namespace kv::win {

WindowDesign MidiwindowDesign();
std::vector<ControlDesign> MidiwindowControls();
// The MIDI grid's headings as designed.
const std::vector<std::string>& midiDesignHeadings();

}  // namespace kv::win
