// The track sheet page and the prints that fill its header from songs: where its lines stand, its
// placeholders, the cue block, and the header fields put back after every print.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/surewindow.h"
#include "platform/graphics.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/pagelayout.h"
#include "printing/tracksheet.h"
#include "printing_fixture.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

using Op = RecordingPage::Op;

// Draws track sheets onto a recording page and compares each text's place, size and page with
// fixed numbers. The tests set up songs through the Module1 tables and the header through the
// fields of the customise window. Layout tests then call print(), which hands the page straight to
// the drawing routine. The later tests go through the song print routines, which ask for a printer
// and copy a song's values into those same header fields, so they also check that the fields and
// the current song come back.
class TrackSheet : public SessionPrintTest {
 protected:
  void SetUp() override {
    SessionPrintTest::SetUp();
    Module1::pits = "yes";
  }
  win::cuswindow& c() { return kv::cuswindow(); }
  // Each call draws on a fresh page, so what an earlier print drew can't satisfy a later check.
  std::unique_ptr<RecordingPage> print() {
    auto page = std::make_unique<RecordingPage>();
    printing::PageLayout layout;
    printtracksheet(page.get(), layout);
    return page;
  }
};

TEST_F(TrackSheet, TheLogoPositionPlacesTheStudioBlock) {
  struct Case {
    const char* logop;
    int studioX;
  };
  // Only a logo on the left pushes the studio name aside: drawn from x 20 and at most 150 wide, it
  // ends by 170, which leaves the name at 200 clear of it.
  for (const Case& k : std::vector<Case>{{"left", 200}, {"", 20}, {"right", 20}}) {
    Module1::logop = k.logop;
    const auto page = print();
    EXPECT_EQ(at(*page, "Blue Room").x, k.studioX) << k.logop;
    EXPECT_EQ(at(*page, "Blue Room").y, 40);
    EXPECT_EQ(at(*page, "project name: ").x, 20) << "the page below the studio name keeps to x 20";
  }
}

TEST_F(TrackSheet, TheLogoIsDrawnAtItsPlaceAndScaledDownOnlyWhenLarger) {
  struct Case {
    const char* logop;
    int w, h;
    int x, drawnW, drawnH;  // x -1: no logo
  };
  // A picture wider than 150 fills the whole 150 by 100 box without keeping its proportions: 200
  // by 50 and 151 by 20 both come out at 150 by 100. One of exactly 150 by 100, or smaller, keeps
  // its size.
  const std::vector<Case> cases = {
      {"left", 150, 100, 20, 150, 100},
      {"right", 200, 50, 420, 150, 100},
      {"right", 151, 20, 420, 150, 100},
      {"left", 40, 30, 20, 40, 30},
      {"", 40, 30, -1, 0, 0},
  };
  Module1::path = (dir / "logo.gif").string();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.logop) + " " + std::to_string(k.w));
    Module1::logop = k.logop;
    c().logo = std::make_shared<SizedPicture>(k.w, k.h);
    const auto page = print();
    const auto pictures = page->of(Op::Picture);
    if (k.x < 0) {
      EXPECT_TRUE(pictures.empty());
      continue;
    }
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].x, k.x);
    EXPECT_EQ(pictures[0].y, 20);
    // For a picture x2 and y2 hold the drawn width and height, not the far corner: at x 420 the
    // expected x2 is 150, not 570.
    EXPECT_EQ(pictures[0].x2, k.drawnW);
    EXPECT_EQ(pictures[0].y2, k.drawnH);
  }
}

