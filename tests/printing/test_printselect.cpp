// The print selector: the documents of a run in their order, the receipt last, the song batches, the All
// toggle, and a job that never ends on an empty sheet.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/printselect.h"
#include "printing_fixture.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

class Selector : public SessionPrintTest {
 protected:
  Selector() : SessionPrintTest({0, 2, 19}) {}
  win::PrintSelect& ps() { return kv::PrintSelect(); }
  // Shows the selector, lets the person act on it, and presses Go print!.
  void run(const std::function<void(win::PrintSelect&)>& act) {
    // The handler is registered before showModal, which runs it while the window is up. A test
    // queues its page with answerPrint before calling run; without one the print dialog counts as
    // cancelled.
    hs->onModal([act](Window& w) {
      auto& sel = windowAs<win::PrintSelect>(w);
      act(sel);
      sel.goprintbutton().click();
    });
    ps().showModal();
  }
  // The page on which each heading title first appears, in order of pages.
  static std::vector<std::string> headings(const RecordingPage& page) {
    // Each matching entry is kept, so a title is listed again for each page it heads. The 12
    // characters dropped are "Blue Room - "; a document without that heading, such as the receipt,
    // is not listed.
    std::vector<std::string> out;
    for (const auto& e : page.entries)
      if (e.text.rfind("Blue Room - ", 0) == 0) out.push_back(std::to_string(e.page) + " " + e.text.substr(12));
    return out;
  }
};

TEST_F(Selector, NothingTickedOrNothingToPrintBeepsAndAsksForNoPrinter) {
  struct Case {
    const char* what;
    std::vector<int> boxes;
    bool titles, lyrics;
    bool prints;
  };
  // Boxes 3, 5 and 6 need a titled song, while the lyrics in box 7 need words but no title. The
  // song list prints even when the titles are empty.
  const std::vector<Case> cases = {
      {"nothing ticked", {}, true, true, false},
      {"the song batches without a titled song", {3, 5, 6}, false, true, false},
      {"the lyrics without any", {7}, true, false, false},
      {"a song batch with a titled song", {5}, true, false, true},
      {"the lyrics of a song without a title", {7}, false, true, true},
      {"the song list without a titled song", {1}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int s : {0, 2, 19}) kv::kvwindow().songtitle(s).setText(c.titles ? "Song " + std::to_string(s + 1) : "");
    Module1::lyrics[2] = c.lyrics ? "Words" : "";
    // Ticks outlast a run and a click turns a box over, so a box still ticked from the case before
    // would be switched off by its click.
    for (int i = 0; i < 9; ++i) ps().psbutt(i).setValue(false);
    hs->printRequests.clear();
    // A case that prints nothing leaves its queued page unused, and the next case would otherwise
    // print on that old one.
    hs->printAnswers.clear();
    auto page = hs->answerPrint();
    const int beeps = hs->beeps;
    run([&c](win::PrintSelect& s) {
      for (int i : c.boxes) s.psbutt(i).click();
    });
    EXPECT_EQ(hs->printRequests.size(), c.prints ? 1u : 0u);
    EXPECT_EQ(hs->beeps, beeps + (c.prints ? 0 : 1));
    EXPECT_EQ(page->entries.empty(), !c.prints);
    EXPECT_FALSE(ps().visible());
  }
}

// The documents of a job share one page object, and one can leave its size or style behind for the
// next. Each is therefore printed alone first, and its opening text is then compared with the same
// text in the joint job.
TEST_F(Selector, EachDocumentStartsInTheTextStateItHasWhenPrintedAlone) {
  // Box 7 prints nothing without lyrics and would have no first text to compare.
  Module1::lyrics[2] = "Words";
  // The first text of each document printed on its own, box by box (box order is print order).
  std::vector<RecordingPage::Entry> alone;
  for (int box = 0; box < 9; ++box) {
    for (int i = 0; i < 9; ++i) ps().psbutt(i).setValue(false);
    auto page = hs->answerPrint();
    run([box](win::PrintSelect& s) { s.psbutt(box).click(); });
    const auto texts = page->of(RecordingPage::Op::Text);
    ASSERT_FALSE(texts.empty()) << box;
    alone.push_back(texts.front());
  }
  auto job = hs->answerPrint();
  run([](win::PrintSelect& s) {
    for (int i = 0; i < 9; ++i) s.psbutt(i).setValue(true);
  });
  // Every document starts on a page of its own: its first text is the first text on that page.
  int from = 1;
  for (std::size_t box = 0; box < alone.size(); ++box) {
    SCOPED_TRACE(alone[box].text);
    std::optional<RecordingPage::Entry> first;
    for (int p = from; p <= job->page && !first; ++p) {
      const auto texts = job->of(RecordingPage::Op::Text, p);
      if (!texts.empty() && texts.front().text == alone[box].text) {
        first = texts.front();
        // The search goes on from the page after the match, so two documents that open with the
        // same text cannot both match one page, and the order of the boxes is tested too.
        from = p + 1;
      }
    }
    ASSERT_TRUE(first) << "the document's first text is not at the top of a page";
    EXPECT_EQ(first->font, alone[box].font);
    EXPECT_EQ(first->size, alone[box].size);
    EXPECT_EQ(first->bold, alone[box].bold);
    EXPECT_EQ(first->italic, alone[box].italic);
    EXPECT_EQ(first->underline, alone[box].underline);
    EXPECT_EQ(first->color, alone[box].color);
  }
}

