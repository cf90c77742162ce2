#pragma once
// The song windows' tests: the whole program started without a prefs file, the song windows reached as a
// person reaches them (the main window's markers, menu items and keys), acted on while they are shown.
#include <functional>
#include <string>

#include "../app/program_fixture.h"
#include "app/menunames.h"
#include "songs/editheadings.h"
#include "songs/lbwindow.h"
#include "songs/midiwindow.h"

namespace kv::testing {

class SongWindowsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startQuietly();
    hs->modalShown.clear();
    Module1::TextHasChanged = false;
  }

  // Opens the track sheet on song s through its "T" marker and acts on it while it is shown; the window
  // is then closed with its Close button.
  void onTrackSheet(int s, const std::function<void(win::lbwindow&)>& act) {
    hs->onModal([act](Window& w) {
      auto& lb = windowAs<win::lbwindow>(w);
      act(lb);
      if (lb.visible()) lb.close().push();
    });
    main().t_MouseDown(s, 0, 0);
  }

  // Opens the MIDI window on the current song through Windows > Midi settings; Exit hides it.
  void onMidi(const std::function<void(win::Midiwindow&)>& act) {
    hs->onModal([act](Window& w) {
      auto& m = windowAs<win::Midiwindow>(w);
      act(m);
      if (m.visible()) m.Exitbutt().push();
    });
    app().chooseMenu(kv::menu::WindowsMidi);
  }

  static void setTitle(int s, const std::string& title) { main().songtitle(s).setText(title); }
};

}  // namespace kv::testing