TEST_F(TrackSheet, PlaceholdersStandForEmptyOrSwitchedOffValues) {
  c().tempoField().setText("?");
  c().keyfield().setText("");
  c().srfield().setText("48k");
  c().tlfield().setText("60 min");
  // The tape length field still holds "60 min", but with its switch off the sheet shows dots, just
  // as for the empty key.
  c().ptlbutt().setValue(false);
  c().prodfield().setText("Mo");
  auto page = print();
  // No project and no title: both dotted, and the title line stays in size 10.
  EXPECT_EQ(at(*page, std::string(107, '.')).y, 163);
  EXPECT_EQ(at(*page, "Song title:").size, 10);
  EXPECT_EQ(at(*page, "Tempo: ?").x, 41);
  EXPECT_EQ(at(*page, "Key: ....................").x, 180);
  EXPECT_EQ(at(*page, "Sample Rate: 48k").y, 500);
  EXPECT_EQ(at(*page, "Tape length: ....................").x, 264);
  EXPECT_EQ(at(*page, "Producer: Mo").y, 515);
  EXPECT_EQ(at(*page, "Engineer: " + std::string(56, '.')).x, 283);
  EXPECT_EQ(at(*page, "Assistant: " + std::string(45, '.')).y, 530);

  kv::kvwindow().projectname().setText("Night Songs");
  c().songtitlefield().setText("Harbour");
  page = print();
  EXPECT_EQ(at(*page, "Night Songs").size, 16);
  EXPECT_EQ(at(*page, "Song title:").size, 12);
  EXPECT_EQ(at(*page, "Harbour").x, 150);

  // This switch hides the song's title and its tempo together, though both fields keep their text.
  c().pssbutt().setValue(false);
  page = print();
  EXPECT_EQ(page->find("Harbour"), nullptr);
  // The project line is filled by now, so the dots found here are the title's, 30 below the
  // project's line at 163.
  EXPECT_EQ(at(*page, std::string(107, '.')).y, 193);
  EXPECT_NE(page->find("Tempo: ...................."), nullptr);
}

TEST_F(TrackSheet, AllThirtyTwoTracksPrintWhateverTheTrackCount) {
  Module1::tc = "8";
  Module1::td[0][0] = "Kick";
  Module1::td[31][0] = "Room mic";
  const auto page = print();
  EXPECT_EQ(at(*page, "Kick").x, 70);
  EXPECT_EQ(at(*page, "Kick").y, 230);
  EXPECT_TRUE(at(*page, "Kick").bold);
  EXPECT_EQ(at(*page, "Room mic").x, 320);
  // The tracks stand in two columns of sixteen, 15 apart: index 31 is row 15 of the second column,
  // so y is 230 + 225 = 455.
  EXPECT_EQ(at(*page, "Room mic").y, 230 + 15 * 15);
  EXPECT_EQ(at(*page, "32").x, 300);
  int names = 0;
  // The whole text must be "?", so a line such as "Tempo: ?" would not count; 32 tracks less the
  // two named ones leave 30.
  for (const auto& e : page->entries) names += e.op == Op::Text && e.text == "?" ? 1 : 0;
  EXPECT_EQ(names, 30);
}

TEST_F(TrackSheet, TheCueListSwitchAddsTheCueAndEffectsBlockAndMovesTheComment) {
  Module1::sqt[0][0] = "Verse";
  Module1::fxdata[0][11][0] = "Plate reverb";
  Module1::ct[0] = "First take\xC2\xB1Second line";
  auto page = print();
  EXPECT_EQ(at(*page, "Comments...").y, 565);
  EXPECT_EQ(page->find("Verse"), nullptr);
  EXPECT_EQ(at(*page, "First take").y, 580);
  EXPECT_EQ(at(*page, "Second line").y, 592);

  c().pqbutt().click();
  page = print();
  // The block takes over y 565, where the comment stood, and moves the comment down by 115.
  EXPECT_EQ(at(*page, "Comments...").y, 680);
  EXPECT_EQ(at(*page, "Verse").x, 80);
  EXPECT_EQ(at(*page, "Verse").y, 565);
  // Effects columns are 33 apart from x 160, so index 11 stands at 523.
  EXPECT_EQ(at(*page, "Plate").x, 160 + 33 * 11);
  EXPECT_EQ(at(*page, "First take").y, 695);
}

