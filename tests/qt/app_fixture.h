#pragma once
// The Qt view's tests of the program's own windows start from the program as it starts up: no windows, no
// keys held and the session's tables empty, then as much of a session as the test asks for.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/app.h"
#include "app/module1.h"
#include "platform/application.h"
#include "platform/qt/qtservices.h"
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

// The program with its application object, so that its menu items and Quit run their handlers, and with
// whatever it writes besides a session (the settings, the player base, the diary) in the test's own folder.
class ProgramAtHomeTest : public QtTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    oldConfig = qgetenv("XDG_CONFIG_HOME");
    oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
  }
  void TearDown() override {
    QtTest::TearDown();
    // A quit that went ahead has ended the services' loops: later tests get fresh ones.
    if (kv::qt::QtServices* s = kv::qt::QtServices::current(); s && s->quitting()) {
      kv::app().setServices(std::make_unique<kv::qt::QtServices>());
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      QCoreApplication::exec();
    }
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    oldData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldData);
  }

  // startProgram, then the application object with its menu handlers bound.
  static void startWithMenus(const ProgramStart& start) {
    startProgram(start);
    kv::Module1::cr = "\r";
    auto program = std::make_unique<kv::App>();
    program->bindMenuHandlers();
    kv::app().setApplicationObject(std::move(program));
  }

  QTemporaryDir home;
  QByteArray oldConfig, oldData;
};

}  // namespace kvtest
