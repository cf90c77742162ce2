// The session sheets and the song pages: song list, time sheet, cue sheet, blank sheet, lyrics, people,
// player base and MIDI pages, where their lines stand and where they break to a new page.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/strings.h"
#include "prefs/prefswindow.h"
#include "printing/pagelayout.h"
#include "printing/sessionsheets.h"
#include "printing/songpages.h"
#include "printing_fixture.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

using Op = RecordingPage::Op;

class Sheets : public SessionPrintTest {
 protected:
  void SetUp() override {
    // The base runs first so that its own setup cannot replace this pits. With "yes" and no
    // project the heading leaves ttop at 140, and the heights expected below count from there.
    SessionPrintTest::SetUp();
    Module1::pits = "yes";
  }
  win::kvwindow& w() { return kv::kvwindow(); }
  static bool has(const RecordingPage& page, const std::string& text, int onPage) {
    const auto t = page.texts(onPage);
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // The footer's credit line on each page drawn.
  static int footers(const RecordingPage& page) {
    // Counted by the rule printfooter draws, from 10 to 576 at 770; the sheets' own rules higher
    // up do not match.
    int n = 0;
    for (const auto& e : page.of(Op::Line))
      if (e.y == 770 && e.x == 10 && e.x2 == 576) ++n;
    return n;
  }
};

TEST_F(Sheets, SongListNumbersTitledSlotsAndKeepsEmptyRows) {
  w().songtitle(0).setText("Opening");
  w().songtitle(2).setText("Third");
  w().songlen(2).setText("03.10");
  RecordingPage page;
  printing::PageLayout layout;
  printsonglist(&page, layout);
  // The heading without a project leaves ttop at 140; 20 more for the first row.
  EXPECT_EQ(at(page, "1. Opening").y, 160);
  // Rows are 20 apart: slot 0 stands at 160, the untitled slot 1 keeps 180, and slot 2 comes at
  // 200.
  EXPECT_EQ(at(page, "3. Third").y, 200);
  EXPECT_EQ(at(page, "03.10").x, 430);
  // All twenty slots hold their row, so the total stands at 160 + 400 + 40 = 600 although two
  // songs are titled.
  EXPECT_EQ(at(page, "Total time recorded: ").y, 160 + 20 * 20 + 40);
  EXPECT_EQ(footers(page), 1);
}

TEST_F(Sheets, EveryPrintReadsTheRealTitlesWhileTheInfoViewIsOn) {
  w().songtitle(0).setText("Opening");
  Module1::inf[1] = "?";
  w().StaticText8().click();
  // This confirms that the click has put the notes into the title fields. A sheet that read those
  // fields would now print "?" as the title of slot 1.
  ASSERT_EQ(w().songtitle(1).text(), "?");
  RecordingPage list, cues;
  printing::PageLayout listLayout, cuesLayout;
  printsonglist(&list, listLayout);
  printcuesheet(&cues, cuesLayout);
  EXPECT_NE(list.find("1. Opening"), nullptr);
  EXPECT_EQ(list.find("2. ?"), nullptr);
  EXPECT_NE(cues.find("Opening"), nullptr);
  for (const auto& e : cues.entries) EXPECT_FALSE(e.size == 10 && e.text == "?") << "a note printed as a title";
}

TEST_F(Sheets, TimeSheetPrintsRowsWithAStartTimeOnly) {
  w().starttime1(1).setText("10.00");
  w().date1(1).setText("02/12/26");
  Module1::inf[1] = "Vocals";
  w().date1(4).setText("05/12/26");
  RecordingPage page;
  printing::PageLayout layout;
  printtimesheet(&page, layout);
  EXPECT_EQ(at(page, "Date").y, 190);
  // Rows are packed: row 1 is the first with a start time, so it takes the first line, 25 below
  // the column headings.
  EXPECT_EQ(at(page, "02/12/26").y, 215);
  EXPECT_EQ(at(page, "Vocals").x, 240);
  EXPECT_EQ(page.find("05/12/26"), nullptr);
  EXPECT_EQ(at(page, "Total ").y, 255);

  RecordingPage none;
  printing::PageLayout noneLayout;
  w().starttime1(1).setText("");
  printtimesheet(&none, noneLayout);
  // The total stands 20 below the place of the next row: 215 + 20 = 235 with no rows, and 255
  // after one.
  EXPECT_EQ(at(none, "Total ").y, 235);
}

TEST_F(Sheets, TimeSheetCommentsWrapWithinThePage) {
  // A comment of 78 characters takes two lines at the comments' place; what follows moves down.
  const std::string comment = std::string(64, 'c') + " and the rest.";
  w().starttime1(1).setText("10.00");
  Module1::inf[1] = comment;
  w().starttime1(2).setText("11.00");
  RecordingPage page;
  printing::PageLayout layout;
  printtimesheet(&page, layout);
  const auto& first = at(page, std::string(64, 'c'));
  EXPECT_EQ(first.x, 240);
  const auto& second = at(page, "and the rest.");
  EXPECT_EQ(second.x, 240);
  EXPECT_EQ(second.y, first.y + 12);
  // The second line of the comment adds its 12 to the usual 20 between rows, which gives 32.
  EXPECT_EQ(at(page, "11.00").y, first.y + 32);
  for (const auto& e : page.entries)
    if (e.op == Op::Text) {
      EXPECT_LE(RecordingPage::rightEnd(e), printing::kRightMargin) << e.text;
    }
}

TEST_F(Sheets, CueSheetBreaksBeforeASongWouldRunIntoTheFooter) {
  struct Case {
    std::vector<int> titled;
    int pages;
    int firstOnPageTwo;  // slot whose title opens page 2, -1 for none
  };
  // The break depends on the songs already placed, not on the slot number. Ten fit on page 1, so
  // the eleventh titled song opens page 2: slot 10 when all are titled, slot 11 when slot 10 is
  // empty. Slots 10 and 11 by themselves stay on one page.
  const std::vector<Case> cases = {
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, -1},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 2, 10},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}, 2, 11},  // slot 10 empty: still no song past the footer
      {{10, 11}, 1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.titled.size());
    // Titles stay in the window from one case to the next, so all twenty are emptied first.
    for (int s = 0; s < 20; ++s) w().songtitle(s).setText("");
    for (int s : k.titled) w().songtitle(s).setText("Song " + std::to_string(s + 1));
    RecordingPage page;
    printing::PageLayout layout;
    printcuesheet(&page, layout);
    EXPECT_EQ(page.page, k.pages);
    for (const auto& e : page.entries)
      if (e.op == Op::Text && e.text.rfind("Song ", 0) == 0) {
        // A song is allowed 50 points from its title down and must end by 760, which keeps it off
        // the page number at 762 and the footer's rule at 770.
        EXPECT_LE(e.y + 50, 760) << e.text;
      }
    EXPECT_EQ(footers(page), 1);
    EXPECT_EQ(page.of(Op::Line).back().page, k.pages) << "the footer is on the last page";
    if (k.firstOnPageTwo >= 0) {
      const auto& first = at(page, "Song " + std::to_string(k.firstOnPageTwo + 1));
      EXPECT_EQ(first.page, 2);
      // Page 2 has no heading, so its first title starts at the top.
      EXPECT_EQ(first.y, 20);
      // Clear of the last cue line above it and of the footer's rule below it.
      EXPECT_EQ(at(page, "page 1").y, 762);
      EXPECT_EQ(at(page, "page 2").page, 2);
    } else {
      EXPECT_EQ(page.find("page 1"), nullptr);
    }
  }
}

