#pragma once
// The whole program started on scripted services, with the song-sheet windows reached as a person
// reaches them.
#include "../app/program_fixture.h"
#include "songs/infowindow.h"

namespace kv::testing {

class SongsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startQuietly();
    hs->modalShown.clear();
  }

  // Shows `window` modally through `open`, runs `act` on it while it is up, and lets it close with its
  // own Close button.
  template <class W>
  void whileShown(const std::function<void()>& open, const std::function<void(W&)>& act) {
    hs->onModal([&act](Window& w) {
      auto& win = windowAs<W>(w);
      act(win);
      if (win.visible()) win.template get<PushButton>("closebutt").push();
    });
    open();
  }
};

}  // namespace kv::testing
