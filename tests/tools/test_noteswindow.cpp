// The note pad: its text in the session, the change flag, activation, resizing and its bounds in the prefs
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../app/program_fixture.h"
#include "people/peoplewindow.h"
#include "platform/strings.h"
#include "printed_pages.h"
#include "printing/cuswindow.h"
#include "printing/printselect.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"

namespace kv::testing {
namespace {

using NotePad = ProgramTest;

// The tests drive one note pad by typing, clicking, resizing and printing, then read back its
// text, its bounds and two global flags: TextHasChanged for the session and prefshavechanged for
// the settings. What goes out to a session file, to the prefs lines or to a printed page is read
// in again and compared with what was put in. Where a flag is expected to rise, it is lowered
// beforehand, so that only the step under test can have raised it.
win::noteswindow& pad() { return kv::noteswindow(); }

TEST_F(NotePad, UntilASessionIsReadTheNoteIsTheDesignTextAndTravelsWithTheSession) {
  startQuietly();
  pad().show();
  EXPECT_EQ(pad().notefield().text(), "I'm resizeable!");
  pad().hide();

  // The lambda does its typing inside writeSession, which hands back the path of the file. The
  // Return goes through the window's key handling and the rest straight into the field, and both
  // ways must end up in the same text.
  const fs::path file = writeSession("notes.kvn", [] {
    pad().show();
    typeInto(pad().notefield(), "first line");
    pad().pressKey("\r");
    pad().notefield().typeText("second\r\rfourth");
  });
  startQuietly();
  loadafile(file);
  pad().show();
  EXPECT_EQ(pad().notefield().text(), "first line\rsecond\r\rfourth") << "no line break is added or lost";
  // The text has 10 + 1 + 6 + 2 + 6 characters, so the caret stands at 25.
  EXPECT_EQ(pad().notefield().selStart(), Len(pad().notefield().text())) << "the caret stands at the end";
}

TEST_F(NotePad, ReadingASessionHidesThePadAndShowsTheSessionsNote) {
  const fs::path file = writeSession("other.kvn", [] {
    pad().show();
    typeInto(pad().notefield(), "the other session");
  });
  startQuietly();
  // The pad has to be open before loading, or the check that loading hides it would hold without
  // anything happening.
  pad().show();
  loadafile(file);
  EXPECT_FALSE(pad().visible());
  pad().show();
  EXPECT_EQ(pad().notefield().text(), "the other session");
  // Neither putting the session's text into the field nor showing the pad counts as an edit.
  EXPECT_FALSE(Module1::TextHasChanged);
}

TEST_F(NotePad, EveryChangeByTheUserMarksTheSession) {
  startQuietly();
  pad().show();
  struct Case {
    const char* how;
    std::function<void()> act;
    std::string text;
  };
  // Starting from "start", the Shift-click empties the field, the paste stands in place of the old
  // text, and the arrow key leaves the text alone yet still raises the flag.
  const std::vector<Case> cases = {
      {"a Shift-click", [] { pad().notefield().click(kShift); }, ""},
      {"pasting", [] { pad().notefield().editedByPerson("pasted"); }, "pasted"},
      {"an arrow key", [] { pad().notefield().KeyDown("\x1c"); }, "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    pad().notefield().setText("start");
    // Lowered after setText, so that a raised flag can only come from the act.
    Module1::TextHasChanged = false;
    c.act();
    EXPECT_EQ(pad().notefield().text(), c.text);
    EXPECT_TRUE(Module1::TextHasChanged);
  }
  // Escape puts the pad away; Return is a line break.
  pad().notefield().setFocus();
  pad().pressKey("\r");
  EXPECT_TRUE(pad().visible());
  pad().pressKey("\x1b");
  EXPECT_FALSE(pad().visible());
}

TEST_F(NotePad, ActivationPutsTheTopAtSixtyAndResizingMarksTheSettings) {
  startQuietly();
  // Rect takes left, top, width and height, so the pad begins at 400 from the top.
  pad().setBounds({300, 400, 395, 243});
  // A first run without a prefs file has settings to write already.
  Module1::prefshavechanged = false;
  pad().show();
  EXPECT_EQ(pad().top(), 60);
  EXPECT_EQ(pad().left(), 300);
  EXPECT_FALSE(Module1::prefshavechanged) << "moving is no change";

  // Left and top are those the pad already has, so the flag answers to the size alone. Both sides
  // grow by 100: the note becomes 495 - 11 = 484 wide and 343 - 45 = 298 high, the buttons stand
  // at 343 - 32 = 311, and Print starts at 495 - 133 = 362.
  pad().setBounds({300, 60, 495, 343});
  EXPECT_TRUE(Module1::prefshavechanged);
  // The note follows every edge; Close keeps to the bottom left and Print to the bottom right.
  EXPECT_EQ(pad().notefield().bounds(), (Rect{6, 6, 484, 298}));
  EXPECT_EQ(pad().closebutt().bounds(), (Rect{6, 311, 111, 25}));
  EXPECT_EQ(pad().printbutt().bounds(), (Rect{362, 311, 107, 25}));
}

TEST_F(NotePad, BoundsFromThePrefsFileKeepTheWholeWindowOnTheScreen) {
  // The fallbacks of each bound are the prefs file's own tests; here, where the four put the window.
  struct Case {
    // The prefs file lists top, left, height, width, while the expected Rect runs left, top,
    // width, height.
    const char* top;
    const char* left;
    const char* height;
    const char* width;
    Rect expected;
  };
  // The screen is 1280 by 1024. A left edge of 1100 with a width of 251 would reach 1351, so the
  // window moves back to 1029, while its top of 5 fits and stays.
  const std::vector<Case> cases = {
      {"61", "212", "333", "444", {212, 61, 444, 333}},
      {"0", "0", "200", "250", {200, 25, 250, 200}},
      // Stored on a larger screen: the whole window comes back on this one, its left edge too.
      {"900", "5000", "300", "400", {1280 - 400, 1024 - 300, 400, 300}},
      {"5", "1100", "201", "251", {1280 - 251, 5, 251, 201}},
  };
  startQuietly();
  // These bounds serve as a marker to search for in the composed lines. setBounds takes them as
  // given, although 1234 + 395 lies beyond the screen.
  pad().setBounds({1234, 987, 395, 243});
  auto lines = prefsfile::compose();
  const std::vector<std::string> written = {"987", "1234", "243", "395"};
  const auto found = std::search(lines.begin(), lines.end(), written.begin(), written.end());
  // Without a match the index below would point past the last line, so the test has to stop here.
  ASSERT_NE(found, lines.end());
  const auto at = static_cast<std::size_t>(found - lines.begin());
  // Each pass overwrites all four lines, so no bound of the case before carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.top) + " " + c.left);
    lines[at] = c.top;
    lines[at + 1] = c.left;
    lines[at + 2] = c.height;
    lines[at + 3] = c.width;
    prefsfile::apply(lines);
    EXPECT_EQ(pad().bounds(), c.expected);
  }
}

TEST_F(NotePad, SavedBoundsAreTheWindows) {
  startQuietly();
  // The pad is not shown before saving, because activation would move its top from 70 to 60.
  pad().setBounds({210, 70, 420, 260});
  ASSERT_TRUE(saveprefs());
  fresh();
  startQuietly();
  EXPECT_EQ(pad().bounds(), (Rect{210, 70, 420, 260}));
  EXPECT_FALSE(pad().visible());
}

TEST_F(NotePad, PrintsPageByPageEachWithOneFooter) {
  startQuietly();
  pad().show();
  // Times 14 lines are 17.5 points high on the recording page: 41 of them fill a block of 720 points.
  std::string note;
  // The last line gets no break, which keeps the note at exactly 100 lines. 41 lines take 717.5
  // points and a 42nd would need 735, so the pages hold 41, 41 and 18 lines.
  for (int i = 1; i <= 100; ++i) note += "line " + std::to_string(i) + (i < 100 ? "\r" : "");
  pad().notefield().setText(note);
  // The answer has to be waiting before the click, since the click itself runs the printer dialog.
  auto print = hs->answerPrint();
  pad().printbutt().click();
  auto pages = printedPages(*print);
  ASSERT_EQ(pages.size(), 3u);
  for (const PrintedPage& p : pages) EXPECT_EQ(p.footers, 1);
  EXPECT_EQ(pages[0].texts.front().text, "line 1");
  EXPECT_EQ(pages[0].texts.front().x, 50);
  EXPECT_GT(pages[0].texts.front().y, 50);
  EXPECT_EQ(pages[1].texts.front().text, "line 42");
  EXPECT_EQ(pages[2].texts.back().text, "line 100");
  // 770 is the top margin of 50 plus the block of 720.
  for (const PrintedPage& p : pages) EXPECT_LE(p.texts.back().y, 770) << "the text stays above the footer";

  pad().notefield().setText("");
  print = hs->answerPrint();
  pad().printbutt().click();
  pages = printedPages(*print);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].footers, 1);
  EXPECT_TRUE(pages[0].texts.empty());