TEST_F(Sheets, BlankSheetBlocksByTrackCountAndAboveTheFooter) {
  struct Case {
    const char* tc;
    int blocks, boxes;
  };
  // A count of "12" draws no blocks at all. For the others the boxes are blocks times tracks, so
  // "32" gives 3 * 32 = 96.
  const std::vector<Case> cases = {{"32", 3, 32}, {"24", 4, 24}, {"16", 5, 16}, {"8", 8, 8}, {"12", 0, 0}};
  // The project and pits move the end of the heading between 140 and 170, and the same number of
  // blocks must fit in all four settings.
  for (const char* project : {"", "Night Songs"}) {
    for (const char* pits : {"yes", "no"}) {
      w().projectname().setText(project);
      Module1::pits = pits;
      for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.tc) + " " + project + " " + pits);
        Module1::tc = k.tc;
        RecordingPage page;
        printing::PageLayout layout;
        printblanksheet(&page, layout);
        int titles = 0;
        for (const auto& e : page.entries)
          if (e.op == Op::Text && e.text.rfind("Title___", 0) == 0) ++titles;
        EXPECT_EQ(titles, k.blocks);
        const auto boxes = page.of(Op::Rect);
        EXPECT_EQ(static_cast<int>(boxes.size()), k.blocks * k.boxes);
        // For a box y2 is its height, so y + y2 is its lower edge, which has to stay above the
        // footer's rule.
        for (const auto& b : boxes) EXPECT_LT(b.y + b.y2, 770);
        // Without blocks there is no title to find, and the find_if below would return end, which
        // must not be dereferenced.
        if (k.blocks == 0) continue;
        EXPECT_NE(page.find(std::to_string(k.boxes)), nullptr);
        EXPECT_EQ(page.find(std::to_string(k.boxes + 1)), nullptr) << "each block numbers from 1";
        // Below the heading's last rule, never over it.
        const auto& firstTitle = *std::find_if(page.entries.begin(), page.entries.end(),
                                               [](const auto& e) { return e.text.rfind("Title___", 0) == 0; });
        // Ten points clear of the heading's last rule: with a project that rule is at 150 or 170,
        // hence 160 or 180. Without one it is at 120 or 140, and 150 serves for both.
        EXPECT_GE(firstTitle.y, project[0] ? (TextEquals(pits, "yes") ? 160 : 180) : 150);
        // A project line leaves the page at size 18, so the sheet has to set 10 itself.
        EXPECT_EQ(firstTitle.size, 10);
      }
    }
  }
}

