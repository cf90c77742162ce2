#pragma once
// What the player base and people tests share: a fresh program on scripted services whose application
// folder is a scratch folder of the test's own, and the player base fixture files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/module1.h"
#include "fixture_support.h"
#include "people/playerbase.h"

namespace kv::testing {

inline fs::path pbFixture(const std::string& name) { return fs::path(KV_TEST_DATA) / "pb-corpus" / name; }

using Entry = playerbase::Entry;

// An entry with a name and an instrument, the rest empty.
inline Entry player(std::string name, std::string instrument = "") {
  Entry e;
  e[0] = std::move(name);
  e[2] = std::move(instrument);
  return e;
}

class PlayerBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = resetProgram();
    dir = makeScratchDir("people");
    hs->appDir = dir;
  }
  void TearDown() override {
    Application::instance().reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path pbFile() const { return dir / playerbase::kFileName; }
  fs::path backupFile() const { return dir / playerbase::kBackupName; }

  HeadlessServices* hs = nullptr;
  fs::path dir;
};

// The people windows' tests: the line break and the colour scheme's cell and label colours in place, and the
// shared confirmation answered by the test.
class PeopleWindowsTest : public PlayerBaseTest {
 protected:
  static constexpr Color kCell = Color::hex(0x0F1E2D);
  static constexpr Color kText = Color::hex(0xF0E1D2);
  static constexpr Color kLabel = Color::hex(0xA1B2C3);

  void SetUp() override {
    PlayerBaseTest::SetUp();
    Module1::cr.assign(1, '\r');
    Module1::inputcell = kCell;
    Module1::inputtext = kText;
    Module1::label = kLabel;
  }
};

}  // namespace kv::testing
