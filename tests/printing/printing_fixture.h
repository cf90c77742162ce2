#pragma once
// What the printing tests share: a fresh program on scripted services, with a preferences folder and an
// application folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "platform/graphics.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "session/kvwindow.h"

namespace kv::testing {

class PrintingTest : public ProgramInFolders {
 protected:
  PrintingTest() : ProgramInFolders("printing") {}

  fs::path prefsFile() const { return dir / "prefs" / prefsfile::kFileName; }
};

// The same, with the per-song defaults in place, the studio named "Blue Room" and the given song slots
// titled "Song <slot + 1>": a session whose pages have something to print.
class SessionPrintTest : public PrintingTest {
 protected:
  explicit SessionPrintTest(std::initializer_list<int> titled = {}) : titled_(titled) {}
  void SetUp() override {
    PrintingTest::SetUp();
    Module1::cr = "\r";
    Module1::arrayfill();
    kv::prefswindow().mystudioname().setText("Blue Room");
    for (int s : titled_) kv::kvwindow().songtitle(s).setText("Song " + std::to_string(s + 1));
  }

  // The first text drawn that reads `text`; a test that looks for one that was never drawn fails there.
  static const RecordingPage::Entry& at(const RecordingPage& page, const std::string& text) {
    const auto* e = page.find(text);
    if (!e) throw std::runtime_error("not drawn: " + text);
    return *e;
  }

 private:
  std::vector<int> titled_;
};

}  // namespace kv::testing
