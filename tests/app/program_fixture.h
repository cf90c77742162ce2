#pragma once
// The whole program started as the executable starts it, on scripted services with a preferences folder
// and an application folder of its own: the start-up, then the event loop's launch events.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/module1.h"
#include "app/sessionfile.h"
#include "app/startup.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "platform/menu.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"

namespace kv::testing {

inline constexpr const char* kNoPrefsFile =
    "There is no prefs file. Please open the prefs window and enter your information.";

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = makeScratchDir("program");
    fs::create_directory(dir / "prefs");
    fs::create_directory(dir / "app");
    fresh();
  }
  void TearDown() override {
    Application::instance().reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Nothing of an earlier run is left but the files in the folders.
  void fresh() {
    hs = resetProgram();
    notepad::text.clear();
    hs->prefsDir = dir / "prefs";
    hs->appDir = dir / "app";
  }

  // The executable's start: the start-up, then the event loop's first events.
  void start(const std::vector<fs::path>& documents = {}) {
    startProgram();
    app().launched(documents);
  }

  // Starts with no prefs file and the "no prefs file" notice answered, ready for the test's own input.
  void startQuietly() {
    start();
    hs->messages.clear();
  }

  // Writes a prefs file with what `edit` puts into the preferences window, as an earlier run would have.
  void writePrefs(const std::function<void()>& edit) {
    fresh();
    startProgram();
    edit();
    ASSERT_TRUE(saveprefs());
    fresh();
  }

  fs::path prefsFile() const { return dir / "prefs" / prefsfile::kFileName; }

  // A session file holding `edit`'s changes to a fresh session, as an earlier run would have saved it.
  fs::path writeSession(const std::string& name, const std::function<void()>& edit) {
    fresh();
    startQuietly();
    edit();
    const fs::path file = dir / name;
    Module1::project = file;
    EXPECT_TRUE(savefile(Module1::project));
    fresh();
    return file;
  }

  // Whether the item is available now, as the menus work it out when they are about to be used.
  static bool available(const std::string& item) {
    app().enableMenuItems();
    const MenuItem* i = app().menuItem(item);
    return i && i->enabled();
  }

  static win::kvwindow& main() { return kv::kvwindow(); }

  HeadlessServices* hs = nullptr;
  fs::path dir;
};

}  // namespace kv::testing