TEST_F(Sheets, LyricsRunOverPagesWithTheRuleOnTheFirstOnly) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += "Line " + std::to_string(i) + "\r";
  Module1::lyrics[2] = text;
  RecordingPage page;
  printing::PageLayout layout;
  printlyrics("Harbour", &page, 2, layout);
  EXPECT_GE(page.page, 2);
  EXPECT_EQ(footers(page), page.page);
  for (int p = 1; p <= page.page; ++p) {
    EXPECT_TRUE(has(page, "Harbour", p)) << p;
    for (const auto& e : page.entries)
      if (e.page == p && e.op == Op::Text) {
        EXPECT_LT(e.y, 790) << e.text;
      }
  }
  const auto rules = page.of(Op::Line);
  // The limits pick level rules that start at 10 and leave out the footers' at 770. What remains
  // is the rule under the title, drawn once however many pages follow.
  const int underHeading = static_cast<int>(std::count_if(
      rules.begin(), rules.end(), [](const auto& e) { return e.x == 10 && e.y == e.y2 && e.y < 770 && e.y > 100; }));
  EXPECT_EQ(underHeading, 1);

  RecordingPage empty;
  printing::PageLayout emptyLayout;
  // A song without lyrics still gives a complete page, with its title and a footer.
  Module1::lyrics[3].clear();
  printlyrics("Nothing", &empty, 3, emptyLayout);
  EXPECT_EQ(empty.page, 1);
  EXPECT_EQ(at(empty, "Nothing").size, 18);
  EXPECT_EQ(footers(empty), 1);
}

TEST_F(Sheets, AllSongsLyricsStartEachSongOnItsOwnPageAndLeaveNoPageAfter) {
  Module1::lyrics[0] = "First words";
  Module1::lyrics[2] = "Third words";
  w().songtitle(0).setText("One");
  w().songtitle(2).setText("Three");
  // 7 is neither of the songs printed, so finding it afterwards shows that the run leaves the
  // selected song as it was.
  Module1::sid = 7;
  RecordingPage page;
  printing::PageLayout layout;
  printallsongs(&page, layout);
  // Slots 0 and 2 take a page each; the slots without lyrics take none.
  EXPECT_EQ(page.page, 2);
  EXPECT_TRUE(has(page, "One", 1));
  EXPECT_TRUE(has(page, "Three", 2));
  EXPECT_EQ(Module1::sid, 7);
}

TEST_F(Sheets, PeoplePageHasTwentyRowsAndTheCrew) {
  Module1::sid = 4;
  w().songtitle(4).setText("Fifth");
  // The first index is the row and the second the song. In workers the first is the role, and 1 is
  // the one printed as the engineer.
  Module1::playerdata[0][4] = "Kim";
  Module1::workers[1][4] = "Lee";
  RecordingPage page;
  printing::PageLayout layout;
  printnames("People List", &page, layout);
  EXPECT_NE(page.find("Blue Room - People List"), nullptr);
  EXPECT_NE(page.find("People on song:    Fifth"), nullptr);
  // "Kim" is in the first of twenty rows of 20 points, 400 in all, and the crew starts 30 further
  // down.
  EXPECT_EQ(at(page, "Kim").y + 20 * 20 + 30, at(page, "   Produced by: ").y);
  EXPECT_NE(page.find(" Engineered by: Lee"), nullptr);
  EXPECT_NE(page.find("    Assisted by: "), nullptr);
}

TEST_F(Sheets, PlayerBaseTakesEightRecordsAPage) {
  Module1::peoplebase.assign(9, {});
  for (int r = 0; r < 9; ++r) Module1::peoplebase[static_cast<std::size_t>(r)][0] = "Player " + std::to_string(r);
  Module1::records = 8;
  RecordingPage nine, eight;
  printing::PageLayout nineLayout, eightLayout;
  // Both bounds are included: 0 to 8 is nine records and carries one over to page 2, while 0 to 7
  // is eight, which fill the page without starting another.
  printplayerbase(0, 8, &nine, nineLayout);
  printplayerbase(0, 7, &eight, eightLayout);
  EXPECT_EQ(nine.page, 2);
  EXPECT_EQ(at(nine, "Player 8").page, 2);
  EXPECT_EQ(footers(nine), 2);
  EXPECT_TRUE(has(nine, "Blue Room - PlayerBase all", 2));
  EXPECT_EQ(eight.page, 1);
  for (int r = 0; r < 9; ++r) EXPECT_LT(at(nine, "Player " + std::to_string(r)).y + 15, 770) << r;
}

