#pragma once
// What the settings tests have in common: a fresh program with scripted services, a preferences folder and
// an application folder of their own, and the fixture files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "platform/textfile.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "session/kvwindow.h"
#include "songs/infowindow.h"

namespace kv::testing {

inline fs::path fixture(const std::string& name) { return fs::path(KV_TEST_DATA) / "prefs" / name; }

// The lines of a fixture file, as the program reads them.
inline std::vector<std::string> fixtureLines(const std::string& name) {
  return splitLines(decodeText(readAll(fixture(name))));
}

class PrefsTest : public ProgramInFolders {
 protected:
  PrefsTest() : ProgramInFolders("prefs") {}

  // The program as at its start again, in the same folders, with no prefs file and nothing shown yet.
  void restart() {
    Application::instance().reset();
    Module1::reset();
    hs->messages.clear();
    hs->beeps = 0;
    std::error_code ec;
    fs::remove_all(prefsFile(), ec);
    fs::remove_all(dir / "app" / prefsfile::kFileName, ec);
  }

  fs::path prefsFile() const { return dir / "prefs" / prefsfile::kFileName; }
  std::string written() const { return readAll(prefsFile()); }
  std::vector<std::string> writtenLines() const { return splitLines(decodeText(written())); }

  // Starts the program's settings from the fixture, as if it were the prefs file in the preferences folder.
  void startWith(const std::string& fixtureName) {
    fs::copy_file(fixture(fixtureName), prefsFile(), fs::copy_options::overwrite_existing);
    LoadPrefs();
  }
  void startWithText(const std::string& bytes) {
    writeAll(prefsFile(), bytes);
    LoadPrefs();
  }
};

}  // namespace kv::testing
