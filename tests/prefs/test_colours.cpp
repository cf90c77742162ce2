// The five colour schemes: their palettes as exact colours, what they paint on the main window and what
// they record.
#include <functional>

#include "prefs/colours.h"
#include "prefs_fixture.h"

namespace kv::testing {
namespace {

// The empty subclass only gives these tests a suite name of their own; the set-up and helpers are
// those of PrefsTest.
class ColoursTest : public PrefsTest {};

// One expected result per scheme. Rows are filled by position and the five colours share one type,
// so two swapped values would still compile; keep them in the order of the fields.
struct Scheme {
  const char* name;
  int number;
  // The scheme's own function, called directly; number reaches the same scheme through
  // applyColourScheme.
  std::function<void()> run;
  std::uint32_t screens, inputcell, totalcell, inputtext, label;
};

const std::vector<Scheme>& schemes() {
  static const std::vector<Scheme> all = {
      {"default", 1, default_, 0x4DB3FF, 0x333333, 0x333333, 0xFFFFFF, 0x333333},
      {"blue", 2, blue, 0x1A339C, 0x000066, 0x000059, 0x33B3FF, 0xFFCC0D},
      {"green", 3, green, 0x00591A, 0x004000, 0x003300, 0x8FFF96, 0xFFCC0D},
      {"red", 4, red, 0x990D0D, 0x4D0000, 0x330000, 0xFF8080, 0xFFCC0D},
      {"yellow", 5, yellow, 0xFFE600, 0x663300, 0x4D2600, 0xFFFF00, 0x4D4D4D},
  };
  return all;
}

TEST_F(ColoursTest, EachSchemeBuildsItsPaletteAndRecordsItself) {
  for (const Scheme& s : schemes()) {
    SCOPED_TRACE(s.name);
    // Zero is no scheme's number. Without these two resets, the flag left true by the previous row
    // would let a scheme that records nothing pass.
    Module1::colorscheme = 0;
    Module1::prefshavechanged = false;
    s.run();
    EXPECT_EQ(Module1::screens, Color::hex(s.screens));
    EXPECT_EQ(Module1::inputcell, Color::hex(s.inputcell));
    EXPECT_EQ(Module1::totalcell, Color::hex(s.totalcell));
    EXPECT_EQ(Module1::inputtext, Color::hex(s.inputtext));
    EXPECT_EQ(Module1::label, Color::hex(s.label));
    EXPECT_EQ(Module1::colorscheme, s.number);
    EXPECT_TRUE(Module1::prefshavechanged);

    // By number, as the main window's activation applies it.
    Module1::screens = kBlack;
    // The direct run has just set the flag and the palette, so both are put back first; otherwise
    // the checks below would pass even if applyColourScheme did nothing.
    Module1::prefshavechanged = false;
    applyColourScheme(s.number);
    EXPECT_EQ(Module1::screens, Color::hex(s.screens));
    EXPECT_TRUE(Module1::prefshavechanged);
  }
}

TEST_F(ColoursTest, ANumberOutsideTheSchemesAppliesNone) {
  auto& main = kv::kvwindow();
  const auto designBack = main.backColor();
  const auto designCell = main.date1(0).backColor();
  // The schemes run from 1 to 5, so 0 and 6 are the nearest numbers outside and -1 stands for
  // negatives. Nothing is reset between rounds.
  for (int n : {0, 6, -1}) {
    applyColourScheme(n);
    EXPECT_EQ(Module1::screens, kBlack) << n;
    EXPECT_EQ(main.backColor(), designBack) << n;
    EXPECT_EQ(main.date1(0).backColor(), designCell) << n;
    EXPECT_EQ(Module1::colorscheme, 0);
    EXPECT_FALSE(Module1::prefshavechanged);
  }
}

TEST_F(ColoursTest, TheSchemePaintsTheMainWindow) {
  auto& main = kv::kvwindow();
  // Both colours are read before red() runs, because the test expects them to be the same
  // afterwards.
  const auto colonColour = main.StaticText40().textColor();
  const auto totalText = main.showtotalhours().textColor();
  red();
  const Color screens = Color::hex(0x990D0D), cell = Color::hex(0x4D0000), total = Color::hex(0x330000),
              text = Color::hex(0xFF8080), label = Color::hex(0xFFCC0D);
  EXPECT_EQ(main.backColor(), std::optional<Color>(screens));

  // The colours are optional to match what the controls return, so totalText can be compared just
  // as it was read.
  struct Painted {
    Control* control;
    std::optional<Color> back, text;
  };
  // Input cells take the cell colour and computed ones the total colour. The last two change only
  // their background.
  const std::vector<Painted> painted = {
      {&main.date1(0), cell, text},
      {&main.stoptime1(19), cell, text},
      {&main.total1(7), total, text},
      {&main.songtitle(19), cell, text},
      {&main.songlen(0), total, text},
      {&main.clientwebsite(), cell, text},
      {&main.projectname(), cell, text},
      {&main.flatfee(), cell, text},
      {&main.hourlyrate(), cell, text},
      {&main.zipcosttotal(), cell, text},
      {&main.paidfield(), total, text},
      {&main.showtotalhours(), total, totalText},
      {&main.showtotalstock(), total, totalText},
  };
  for (const Painted& p : painted) {
    // Controls of one array share a name, so the index tells them apart.
    SCOPED_TRACE(p.control->name() + " " + std::to_string(p.control->index()));
    EXPECT_EQ(p.control->backColor(), p.back);
    EXPECT_EQ(p.control->textColor(), p.text);
  }
  for (Control* c :
       std::vector<Control*>{&main.num(19), &main.led(0), &main.t(5), &main.dates(), &main.project(), &main.codezip(),
                             &main.zipname(), &main.todate(), &main.StaticText46(), &main.StaticText8()})
    EXPECT_EQ(c->textColor(), std::optional<Color>(label)) << c->name();
  EXPECT_EQ(main.watch(2).textColor(), std::optional<Color>(text));
  EXPECT_EQ(main.watchback().fillColor(), std::optional<Color>(cell));
  // Unlike StaticText46 and StaticText8 above, this one must not take the label colour.
  EXPECT_EQ(main.StaticText40().textColor(), colonColour);
}

}  // namespace
}  // namespace kv::testing