TEST_F(Selector, TickedDocumentsPrintInBoxOrderWithTheReceiptLastAndNoEmptySheetAfter) {
  auto page = hs->answerPrint();
  run([](win::PrintSelect& s) {
    // Box 8 is clicked first, yet its receipt comes last. One page for the song list, one for the
    // time sheet, three people lists for slots 0, 2 and 19, and the receipt make six.
    for (int i : {8, 1, 2, 6}) s.psbutt(i).click();
  });
  EXPECT_EQ(headings(*page), (std::vector<std::string>{"1 Song List", "2 Time Sheet", "3 People List", "4 People List",
                                                       "5 People List"}));
  // The receipt follows on a page of its own, and the job ends on it.
  const auto& last = page->entries.back();
  EXPECT_EQ(last.page, page->page);
  EXPECT_EQ(page->page, 6);
  EXPECT_EQ(Module1::sid, 19);
}

TEST_F(Selector, AllPrintsEveryDocumentAndEndsOnTheLastDrawnPage) {
  auto page = hs->answerPrint();
  Module1::lyrics[2] = "Words";
  run([](win::PrintSelect& s) { s.allbutt().click(); });
  const auto h = headings(*page);
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h.front(), "2 Song List") << "the invoice comes first, on page 1";
  EXPECT_NE(std::find(h.begin(), h.end(), "3 Time Sheet"), h.end());
  int maxPage = 0;
  // The page counter also counts a sheet that was begun and left blank, so it is compared with the
  // highest page that has an entry.
  for (const auto& e : page->entries) maxPage = std::max(maxPage, e.page);
  EXPECT_EQ(page->page, maxPage) << "no empty sheet at the end of the job";
  for (int p = 1; p <= page->page; ++p)
    EXPECT_TRUE(std::any_of(page->entries.begin(), page->entries.end(), [p](const auto& e) { return e.page == p; }))
        << "page " << p << " is empty";
}

TEST_F(Selector, TheTrackSheetBatchPutsTheHeaderDefaultsBack) {
  auto& c = kv::cuswindow();
  c.prodfield().setText("House Producer");
  Module1::workers[0][0] = "Ana";
  auto page = hs->answerPrint();
  run([](win::PrintSelect& s) { s.psbutt(3).click(); });
  EXPECT_EQ(page->page, 3);
  EXPECT_NE(page->find("Producer: Ana"), nullptr);
  // Slot 0 alone is given a producer of its own, so the other two sheets must show the default. If
  // it were not put back after the first song, "Ana" would run on into them.
  int defaults = 0;
  for (const auto& e : page->entries) defaults += e.text == "Producer: House Producer" ? 1 : 0;
  EXPECT_EQ(defaults, 2);
  EXPECT_EQ(c.prodfield().text(), "House Producer");
  EXPECT_EQ(Module1::sid, 19);
}

TEST_F(Selector, AllClearsAndDisablesTheBoxesAndActivationTurnsItOff) {
  ps().psbutt(2).setValue(true);
  ps().allbutt().click();
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(ps().psbutt(i).value());
    EXPECT_FALSE(ps().psbutt(i).enabled());
  }
  // The tick is set in code on a disabled box, after All has cleared the boxes, so that Activate
  // has one to keep.
  ps().psbutt(4).setValue(true);
  ps().Activate();
  EXPECT_FALSE(ps().allbutt().value());
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(ps().psbutt(i).enabled());
  EXPECT_TRUE(ps().psbutt(4).value()) << "ticks stay";
}

TEST_F(Selector, CancelledDialogPrintsNothingAndKeepsTheTicks) {
  // No page is queued here, so the dialog is asked for and recorded but ends as cancelled.
  run([](win::PrintSelect& s) { s.psbutt(1).click(); });
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
  EXPECT_FALSE(ps().visible());
  EXPECT_TRUE(ps().psbutt(1).value());
}

}  // namespace
}  // namespace kv::testing
