// The print buttons of the MIDI, people, lyrics and player base windows: their questions, one job for
// every song with a title, the current song put back, and what a cancelled print dialog shows; the walk
// over the songs that every print of all songs takes, and the current song and the track sheet header
// after a page that fails.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/printselect.h"
#include "printing/songwalk.h"
#include "printing/tracksheet.h"
#include "printing/windowprints.h"
#include "printing_fixture.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

class WindowPrints : public SessionPrintTest {
 protected:
  WindowPrints() : SessionPrintTest({0, 1, 4}) {}
  void SetUp() override {
    SessionPrintTest::SetUp();
    Module1::sid = 7;
  }
};

TEST_F(WindowPrints, EverySongWithATitleGetsItsOwnPageAndTheSongShownStays) {
  struct Case {
    const char* what;
    void (*print)();
    const char* marker;
  };
  const std::vector<Case> cases = {{"midi", printmidiall, "Song title: Song "},
                                   {"people", printpeopleall, "People on song:    Song "}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answerSure(*hs, true);
    auto page = hs->answerPrint();
    k.print();
    EXPECT_EQ(page->page, 3);
    std::vector<std::string> printed;
    for (const auto& e : page->entries)
      if (e.text.rfind(k.marker, 0) == 0)
        printed.push_back(std::to_string(e.page) + " " + e.text.substr(e.text.size() - 1));
    EXPECT_EQ(printed, (std::vector<std::string>{"1 1", "2 2", "3 5"}));
    EXPECT_EQ(Module1::sid, 7);
  }
}

TEST_F(WindowPrints, ACancelledDialogLetsTheFirstTitledSongSaySoOnce) {
  struct Case {
    std::function<void()> print;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {{printmidiall, {"Sorry, can't find the printer"}},
                                   {printpeopleall, {"Sorry, can't find the printer!"}},
                                   {printpeoplesong, {"Sorry, can't find the printer!"}},
                                   {[] { printplayers(0, 2); }, {"Sorry, can't find the printer"}},
                                   {printmidisong, {}},
                                   {[] { printlyricssong(1); }, {}},
                                   {[] { printlyricsall(); }, {}}};
  for (const Case& k : cases) {
    hs->messages.clear();
    answerSure(*hs, true);
    k.print();
    EXPECT_EQ(hs->messages, k.messages);
    EXPECT_EQ(Module1::sid, 7);
    hs->modalResponders.clear();
  }
}

TEST_F(WindowPrints, NopeAsksForNoPrinter) {
  for (const std::function<void()>& print :
       std::vector<std::function<void()>>{printmidiall, printpeopleall, [] { printlyricsall(); }}) {
    answerSure(*hs, false);
    print();
  }
  EXPECT_TRUE(hs->printRequests.empty());
}

TEST_F(WindowPrints, PrintAllWithNothingToPrintOnlyBeeps) {
  for (int s : {0, 1, 4}) kv::kvwindow().songtitle(s).setText("");
  Module1::lyrics[3] = "";
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"midi", printmidiall},
      {"people", printpeopleall},
      {"track sheets", printalltracksheets},
      {"lyrics", [] { printlyricsall(); }},
  };
  for (const auto& [what, print] : cases) {
    SCOPED_TRACE(what);
    const int beeps = hs->beeps;
    answerSure(*hs, true);
    print();
    EXPECT_TRUE(hs->printRequests.empty()) << "no printer dialog, so no blank sheet";
    EXPECT_EQ(hs->beeps, beeps + 1);
    EXPECT_EQ(Module1::sid, 7);
  }
  // The lyrics of a song without a title are still something to print.
  Module1::lyrics[3] = "Words";
  answerSure(*hs, true);
  auto page = hs->answerPrint();
  printlyricsall();
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
  EXPECT_NE(page->find("Words"), nullptr);
}

TEST_F(WindowPrints, LyricsOfOneSongAndOfAllSongs) {
  Module1::lyrics[4] = "Fifth words";
  Module1::lyrics[1] = "Second words";
  auto one = hs->answerPrint();
  printlyricssong(4);
  EXPECT_NE(one->find("Song 5"), nullptr);
  EXPECT_EQ(one->page, 1);
  answerSure(*hs, true);
  auto all = hs->answerPrint();
  int before = 0;
  printlyricsall([&] { before = static_cast<int>(hs->printRequests.size()); });
  EXPECT_EQ(before, 1) << "run after the question, before this job's printer dialog";
  EXPECT_EQ(all->page, 2);
  EXPECT_EQ(Module1::sid, 7);
}

TEST_F(WindowPrints, PlayerBaseRecordsFromTo) {
  Module1::peoplebase.assign(3, {});
  Module1::peoplebase[1][0] = "Kim";
  Module1::peoplebase[2][0] = "Lee";
  Module1::records = 2;
  auto page = hs->answerPrint();
  printplayers(1, 1);
  EXPECT_NE(page->find("Kim"), nullptr);
  EXPECT_EQ(page->find("Lee"), nullptr);
}

// A printer that fails when a job moves on past its first `sheets` sheets, as one out of paper would; with
// no sheets at all it fails at the first thing drawn. It draws nothing.
class FailingPage final : public Graphics {
 public:
  explicit FailingPage(int sheets = 1) : sheets_(sheets) {}
  void drawString(const std::string&, int, int) override { draw(); }
  void drawLine(int, int, int, int) override { draw(); }
  void drawRect(int, int, int, int) override { draw(); }
  void fillRect(int, int, int, int) override { draw(); }
  void drawPicture(const Picture&, int, int, int, int) override { draw(); }
  void nextPage() override {
    --sheets_;
    draw();
  }
  double stringWidth(const std::string& text) override { return fixedTextWidth(text, textSize); }
  std::vector<LaidLine> layOut(const StyledText&, int) override { return {}; }

