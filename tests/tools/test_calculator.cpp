// The calculator's arithmetic, keys and window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menunames.h"
#include "app/startup.h"
#include "calculator_fixture.h"
#include "platform/menu.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

struct Sum {
  const char* keys;
  const char* display;
};

TEST_F(CalculatorTest, WorkedSumsFromTheKeyboard) {
  const std::vector<Sum> cases = {
      {"2+3+", "5"},
      {"2+3+4=", "9"},
      {"2+3+4==", "9"},
      {"2+3+4==*2=", "18"},
      {"7+.5=", "7.5"},
      {"1.2.3+", "1.2"},
      {"10/4=", "2.5"},
      {"6*7-2=", "40"},
      // A running result of 0 is a result, not an empty accumulator.
      {"5-5-2=", "-2"},
      {"3-3*4=", "0"},
      // An entry made after "=" starts a new calculation.
      {"2+3=7+", "7"},
      {"2+3=7+1=", "8"},
      {"2+3=+1=", "6"},
      // A second operator in a row replaces the first and leaves the display.
      {"5+-", "5"},
      {"5+-2=", "3"},
      {"5*+=", "5"},
      // "=" with nothing before it shows the entry as the result, and a calculation goes on from it.
      {"5=", "5"},
      {"5=*2=", "10"},
      // Division by zero: the IEEE result, and onwards with it.
      {"5/0=", "inf"},
      {"5/0=+1=", "inf"},
      {"0/0=", "nan"},
      // Clear empties the accumulator but keeps the pending operator.
      {"9+c6*3=", "18"},
      {"9+C=", "0"},
      // Up to 15 significant digits, no trailing zeros, and the next step reads back what is shown.
      {"123456.78+1=", "123457.78"},
      {"1234567.89+", "1234567.89"},
      {"1234567.89+0.01=", "1234567.9"},
      {"999999999999.99+0.01=", "1000000000000"},
      {"123456*123468=", "15242865408"},
      {"1/3=", "0.333333333333333"},
      {"2/3=", "0.666666666666667"},
      {".1+.2=", "0.3"},
      {"1/3=*3=", "1"},
      {"99999999*99999999=", "9.9999998e+15"},
      {"1/3/100000=", "3.33333333333333e-06"},
  };
  for (const Sum& c : cases) {
    SCOPED_TRACE(c.keys);
    hs = resetProgram();
    type(c.keys);
    EXPECT_EQ(shown(), c.display);
  }
}

TEST_F(CalculatorTest, TheKeypadButtonsWorkAsTheKeys) {
  const std::vector<Sum> cases = {
      {"2+3+4=", "9"}, {"7+.5=", "7.5"}, {"5-5-2=", "-2"}, {"2+3=7+1=", "8"}, {"200+10%", "220"}, {"8*C6+1=", "7"},
  };
  for (const Sum& c : cases) {
    SCOPED_TRACE(c.keys);
    hs = resetProgram();
    click(c.keys);
    EXPECT_EQ(shown(), c.display);
  }
}

TEST_F(CalculatorTest, OperatorButtonsAreDisabledUntilAnEntryStarts) {
  auto& w = cal();
  auto operatorsEnabled = [&w] {
    bool all = w.pc().enabled(), any = w.pc().enabled();
    for (int i = 0; i <= 4; ++i) {
      all = all && w.modbutt(i).enabled();
      any = any || w.modbutt(i).enabled();
    }
    EXPECT_EQ(all, any);
    return all;
  };
  EXPECT_FALSE(operatorsEnabled());
  type("5");
  EXPECT_TRUE(operatorsEnabled());
  type("+");
  EXPECT_FALSE(operatorsEnabled());
  // A disabled button does nothing; the key still acts.
  w.modbutt(win::Calwindow::kMinus).click();
  EXPECT_EQ(w.indexmem, win::Calwindow::kPlus);
  type(".");
  EXPECT_TRUE(operatorsEnabled());
  type("c");
  EXPECT_FALSE(operatorsEnabled());
}

