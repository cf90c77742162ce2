#pragma once
// A session with every table filled, for the end-to-end print test and the print selector's benchmark:
// twenty titled songs, each with tracks, cues, effects, MIDI rows, people, a crew and lyrics of forty lines.

namespace kv::testing {

void fillWholeSession();

}  // namespace kv::testing
