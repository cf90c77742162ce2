// The studio's page heading, the footer, the logo's place, and the lines a printed text wraps into.
#include "page_fixture.h"
#include "printing/cuswindow.h"

namespace kv::testing {
namespace {

using Op = RecordingPage::Op;

class Heading : public PageTest {};

// The vertical plan of the heading, for each answer in pits with and without a project. With "yes"
// and no project the rule stands at 120 and ttop is left 20 below it, at 140. A project's text
// goes on that 140, a second rule follows at 150, and ttop stays on that rule. For "no" and for an
// empty pits all of these lie 20 lower.
TEST_F(Heading, AddressAndProjectLinesMoveTheRulesAndLeaveTtopBelow) {
  struct Case {
    const char* pits;
    const char* project;
    int firstRule, projectY, secondRule, ttopLeft, sizeLeft;
  };
  for (const Case& c : {Case{"yes", "", 120, 0, 0, 140, 10}, Case{"yes", "Night Songs", 120, 140, 150, 150, 18},
                        Case{"no", "", 140, 0, 0, 160, 10}, Case{"", "Night Songs", 140, 160, 170, 170, 18}}) {
    SCOPED_TRACE(std::string(c.pits) + "/" + c.project);
    Module1::pits = c.pits;
    w().projectname().setText(c.project);
    RecordingPage g;
    g.textFont = "Courier";
    printing::PageLayout layout;
    printheading("Song List", &g, layout);

    const auto title = g.entries.front();
    EXPECT_EQ(title.text, "Blue Room - Song List");
    EXPECT_EQ(title.x, 50);
    EXPECT_EQ(title.y, 40);
    EXPECT_EQ(title.size, 24);
    EXPECT_TRUE(title.bold && title.italic);

    const auto rules = g.of(Op::Line);
    // The test stops here when the count is off, since rules[1] is read below.
    ASSERT_EQ(rules.size(), c.projectY ? 2u : 1u);
    EXPECT_EQ(rules[0].y, c.firstRule);
    EXPECT_EQ(rules[0].x, 50);
    EXPECT_EQ(rules[0].x2, 500);
    if (c.projectY) {
      const auto* project = g.find("Project: Night Songs");
      ASSERT_NE(project, nullptr);
      EXPECT_EQ(project->y, c.projectY);
      EXPECT_EQ(project->size, 18);
      EXPECT_EQ(rules[1].y, c.secondRule);
    }
    EXPECT_EQ(layout.ttop, c.ttopLeft);
    EXPECT_EQ(layout.lleft, 50);
    // The size stays behind for whatever is drawn next: 18 after a project line, 10 without one.
    // Bold and italic are off again, although the title used both.
    EXPECT_EQ(g.textSize, c.sizeLeft);
    EXPECT_FALSE(g.bold || g.italic);
    // The heading never sets the font: its texts take the page's.
    EXPECT_EQ(g.textFont, "Courier");
    EXPECT_EQ(title.font, "Courier");
  }
}

TEST_F(Heading, TheAddressLinesJoinTheStudiosFields) {
  RecordingPage g;
  printing::PageLayout layout;
  printheading("Time Sheet", &g, layout);
  // The whole list is compared, so an extra text fails as well as a missing one, and the
  // separators count to the space: " -  " has two after its dash.
  EXPECT_EQ(g.texts(), (std::vector<std::string>{
                           "Blue Room - Time Sheet",
                           "1 Mill Lane - Leeds - Yorks - LS1 1AA - UK",
                           "Phone: 0113 000 -  Mobile: 07700 900",
                           "e-mail: desk@blueroom.test -  Web site: www.blueroom.test",
                       }));
  EXPECT_EQ(g.entries[1].y, 60);
  EXPECT_EQ(g.entries[3].y, 100);
  EXPECT_EQ(g.entries[3].size, 10);
}

TEST_F(Heading, EmptySettingsPrintAsEmptyTextsWithTheirSeparators) {
  kv::prefswindow().mystudioname().setText("");
  // With "no" the address lines are left out, so the title is the only text.
  Module1::pits = "no";
  RecordingPage g;
  printing::PageLayout layout;
  printheading("Lyrics", &g, layout);
  EXPECT_EQ(g.texts(), (std::vector<std::string>{" - Lyrics"}));
}

TEST_F(Heading, TheLogoPositionSetsTheLeftMargin) {
  struct Case {
    const char* logop;
    int lleftBefore, lleft;
  };
  // "left" moves the margin to 200, while "right" and an empty position set it to 50. "middle"
  // leaves lleft as the caller passed it, so 77 stays 77 and the caller's value decides where the
  // title goes.
  for (const Case& c : {Case{"left", 0, 200}, Case{"right", 0, 50}, Case{"", 0, 50}, Case{"middle", 77, 77}}) {
    SCOPED_TRACE(c.logop);
    Module1::logop = c.logop;
    printing::PageLayout layout;
    layout.lleft = c.lleftBefore;
    RecordingPage g;
    printheading("Song List", &g, layout);
    EXPECT_EQ(g.entries.front().x, c.lleft);
    EXPECT_EQ(g.entries.at(1).x, c.lleft) << "the address lines start where the title does";
  }
}

TEST_F(Heading, WithoutAPageOnlyTheLayoutIsSet) {
  Module1::logop = "left";
  printing::PageLayout layout;
  // The stale 500 shows that ttop is set afresh and not added to, so one layout can serve several
  // headings in a row. Without a page it stops at 40, the height of the title in a drawn heading.
  layout.ttop = 500;
  printheading("Song List", nullptr, layout);
  EXPECT_EQ(layout.ttop, 40);
  EXPECT_EQ(layout.lleft, 200);
  EXPECT_TRUE(hs->messages.empty());
  printfooter(nullptr);
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(Heading, TheLogoIsScaledOnlyWhenLargerThan150By100) {
  struct Case {
    int width, height, drawnWidth, drawnHeight;
  };
  Module1::path = "/pictures/logo.png";
  Module1::logop = "right";
  // One side over its limit is enough, and the picture then fills the whole 150 by 100 box without
  // keeping its proportions: 151 by 20 comes out 100 high. At exactly 150 by 100 or below, it
  // keeps its own size.
  for (const Case& c :
       {Case{150, 100, 150, 100}, Case{40, 30, 40, 30}, Case{151, 20, 150, 100}, Case{100, 101, 150, 100}}) {
    SCOPED_TRACE(c.width);
    RecordingPage g;
    SizedPicture picture(c.width, c.height);
    printing::drawLogo(g, 420, &picture);
    const auto drawn = g.of(Op::Picture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, 420);
    EXPECT_EQ(drawn[0].y, 20);
    // For a picture x2 and y2 hold the drawn width and height, not the far end as they do for a
    // line.
    EXPECT_EQ(drawn[0].x2, c.drawnWidth);
    EXPECT_EQ(drawn[0].y2, c.drawnHeight);
  }
}

TEST_F(Heading, NoLogoWithoutAPathAPositionOrAPicture) {
  SizedPicture picture(40, 30);
  struct Case {
    const char* path;
    const char* logop;
    const Picture* picture;
  };
  for (const Case& c :
       {Case{"", "left", &picture}, Case{"/logo.png", "", &picture}, Case{"/logo.png", "left", nullptr}}) {
    Module1::path = c.path;
    Module1::logop = c.logop;
    RecordingPage g;
    printing::drawLogo(g, 20, c.picture);
    EXPECT_TRUE(g.entries.empty());
  }
  // Until the customise window holds a picture there is none to print.
  Module1::path = "/logo.png";
  Module1::logop = "left";
  RecordingPage g;
  printing::PageLayout layout;
  printheading("Song List", &g, layout);
  EXPECT_TRUE(g.of(Op::Picture).empty());
}

TEST_F(Heading, ATitleTooWideIsSetSmallerThenCut) {
  struct Case {
    std::string studio, title, logop;
    int size;  // the size the title is drawn in
    bool cut;  // whether it ends in "..."
  };
  const std::string thirty = "The Thirty Character Studio Co";
  // Take half the size as a character's width. "Blue Room - Diary for Thursday 17th December 2026"
  // has 49 characters, so from 200 at size 14 it ends at 200 + 49 * 7 = 543. Beside a logo on the
  // right, 51 characters at 14 end at 50 + 357 = 407, within 410, where 15 would reach 432. The
  // last title is still too wide at 12: there the shrinking ends and the cutting begins.
  const std::vector<Case> cases = {
      {"Blue Room", "Song List", "left", 24, false},
      {"Blue Room", "Diary for Thursday 17th December 2026", "left", 14, false},
      {thirty, "Blank Sheet", "left", 16, false},
      {thirty, "Song List", "left", 17, false},
      {thirty, "Song List", "", 24, false},
      // A logo on the right leaves the title the room short of it.
      {thirty, "Diary - whole year", "right", 14, false},
      {std::string(255, 'N'), "Song List", "left", 12, true},
  };
  kv::cuswindow().logo = std::make_shared<SizedPicture>(150, 100);
  Module1::path = "/pictures/logo.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.studio.substr(0, 12) + " / " + c.title + " / " + c.logop);
    Module1::logop = c.logop;
    kv::prefswindow().mystudioname().setText(c.studio);
    RecordingPage g;
    printing::PageLayout layout;
    printheading(c.title, &g, layout);
    // The logo is drawn before the title, so with a position set the title is the second entry.
    const auto& title = g.entries[c.logop.empty() ? 0 : 1];
    ASSERT_EQ(title.op, Op::Text);
    EXPECT_EQ(title.size, c.size);
    // The length is tested first because substr would throw on a text of fewer than three
    // characters.
    EXPECT_EQ(title.text.size() >= 3 && title.text.substr(title.text.size() - 3) == "...", c.cut) << title.text;
    if (!c.cut) {
      EXPECT_EQ(title.text, c.studio + " - " + c.title);
    }
    EXPECT_LE(RecordingPage::rightEnd(title), c.logop == "right" ? 410 : printing::kRightMargin);
    EXPECT_EQ(g.textSize, 10) << "the heading's smaller title leaves the body's size alone";
  }
}

TEST_F(Heading, TheFooterStandsAtTheFootOfEveryPage) {
  RecordingPage g;
  printing::PageLayout layout;
  printheading("Song List", &g, layout);
  printfooter(&g);
  g.nextPage();
  printheading("Song List", &g, layout);
  printfooter(&g);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    const auto rules = g.of(Op::Line, page);
    EXPECT_EQ(rules.back().x, 10);
    EXPECT_EQ(rules.back().y, 770);
    EXPECT_EQ(rules.back().x2, 576);
    EXPECT_EQ(rules.back().y2, 770);
    const auto texts = g.texts(page);
    EXPECT_EQ(texts.back(), "Kestrovane software - by Tavish Vesk");
  }
  const auto& credit = g.entries.back();
  EXPECT_EQ(credit.x, 10);
  EXPECT_EQ(credit.y, 780);
  EXPECT_EQ(credit.size, 8);
  // The footer leaves size 8 behind, so what is drawn after it has to choose its own size.
  EXPECT_EQ(g.textSize, 8);
}

// A printed text's lines, as the invoice notes, the time sheet and the address column wrap them. On the
// recording page 12-point characters are 6 points wide: a 60-point line holds ten.
TEST(WrapLines, AWordWiderThanTheLineBreaksAtTheEdgeBetweenWholeCharacters) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // Widths count characters, not bytes: é takes two bytes in UTF-8 and the note four, yet "a" and
  // nine notes fill a line of ten and the two notes left go to the next. The space or line break
  // at which a line ends is dropped.
  const std::vector<Case> cases = {
      {"abcdefghij", 60, {"abcdefghij"}},
      {"abcdefghij klm", 60, {"abcdefghij", "klm"}},
      {"abcdefghijk", 60, {"abcdefghij", "k"}},
      {"abcdefghijklmnopqrst", 60, {"abcdefghij", "klmnopqrst"}},
      // The long word goes to a line of its own first, and what is left of it shares a line with the next.
      {"ab abcdefghijklmnopqrstuvwxy z", 60, {"ab", "abcdefghij", "klmnopqrst", "uvwxy z"}},
      {"short\rabcdefghijklmnop", 60, {"short", "abcdefghij", "klmnop"}},
      {"éééééééééééé ü", 60, {"éééééééééé", "éé ü"}},
      {"a🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵", 60, {"a🎵🎵🎵🎵🎵🎵🎵🎵🎵", "🎵🎵"}},
      // Narrower than one character: one a line, none lost.
      {"abc", 4, {"a", "b", "c"}},
      {"é🎵x", 4, {"é", "🎵", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingPage g;
    // wrapLines measures with the page's current text size, so the size must be set before the
    // call.
    g.textSize = 12;
    EXPECT_EQ(printing::wrapLines(g, c.text, c.width), c.lines);
  }
}

}  // namespace
}  // namespace kv::testing