TEST_F(Sheets, PlayerBaseAddressKeepsItsLinesWithinThePage) {
  // Lines broken by either kind of line break; the last is too long for the address column.
  Module1::peoplebase.assign(9, {});
  for (int r = 0; r < 9; ++r) {
    auto& entry = Module1::peoplebase[static_cast<std::size_t>(r)];
    entry[0] = "Player " + std::to_string(r);
    // "\r\n" has to count as one break: as two it would add an empty line and push "BA2 4AA" down
    // by 12 points. The long third line wraps into two, so five written lines become six printed
    // ones.
    entry[1] = "12 Long Road\rWidcombe\nBath and North East Somerset\r\nBA2 4AA\rUK";
  }
  Module1::records = 8;
  RecordingPage page;
  printing::PageLayout layout;
  printplayerbase(0, 8, &page, layout);
  const auto& name = at(page, "Player 0");
  const std::vector<std::string> lines = {"12 Long Road", "Widcombe", "Bath and North East",
                                          "Somerset",     "BA2 4AA",  "UK"};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto& line = at(page, lines[k]);
    EXPECT_EQ(line.x, 450) << lines[k];
    EXPECT_EQ(line.y, name.y + 12 * static_cast<int>(k)) << lines[k];
  }
  // Six address lines make the record taller than the others' 75 points; the next follows below them.
  EXPECT_EQ(at(page, "Player 1").y, name.y + 12 * 6 + 15);
  for (const auto& e : page.entries)
    if (e.op == Op::Text) {
      EXPECT_LE(RecordingPage::rightEnd(e), printing::kRightMargin) << e.text;
      EXPECT_EQ(e.text.find_first_of("\r\n"), std::string::npos) << e.text;
      // This passes over text at the very top of the page and the footer's credit in size 8, which
      // may stand outside the records' area.
      if (e.y > 20 && e.size != 8) {
        EXPECT_LT(e.y, 760) << e.text;
      }
    }
}

TEST_F(Sheets, MidiSheetCutsHeadingsAndCellsToSevenCharacters) {
  Module1::sid = 1;
  w().songtitle(1).setText("Second");
  // The last index is the song, matching sid. "Synthesizer" is cut to "Synthes", while the six
  // characters of "TheBox" stay whole.
  Module1::mididata[0][0][1] = "Synthesizer";
  RecordingPage page;
  printing::PageLayout layout;
  printmidi(&page, layout);
  EXPECT_NE(page.find("Song title: Second"), nullptr);
  EXPECT_NE(page.find("Synthes"), nullptr);
  EXPECT_NE(page.find("TheBox"), nullptr);
  EXPECT_NE(page.find("Program"), nullptr);
  EXPECT_EQ(at(page, "Program").x, 65);
}

TEST_F(Sheets, WithoutAPageEachSaysSoInItsOwnWords) {
  struct Case {
    // The lambdas below fill in the extra arguments, so that sheets with different parameters fit
    // this one signature.
    std::function<void(Graphics*, printing::PageLayout&)> print;
    std::string message;
    int beeps;
  };
  const std::vector<Case> cases = {
      {printsonglist, "Sorry, can't find the printer!", 0},
      {printtimesheet, "No times to print!", 0},
      {printblanksheet, "Cant find the printer!", 0},
      {[](Graphics* g, printing::PageLayout& layout) { printlyrics("x", g, 0, layout); },
       "Sorry, can't find the printer", 0},
      {printallsongs, "Can't find the printer...", 1},
      {[](Graphics* g, printing::PageLayout& layout) { printnames("People List", g, layout); },
       "Sorry, can't find the printer!", 0},
      {[](Graphics* g, printing::PageLayout& layout) { printplayerbase(0, 0, g, layout); },
       "Sorry, can't find the printer", 0},
      {printmidi, "Sorry, can't find the printer", 0},
  };
  for (const Case& k : cases) {
    hs->messages.clear();
    hs->beeps = 0;
    printing::PageLayout layout;
    k.print(nullptr, layout);
    // The list must hold exactly one message, so printallsongs may not add one for each song to
    // its own. The wording is compared to the last full stop.
    EXPECT_EQ(hs->messages, std::vector<std::string>{k.message});
    EXPECT_EQ(hs->beeps, k.beeps);
  }
  hs->messages.clear();
  printing::PageLayout layout;
  // The cue sheet stands apart from the table because it returns without a message.
  printcuesheet(nullptr, layout);
  EXPECT_TRUE(hs->messages.empty());
}

}  // namespace
}  // namespace kv::testing
