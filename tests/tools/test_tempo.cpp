// The calculator's tempo and time panels.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calculator_fixture.h"

namespace kv::testing {
namespace {

using TempoPanel = CalculatorTest;

// The calculator turns a tempo into four lengths, and a number of bars with a time in seconds into
// a tempo; this helper gathers the four lengths for comparison. At 120 they are 60000 / 120 = 500
// ms for the beat, then its half and its quarter, and 2 seconds for a bar of four beats. The
// display feeds both panels and takes the tempo back, so the tests check it along with the panels'
// captions.
std::array<std::string, 4> lengths() {
  auto& w = kv::Calwindow();
  return {w.equals(0).caption(), w.equals(1).caption(), w.equals(2).caption(), w.equals(3).caption()};
}

TEST_F(TempoPanel, NoteAndBarLengthsForATempo) {
  struct Case {
    const char* tempo;
    bool fourDecimals;
    std::array<std::string, 4> lengths;
    int size;
  };
  // Milliseconds are padded to four digits before the point, but seconds below one have no leading
  // zero, as in .80 at 300. Four decimals need more room, so the font drops from 18 to 14.
  const std::vector<Case> cases = {
      {"120", false, {"0500.00  ms", "0250.00  ms", "0125.00  ms", "2.00  secs"}, 18},
      {"120", true, {"0500.0000  ms", "0250.0000  ms", "0125.0000  ms", "2.0000  secs"}, 14},
      {"90", false, {"0666.67  ms", "0333.33  ms", "0166.67  ms", "2.67  secs"}, 18},
      {"300", false, {"0200.00  ms", "0100.00  ms", "0050.00  ms", ".80  secs"}, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    hs = resetProgram();
    auto& w = cal();
    // The switch has to come before the calculation, because it does not reformat lengths already
    // shown.
    if (c.fourDecimals) w.decimal2().click();
    type(c.tempo);
    w.calctempo().click();
    EXPECT_EQ(lengths(), c.lengths);
    EXPECT_EQ(w.equals(0).font().size, c.size);
    EXPECT_EQ(shown(), c.tempo);
  }
}

TEST_F(TempoPanel, NoTempoLeavesTheResultsAsTheyWere) {
  for (const char* display : {"", "0", "0.0", "00", ".", "0.000"}) {
    SCOPED_TRACE(display);
    hs = resetProgram();
    auto& w = cal();
    type("120");
    w.calctempo().click();
    // Without this the next keys would be added to the 120 still in the display, and "0" would
    // make 1200. The lengths stay as they are.
    w.clearentry().click();
    type(display);
    w.calctempo().click();
    EXPECT_EQ(w.equals(0).caption(), "0500.00  ms");
    EXPECT_EQ(w.equals(3).caption(), "2.00  secs");
  }
}

TEST_F(TempoPanel, TempoForBarsAndSecondsInSinglePrecision) {
  struct Case {
    const char* bars;
    const char* seconds;
    bool fourDecimals;
    const char* tempo;
  };
  // The tempo is bars * 240 / seconds, so 16 bars in 28.5 seconds give 3840 / 28.5 = 134.7368. 240
  // / 4.3 is 55.813953, which would round to 55.8140; single precision lands just below the half
  // and gives 55.8139. The 2 bars in 9.1 seconds show the same effect.
  const std::vector<Case> cases = {
      {"16", "28.5", false, "134.74"}, {"16", "28.5", true, "134.7368"}, {"2", "9.1", true, "52.7472"},
      {"1", "4.3", true, "55.8139"},   {"4", "8", false, "120.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bars) + " bars in " + c.seconds);
    hs = resetProgram();
    auto& w = cal();
    if (c.fourDecimals) w.decimal2().click();
    w.bars().setCaption(c.bars);
    w.time().setCaption(c.seconds);
    w.calctime().click();
    EXPECT_EQ(w.timeanswer().caption(), c.tempo);
    EXPECT_EQ(shown(), c.tempo);
  }
}

TEST_F(TempoPanel, NoBarsOrNoTimeGivesNoTempo) {
  struct Case {
    const char *bars, *seconds;
  };
  for (const Case& c : std::vector<Case>{{"0", "28.5"}, {"16", "0"}, {"0", "0"}, {"", "28.5"}, {"0.0", "9"}}) {
    SCOPED_TRACE(std::string(c.bars) + "/" + c.seconds);
    hs = resetProgram();
    auto& w = cal();
    // The panel starts with 16 bars and 28.5 seconds, so this click leaves 134.74 as the old
    // answer that the second click must not touch.
    w.calctime().click();
    type("+");
    w.bars().setCaption(c.bars);
    w.time().setCaption(c.seconds);
    w.calctime().click();
    EXPECT_EQ(w.timeanswer().caption(), "134.74");
    EXPECT_EQ(shown(), "134.74");
  }
}

TEST_F(TempoPanel, ValuesMoveBetweenTheDisplayAndThePanels) {
  auto& w = cal();
  type("12");
  hold(kKeyPageUp);
  EXPECT_EQ(w.bars().caption(), "12");
  EXPECT_EQ(shown(), "");
  // PageUp emptied the display when it moved the 12, so these digits begin a new number instead of
  // making 1220.
  type("20");
  hold(kKeyPageDown);
  EXPECT_EQ(w.time().caption(), "20");
  EXPECT_EQ(shown(), "");
  hold(kKeyHome);
  // 12 * 240 / 20 = 144.
  EXPECT_EQ(w.timeanswer().caption(), "144.00");
  EXPECT_EQ(shown(), "144.00");

  // The tempo in the display can be typed on to: the 8 is added to "144.00". The two buttons then
  // copy the display without emptying it, unlike PageUp and PageDown.
  type("8");
  w.barsbutt().click();
  EXPECT_EQ(w.bars().caption(), "144.008");
  EXPECT_EQ(shown(), "144.008");
  w.timebutt().click();
  EXPECT_EQ(w.time().caption(), "144.008");

  // A click on the tempo puts it in the display, where Calculate Tempo takes it up.
  w.clearentry().click();
  w.timeanswer().click();
  EXPECT_EQ(shown(), "144.00");
  w.calctempo().click();
  // 60000 / 144 = 416.67.
  EXPECT_EQ(w.equals(0).caption(), "0416.67  ms");
  // The tempo shown counts as an entry: an operator works with it.
  type("+1=");
  EXPECT_EQ(shown(), "145");
}

TEST_F(TempoPanel, TheEqualsSwitch) {
  auto& w = cal();
  EXPECT_TRUE(w.useequals().value());
  EXPECT_EQ(w.useequals().caption(), "Don't Use =");
  // While the switch is on, = gives its sum but leaves the lengths empty.
  type("100+20=");
  EXPECT_EQ(w.equals(0).caption(), "");

  w.useequals().click();
  EXPECT_FALSE(w.useequals().value());
  EXPECT_EQ(w.useequals().caption(), "Do Use =");
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* display;
    const char* quarter;
  };
  const std::vector<Case> cases = {
      // The key and the button both work the lengths out for the result.
      {"= key", [] { type("100+20="); }, "120", "0500.00  ms"},
      {"= button", [] { click("100+20="); }, "120", "0500.00  ms"},
      {"+ button", [] { click("100+"); }, "100", "0600.00  ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first keeps the lengths of the case before from passing for new ones. It leaves the
    // = switch as it was set above.
    w.clear().click();
    c.act();
    EXPECT_EQ(shown(), c.display);
    EXPECT_EQ(w.equals(0).caption(), c.quarter);
  }
}

TEST_F(TempoPanel, DecimalsSwitchAndClear) {
  auto& w = cal();
  type("120");
  w.calctempo().click();
  w.decimal2().click();
  EXPECT_EQ(w.decimal2().caption(), ".0000");
  // Switching the decimals changes no result already shown; the next calculation is the first to
  // use them.
  EXPECT_EQ(w.equals(0).caption(), "0500.00  ms");
  w.calctime().click();
  EXPECT_EQ(w.timeanswer().caption(), "134.7368");
  w.decimal2().click();
  EXPECT_EQ(w.decimal2().caption(), ".00");

  // The c key empties the results but leaves the bars and the time, which are the calculation's
  // input.
  type("c");
  EXPECT_EQ(lengths(), (std::array<std::string, 4>{}));
  EXPECT_EQ(w.timeanswer().caption(), "");
  EXPECT_EQ(w.bars().caption(), "16");
  EXPECT_EQ(w.time().caption(), "28.5");
  EXPECT_FALSE(w.decimal2().value());
}

}  // namespace
}  // namespace kv::testing