  // Cancelling the printer dialog prints nothing and changes nothing.
  hs->printRequests.clear();
  pad().printbutt().click();
  // No answerPrint came before this click, so the requests end with the dialog.
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
  EXPECT_FALSE(Module1::TextHasChanged);
}

TEST_F(NotePad, F7AndTheHelpKeyOpenTheNotePadAndTheHelpOverTheOtherWindows) {
  startQuietly();
  struct Case {
    const char* window;
    std::function<Window&()> get;
    bool helpKey;  // the date notes window and the print selector know F7 only
  };
  const std::vector<Case> cases = {
      {"preferences", []() -> Window& { return kv::prefswindow(); }, true},
      {"customise", []() -> Window& { return kv::cuswindow(); }, true},
      {"lyrics", []() -> Window& { return kv::lyricswindow(); }, true},
      {"people", []() -> Window& { return kv::peoplewindow(); }, true},
      {"diary", []() -> Window& { return kv::Dwindow(); }, true},
      {"track sheet", []() -> Window& { return kv::lbwindow(); }, true},
      {"MIDI settings", []() -> Window& { return kv::Midiwindow(); }, true},
      {"date notes", []() -> Window& { return kv::infowindow(); }, false},
      {"print selector", []() -> Window& { return kv::PrintSelect(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Window& w = c.get();
    w.show();
    for (const auto& [key, opened] : {std::pair{kKeyF7, "noteswindow"}, std::pair{kKeyHelp, "DMDisplayWindow"}}) {
      hs->modalShown.clear();
      // The key is held down while a plain "a" arrives, so a window must look at the held key and
      // not at the character. It is let go again before the next pass, or F7 would still be down
      // when Help is tried.
      app().setKeyDown(key, true);
      w.pressKey("a");
      app().setKeyDown(key, false);
      // Nine windows with two keys make 18 presses, of which 16 open something.
      const bool known = key == kKeyF7 || c.helpKey;
      EXPECT_EQ(hs->modalShown, known ? std::vector<std::string>{opened} : std::vector<std::string>{}) << opened;
    }
    w.hide();
  }
}

}  // namespace
}  // namespace kv::testing