TEST_F(TrackSheet, WithoutAPageItBeepsAndDrawsNothing) {
  printing::PageLayout layout;
  printtracksheet(nullptr, layout);
  EXPECT_EQ(hs->beeps, 1);
  EXPECT_EQ(hs->messages, std::vector<std::string>{"There's a problem with the printer."});
}

TEST_F(TrackSheet, PrintTrackSheetTakesTheCurrentSongsHeaderAndPutsTheDefaultsBack) {
  c().prodfield().setText("House Producer");
  c().smptefield().setText("30 fps");
  Module1::sid = 3;
  kv::kvwindow().songtitle(3).setText("Low Tide");
  Module1::si[0][3] = "90";
  Module1::workers[0][3] = "Ana";
  // The answer has to be waiting before the print starts, because the routine asks for its printer
  // during the call.
  auto page = hs->answerPrint();
  EXPECT_TRUE(printsongtracksheet(kv::kvwindow().realTitle(3), false));
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"default"});
  EXPECT_NE(page->find("Low Tide"), nullptr);
  EXPECT_NE(page->find("Tempo: 90"), nullptr);
  EXPECT_NE(page->find("Producer: Ana"), nullptr);
  EXPECT_EQ(c().prodfield().text(), "House Producer");
  EXPECT_EQ(c().smptefield().text(), "30 fps");
  EXPECT_EQ(c().songtitlefield().text(), "");
  EXPECT_FALSE(Module1::prefshavechanged);
}

TEST_F(TrackSheet, APrintOfAllSongsGivesEachSongItsOwnCrewOrTheDefault) {
  c().prodfield().setText("House Producer");
  auto& main = kv::kvwindow();
  for (int s : {0, 2, 19}) main.songtitle(s).setText("Song " + std::to_string(s + 1));
  Module1::workers[0][0] = "Ana";
  // Slot 5 has no title, so the walk never stops on it; finding 5 again afterwards shows that it
  // was put back.
  Module1::sid = 5;
  // The question opens inside printalltracksheets(), so its reply is set up first; this button
  // lets the job go ahead.
  hs->onModal([](Window& w) { windowAs<win::surewindow>(w).PushButton2().click(); });
  auto page = hs->answerPrint();
  printalltracksheets();
  EXPECT_EQ(page->page, 3);
  // Gives an empty string for a page without a producer line, which fails the comparison.
  auto producerOn = [&page](int p) {
    for (const auto& e : page->entries)
      if (e.page == p && e.text.rfind("Producer: ", 0) == 0) return e.text;
    return std::string();
  };
  EXPECT_EQ(producerOn(1), "Producer: Ana");
  EXPECT_EQ(producerOn(2), "Producer: House Producer") << "song 3 has no producer: the default, not song 1's";
  EXPECT_EQ(producerOn(3), "Producer: House Producer");
  const auto last = page->texts(3);
  EXPECT_NE(std::find(last.begin(), last.end(), "Song 20"), last.end());
  EXPECT_EQ(Module1::sid, 5);
  EXPECT_EQ(c().prodfield().text(), "House Producer");
  EXPECT_EQ(c().songtitlefield().text(), "");
}

TEST_F(TrackSheet, FilePrintTrackSheetUsesTheDefaultPrinterWithTheCurrentSong) {
  Module1::sid = 1;
  kv::kvwindow().songtitle(1).setText("Second");
  auto page = hs->answerPrint();
  printcurrenttracksheet();
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"default"});
  EXPECT_NE(page->find("Second"), nullptr);
  // The one prepared answer is used up, so this second print gets no page and ends in the message.
  printcurrenttracksheet();
  EXPECT_EQ(hs->messages, std::vector<std::string>{"There's a problem with the printer."});
}

}  // namespace
}  // namespace kv::testing
