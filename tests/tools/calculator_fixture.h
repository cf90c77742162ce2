#pragma once
// The calculator built headless on a fresh program, worked as a person works it: keys typed (with the keys
// the window tests by their held-down state held for the event) and its buttons clicked.
#include <gtest/gtest.h>

#include <string>

#include "fixture_support.h"
#include "platform/application.h"
#include "tools/calwindow.h"

namespace kv::testing {

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override { hs = resetProgram(); }
  void TearDown() override { Application::instance().reset(); }

  static win::Calwindow& cal() { return kv::Calwindow(); }

  // Each character typed as its own key event.
  static void type(const std::string& keys) {
    for (char c : keys) cal().pressKey(std::string(1, c));
  }

  // A key tested by its held-down state: held while its event arrives.
  static void hold(int code, const std::string& character = {}) {
    app().setKeyDown(code, true);
    cal().pressKey(character);
    app().setKeyDown(code, false);
  }

  // Clicks the keypad's buttons by their captions: digits, ".", the operators as captioned, "%", "C".
  static void click(const std::string& keys) {
    win::Calwindow& w = cal();
    w.Activate();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const char c = keys[i];
      if (c >= '0' && c <= '9') w.key(c - '0').click();
      if (c == '.') w.point().click();
      if (c == '-') w.modbutt(win::Calwindow::kMinus).click();
      if (c == '+') w.modbutt(win::Calwindow::kPlus).click();
      if (c == '/') w.modbutt(win::Calwindow::kDivide).click();
      if (c == '*') w.modbutt(win::Calwindow::kTimes).click();
      if (c == '=') w.modbutt(win::Calwindow::kEquals).click();
      if (c == '%') w.pc().click();
      if (c == 'C') w.clear().click();
    }
  }

  static std::string shown() { return cal().display().caption(); }

  HeadlessServices* hs = nullptr;
};

}  // namespace kv::testing
