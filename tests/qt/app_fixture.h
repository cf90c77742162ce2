#pragma once
// The Qt view's tests of the program's own windows start from the program as it starts up: no windows, no
// keys held and the session's tables empty, then as much of a session as the test asks for.
#include "app/module1.h"
#include "platform/application.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace kvtest {

struct ProgramStart {
  // The session's tables as a new session fills them.
  bool session = false;
  // The session's track count, where the test's windows show tracks.
  const char* tracks = nullptr;
  // The colour scheme, where the test looks at colours; 0 leaves the one of no preferences.
  int colorScheme = 0;
  // The main window activated, which gives it and the song windows the scheme's colours.
  bool mainWindowActive = false;
};

inline void startProgram(const ProgramStart& start = {}) {
  kv::app().reset();
  kv::Module1::reset();
  if (start.session) kv::Module1::arrayfill();
  if (start.tracks) kv::Module1::tc = start.tracks;
  if (start.colorScheme != 0) kv::Module1::colorscheme = start.colorScheme;
  if (start.mainWindowActive) kv::kvwindow().Activate();
}

}  // namespace kvtest