TEST_F(CalculatorTest, PercentCompletesTheCalculation) {
  struct Case {
    const char* keys;
    const char* display;
    const char* memory;
  };
  const std::vector<Case> cases = {
      {"200+10%", "220", "10 % of 200 = 20"},
      {"200-10%", "180", "10 % of 200 = 20"},
      {"200*10%", "4000", "10 % of 200 = 20"},
      {"200/10%", "10", "10 % of 200 = 20"},
      // "=" after it keeps the result; a digit after it starts a new entry.
      {"200+10%=", "220", "10 % of 200 = 20"},
      {"200+10%5", "5", "10 % of 200 = 20"},
      {"200+10%5+1=", "6", "10 % of 200 = 20"},
      {"200+10%*2=", "440", "10 % of 200 = 20"},
      // With "=" pending only the memory line speaks.
      {"2+3=10%", "10", "10 % of 5 = 0.5"},
      // The line and the result keep every digit of the amounts.
      {"1234567.89+10%", "1358024.679", "10 % of 1234567.89 = 123456.789"},
      {"1234567.89-17.5%", "1018518.50925", "17.5 % of 1234567.89 = 216049.38075"},
      {"", "", "Use enter key for %"},
      {"200+10%c", "", "Use enter key for %"},
      // "inf" and "nan" on the display are read as the values they show, never as 0.
      {"5/0+%", "inf", "inf % of inf = inf"},
      {"5/0*%", "inf", "inf % of inf = inf"},
      {"5/0-%", "nan", "inf % of inf = inf"},
      {"0-5/0*%", "-inf", "-inf % of -inf = inf"},
      {"0/0+%", "nan", "nan % of nan = nan"},
      {"5/0=%", "inf", "inf % of inf = inf"},
      {"5/0+%+1=", "inf", "inf % of inf = inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    hs = resetProgram();
    type(c.keys);
    EXPECT_EQ(shown(), c.display);
    EXPECT_EQ(cal().memdisplay().caption(), c.memory);
  }
}

// A tempo beyond the numbers from the time panel, taken as an entry, goes on as the "inf" it shows, not as 0.
TEST_F(CalculatorTest, AnInfiniteTimeAnswerTakenAsAnEntryGoesOnAsShown) {
  type("99999999*99999999=*99999999=*99999999=*99999999=*99999999=");
  hold(kKeyPageUp);
  type("1");
  hold(kKeyPageDown);
  hold(kKeyHome);
  ASSERT_EQ(cal().timeanswer().caption(), "inf");
  ASSERT_EQ(shown(), "inf");
  type("+1=");
  EXPECT_EQ(shown(), "inf");
}

TEST_F(CalculatorTest, KeysTestedByTheirHeldDownState) {
  // Keypad Enter is percent, Num Lock (the Clear key of classic Mac OS keyboards) clears, Space empties the entry only.
  type("200+10");
  hold(kKeyEnter, "\r");
  EXPECT_EQ(shown(), "220");
  type("7+3");
  hold(kKeySpace, " ");
  EXPECT_EQ(shown(), "");
  type("=");
  EXPECT_EQ(shown(), "7");
  hold(kKeyClear);
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(cal().accumulatorEmpty);
  // Return without keypad Enter held is no percent.
  type("5+5");
  cal().pressKey("\r");
  EXPECT_EQ(shown(), "5");
}

TEST_F(CalculatorTest, EscapeAndCloseHideAndKeepEverything) {
  auto& w = cal();
  w.show();
  type("12+3");
  type("\x1b");
  EXPECT_FALSE(w.visible());
  w.show();
  EXPECT_EQ(shown(), "3");
  type("=");
  EXPECT_EQ(shown(), "15");
  w.closebutt().click();
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(&w, &cal());
}

TEST_F(CalculatorTest, DigitButtonsAreCaptionedAtActivationAndTheTextSizeToggles) {
  auto& w = cal();
  EXPECT_EQ(w.key(7).caption(), "Untitled");
  w.show();
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(w.key(i).caption(), std::to_string(i));
  EXPECT_EQ(w.tbut().caption(), "Big Text");
  EXPECT_EQ(w.display().font().size, 60);
  w.tbut().click();
  EXPECT_TRUE(w.tbut().value());
  EXPECT_EQ(w.tbut().caption(), "Small Text");
  EXPECT_EQ(w.display().font().size, 40);
  w.tbut().click();
  EXPECT_FALSE(w.tbut().value());
  EXPECT_EQ(w.tbut().caption(), "Big text");
  EXPECT_EQ(w.display().font().size, 60);
}

// A number wider than the display at its text size is shown whole in a smaller size, and the size the
// text-size button chose comes back once the text fits again; the memory line does the same.
TEST_F(CalculatorTest, ALongNumberIsShownWholeInASmallerSize) {
  auto& w = cal();
  const auto fits = [](StaticText& t) { return services().textWidth(t.caption(), t.font()) + 2 <= t.width(); };
  struct Step {
    const char* keys;
    const char* display;
    int size;  // 0: smaller than the chosen size, whatever fits
  };
  const Step steps[] = {
      {"123456*123468=", "15242865408", 0},
      {"c", "", 60},
      {"12345678", "12345678", 60},
      {"9012345", "123456789012345", 0},
      {" ", "", 60},
      {"T", "", 40},  // the text-size button
      {"123456789*1000000=", "123456789000000", 0},
      {"c1+", "1", 40},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    if (*step.keys == 'T')
      w.tbut().click();
    else
      type(step.keys);
    EXPECT_EQ(shown(), step.display);
    EXPECT_TRUE(fits(w.display())) << w.display().font().size;
    if (step.size)
      EXPECT_EQ(w.display().font().size, step.size);
    else
      EXPECT_LT(w.display().font().size, w.tbut().value() ? 40 : 60);
  }
  type("c99999999.99+123%");
  EXPECT_EQ(w.memdisplay().caption(), "123 % of 99999999.99 = 122999999.9877");
  EXPECT_TRUE(fits(w.memdisplay()));
  EXPECT_LT(w.memdisplay().font().size, 18);
  type("c");
  EXPECT_EQ(w.memdisplay().font().size, 18);
}

TEST_F(CalculatorTest, OpenedFromTheMenuTheFunctionKeyAndTheContextualMenu) {
  hs->appDir = makeScratchDir("calc-app");
  hs->prefsDir = makeScratchDir("calc-prefs");
  startProgram();
  app().launched({});
  auto& main = kv::kvwindow();
  main.show();
  auto opened = [this] {
    int n = 0;
    for (const std::string& c : hs->modalShown) n += c == "Calwindow";
    return n;
  };
  EXPECT_TRUE(app().chooseMenu(kv::menu::WindowsCalculator));
  EXPECT_EQ(opened(), 1);
  EXPECT_EQ(app().menuItem(kv::menu::WindowsCalculator)->shortcut(), "0");

  hs->popupAnswers.push_back(9);
  main.PA(0).click();
  EXPECT_EQ(opened(), 2);
  EXPECT_EQ(hs->popupsShown.back()[9], "0 Calculator");

  // F6 from each window that has it so far.
  for (Window* w : std::vector<Window*>{&main, &kv::prefswindow(), &kv::cuswindow()}) {
    SCOPED_TRACE(w->className());
    const int before = opened();
    app().setKeyDown(kKeyF6, true);
    w->pressKey("");
    app().setKeyDown(kKeyF6, false);
    EXPECT_EQ(opened(), before + 1);
    w->pressKey("");
    EXPECT_EQ(opened(), before + 1);
  }

  Application::instance().reset();
  fs::remove_all(hs->appDir);
  fs::remove_all(hs->prefsDir);
}

}  // namespace
}  // namespace kv::testing
