#pragma once
// What the tool windows' tests share: a fresh program on scripted services with a data folder of its own,
// the start date set, and the main window built.
#include <gtest/gtest.h>

#include <string>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "session/kvwindow.h"

namespace kv::testing {

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = resetProgram();
    dir = makeScratchDir("tools");
    hs->appDir = dir;
    hs->prefsDir = dir;
    Module1::cr = "\r";
    Module1::arrayfill();
    startOn(2026, 3, 3);
    kv::kvwindow();
  }
  void TearDown() override {
    Application::instance().reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The start date as the application's open event sets it.
  static void startOn(int year, int month, int day) {
    Module1::yr = year;
    Module1::mnth = month;
    Module1::da = day - 1;
  }

  // A click with the modifier keys held, as the screen delivers it.
  static void clickWith(Control& c, int modifiers) { c.click(modifiers); }

  HeadlessServices* hs = nullptr;
  fs::path dir;
};

}  // namespace kv::testing
