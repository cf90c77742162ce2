#pragma once
// A fresh program with the main window built and scripted services, and the things a person does to it.
#include <gtest/gtest.h>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "session/kvwindow.h"

namespace kv::testing {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = resetProgram();
    hs->timeText = "14:05";
    Module1::cr = "\r";
    Module1::arrayfill();
    Module1::today = "16/12/26";
    Module1::time = "14:05";
    kv::kvwindow();
    Module1::TextHasChanged = false;
  }
  void TearDown() override { Application::instance().reset(); }

  win::kvwindow& w() { return kv::kvwindow(); }

  // A person clicks somewhere harmless, so that the focused field loses the focus.
  void leaveField() { w().projectname().click(); }

  HeadlessServices* hs = nullptr;
};

}  // namespace kv::testing
