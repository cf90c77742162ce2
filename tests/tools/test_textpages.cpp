// The note pad's and the help topic's pages drawn from the text handed in, with no window: the text keeps
// its own fonts, the help topic's name the page's text state, and a page with nothing to show draws as
// little as its document asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "printed_pages.h"
#include "printing/pagelayout.h"
#include "printing/textpages.h"

namespace kv::testing {
namespace {

const Font kBoldTimes{"times", 14, true};
const Font kGeneva{"Geneva", 10};
const Color kRed = Color::rgb(200, 0, 0);

// A first paragraph in bold red Times, then a body of `bodyLines` lines in Geneva.
StyledText twoFonts(int bodyLines) {
  std::string body;
  for (int i = 1; i <= bodyLines; ++i) body += "body " + std::to_string(i) + (i < bodyLines ? "\r" : "");
  return {StyledRun{"Title line\r", kBoldTimes, kRed}, StyledRun{body, kGeneva, kBlack}};
}

void expectDrawnIn(const RecordingPage::Entry& e, const Font& font, Color color) {
  SCOPED_TRACE(e.text);
  EXPECT_EQ(e.font, font.name);
  EXPECT_EQ(e.size, font.size);
  EXPECT_EQ(e.bold, font.bold);
  EXPECT_EQ(e.color, color);
}

TEST(TextPages, TheTextKeepsItsOwnFontsOnEveryPage) {
  // Geneva 10 lines are 12.5 points high on the recording page: the note's blocks of 720 points and the
  // help's of 648 both need a second page for 100 lines.
  RecordingPage note;
  note.textFont = "Chicago";
  printnote(&note, twoFonts(100));
  auto pages = printedPages(note);
  ASSERT_EQ(pages.size(), 2u);
  for (const PrintedPage& p : pages) EXPECT_EQ(p.footers, 1);
  expectDrawnIn(pages[0].texts.front(), kBoldTimes, kRed);
  EXPECT_EQ(pages[0].texts.front().text, "Title line");
  EXPECT_EQ(pages[0].texts.front().x, 50);
  for (const PrintedPage& p : pages) expectDrawnIn(p.texts.back(), kGeneva, kBlack);
  EXPECT_EQ(pages[1].texts.back().text, "body 100");

  // The topic's name stands on every page in the text state the page had: the text's fonts on the page
  // before do not carry over to it.
  RecordingPage help;
  help.textFont = "Chicago";
  help.textSize = 9;
  printhelptopic(&help, "Getting started", twoFonts(100));
  pages = printedPages(help);
  ASSERT_EQ(pages.size(), 2u);
  for (const PrintedPage& p : pages) {
    EXPECT_EQ(p.footers, 0);
    ASSERT_GE(p.texts.size(), 2u);
    EXPECT_EQ(p.texts[0].text, "Getting started");
    EXPECT_EQ(std::pair(p.texts[0].x, p.texts[0].y), std::pair(50, 50));
    EXPECT_EQ(std::pair(p.texts[0].font, p.texts[0].size), std::pair(std::string("Chicago"), 9));
    EXPECT_GT(p.texts[1].y, 60);
    expectDrawnIn(p.texts.back(), kGeneva, kBlack);
  }
  expectDrawnIn(pages[0].texts[1], kBoldTimes, kRed);
  EXPECT_EQ(pages[1].texts.back().text, "body 100");
}

TEST(TextPages, APageWithNothingToShowDrawsOnlyWhatItsDocumentAsks) {
  struct Case {
    const char* name;
    StyledText text;
    int notePages, helpPages;  // 0: nothing drawn at all
  };
  const std::vector<Case> cases = {
      {"no runs", {}, 1, 0},
      {"empty runs", {StyledRun{"", kBoldTimes}, StyledRun{"", kGeneva}}, 1, 0},
      // A line break is text: two empty lines, a page with the topic's name.
      {"a line break alone", {StyledRun{"\r", kGeneva}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPage note;
    printnote(&note, c.text);
    const auto notePages = printedPages(note);
    ASSERT_EQ(notePages.size(), static_cast<std::size_t>(c.notePages));
    EXPECT_EQ(notePages[0].footers, 1) << "the footer alone";
    EXPECT_TRUE(notePages[0].texts.empty());

    RecordingPage help;
    printhelptopic(&help, "Topic", c.text);
    if (c.helpPages == 0) {
      EXPECT_TRUE(help.entries.empty()) << "not even the topic's name";
    } else {
      EXPECT_EQ(help.texts(), std::vector<std::string>{"Topic"});
    }
  }
  // Without a page there is nothing to draw on, and nothing fails.
  printnote(nullptr, twoFonts(3));
  printhelptopic(nullptr, "Topic", twoFonts(3));
}

TEST(TextPages, NothingRunsPastTheRightMargin) {
  // A word wider than the page is broken at the margin, and a topic's name longer than the page is cut.
  const std::string wide(200, 'W');
  RecordingPage note;
  printnote(&note, {StyledRun{wide, Font{"times", 14}}});
  RecordingPage help;
  printhelptopic(&help, "Topic " + wide, {StyledRun{wide, Font{"Geneva", 12}}});
  for (const RecordingPage* page : {&note, &help}) {
    std::string drawn;
    for (const RecordingPage::Entry& e : page->of(RecordingPage::Op::Text)) {
      if (e.y > printing::kFooterRule) continue;  // the footer's credit line, under its rule
      EXPECT_LE(RecordingPage::rightEnd(e), printing::kRightMargin) << e.text;
      drawn += e.text;
    }
    EXPECT_NE(drawn.find(std::string(20, 'W')), std::string::npos) << "the text is there";
  }
  const RecordingPage::Entry name = help.of(RecordingPage::Op::Text).front();
  EXPECT_EQ(name.text.substr(0, 7), "Topic W");
  EXPECT_EQ(name.text.substr(name.text.size() - 3), "...");
}

}  // namespace
}  // namespace kv::testing