 private:
  void draw() const {
    if (sheets_ <= 0) throw std::runtime_error("out of paper");
  }
  int sheets_;
};

TEST_F(WindowPrints, AWalkOverTheSongsVisitsEachOnItsOwnPageWithTheSongCurrent) {
  struct Visit {
    int slot;
    std::string title;
    int sid, page;  // page 0: the walk was given none
    bool operator==(const Visit&) const = default;
  };
  std::vector<Visit> visits;
  RecordingPage page;
  const RecordingPage* given = &page;
  auto visit = [&](int slot, const std::string& title) {
    visits.push_back({slot, title, Module1::sid, given ? given->page : 0});
  };
  // Each walk is a print job of its own, whose guard puts the current song back.
  {
    const SidGuard job;
    EXPECT_EQ(forEachTitledSong(&page, visit), 4);
    EXPECT_EQ(Module1::sid, 4) << "left on the last song printed";
  }
  EXPECT_EQ(visits, (std::vector<Visit>{{0, "Song 1", 0, 1}, {1, "Song 2", 1, 2}, {4, "Song 5", 4, 3}}));
  EXPECT_EQ(Module1::sid, 7);

  // Without a page the first song is told so, and the walk goes no further.
  visits.clear();
  given = nullptr;
  {
    const SidGuard job;
    EXPECT_EQ(forEachTitledSong(nullptr, visit), 0);
    EXPECT_EQ(Module1::sid, 0) << "left on the song that was told";
  }
  EXPECT_EQ(visits, (std::vector<Visit>{{0, "Song 1", 0, 0}}));
  EXPECT_EQ(Module1::sid, 7);

  // A walk over songs that nothing counts prints nothing and leaves the song alone.
  visits.clear();
  EXPECT_EQ(forEachSong(
                &page, [](int, const std::string&) { return false; }, visit),
            -1);
  EXPECT_TRUE(visits.empty());
  EXPECT_EQ(Module1::sid, 7);
}

TEST_F(WindowPrints, APageThatFailsPartWayPutsTheCurrentSongAndTheTrackSheetHeaderBack) {
  Module1::lyrics[1] = "Second words";
  Module1::lyrics[4] = "Fifth words";
  // The header fields hold the studio's defaults; every titled song has facts and a crew of its own, which a
  // track sheet print copies into them.
  const TrackSheetHeader defaults = {"", "96", "A minor", "3/4", "25 fps", "Dee", "Eli", "Flo"};
  for (int s : {0, 1, 4}) {
    const auto song = static_cast<std::size_t>(s);
    for (std::size_t f = 0; f < 4; ++f) Module1::si[f][song] = "fact " + std::to_string(f) + " of " + std::to_string(s);
    for (std::size_t r = 0; r < 3; ++r)
      Module1::workers[r][song] = std::array{"Alice ", "Bob ", "Cy "}[r] + std::to_string(s);
  }
  // The window's own print routine, after a print dialog (or the default printer) that answers with a
  // printer failing after `sheets` sheets.
  auto viaDialog = [this](std::function<void()> print, int sheets = 1) {
    return [this, print, sheets] {
      answerSure(*hs, true);
      hs->printAnswers.push_back(std::make_shared<FailingPage>(sheets));
      print();
    };
  };
  // The print selector with the given boxes ticked, on a printer that fails after `sheets` sheets.
  auto selector = [this](std::vector<int> boxes, int sheets = 1) {
    return [this, boxes, sheets] {
      hs->printAnswers.push_back(std::make_shared<FailingPage>(sheets));
      auto& ps = kv::PrintSelect();
      ps.allbutt().setValue(false);
      for (int i = 0; i < 9; ++i) ps.psbutt(i).setValue(std::ranges::find(boxes, i) != boxes.end());
      ps.goprintbutton_Action();
    };
  };
  struct Case {
    const char* what;
    std::function<void()> print;
  };
  const std::vector<Case> cases = {
      {"midi window", viaDialog(printmidiall)},
      {"people window", viaDialog(printpeopleall)},
      {"track sheet window", viaDialog(printalltracksheets)},
      // A print of one song's sheet turns no page: its only sheet fails.
      {"track sheet window's song", viaDialog([] { printsongtracksheet("Song 2", true); }, 0)},
      {"File > Print Track Sheet", viaDialog(printcurrenttracksheet, 0)},
      {"lyrics window", viaDialog([] { printlyricsall(); })},
      {"print selector's midi", selector({5})},
      {"print selector's people", selector({6})},
      {"print selector's track sheets", selector({3})},
      // The track sheets print whole, one sheet a song, leaving the last song current; the receipt
      // after them fails.
      {"print selector's receipt after its track sheets", selector({3, 8}, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module1::sid = 7;
    putHeader(defaults);
    EXPECT_THROW(c.print(), std::runtime_error);
    EXPECT_EQ(Module1::sid, 7);
    EXPECT_EQ(takeHeader(), defaults);
    EXPECT_FALSE(Module1::prefshavechanged) << "putting the defaults back is no edit";
    hs->modalResponders.clear();
  }
}

}  // namespace
}  // namespace kv::testing
