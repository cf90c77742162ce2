#include "session/kvwindow.h"

#include <array>

#include "platform/design.h"
#include "session/kvwindow_design.h"

namespace kv {

namespace {
WindowSlot<win::kvwindow> slot;
}  // namespace

win::kvwindow& kvwindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

kvwindow::kvwindow() : Window("kvwindow") {
  applyDesign(*this, kvwindowDesign());
  build(*this, kvwindowControls());
}

void kvwindow::Open() {
  // Every row of an array explains itself the same way; total1 has nothing to explain.
  struct RowHelp {
    const char* array;
    const char* text;
  };
  static constexpr std::array<RowHelp, 9> kRowHelp = {{
      {"date1", "click here to enter the date"},
      {"starttime1", "click here to enter the session start time"},
      {"stoptime1", "click here to enter the session stop time"},
      {"songtitle", "enter the song title here"},
      {"songlen", "enter the song length here"},
      {"num", "click here to open the date notes window. If bold & underlined, date notes present"},
      {"PA", "click here to open the song data window"},
      {"t", "if visible, track listing is present. Click to open track list window"},
      {"led", "if visible, lyrics present. Click to open lyrics window"},
  }};
  for (int i = 0; i < 20; ++i) {
    for (const RowHelp& h : kRowHelp) get<Control>(h.array, i).setHelpText(h.text);
    for (const RowHelp& h : kRowHelp) get<Control>(h.array, i).setHelpTag(h.text);
  }
}

}  // namespace kv::win
