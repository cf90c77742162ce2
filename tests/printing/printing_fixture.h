#pragma once
// What the printing tests share: a fresh program on scripted services, with a preferences folder and an
// application folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "prefs/heldsettings.h"
#include "prefs/prefsfile.h"

namespace kv::testing {

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = resetProgram();
    prefs::held = {};
    dir = makeScratchDir("printing");
    fs::create_directory(dir / "prefs");
    fs::create_directory(dir / "app");
    hs->prefsDir = dir / "prefs";
    hs->appDir = dir / "app";
  }
  void TearDown() override {
    Application::instance().reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path prefsFile() const { return dir / "prefs" / prefsfile::kFileName; }

  HeadlessServices* hs = nullptr;
  fs::path dir;
};

}  // namespace kv::testing
