// The diary window: the day list, the write-through of the entry lines, the change flag, the wipes, the
// backup, saving at quit and the return to the start date.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/surewindow.h"
#include "prefs/prefswindow.h"
#include "printed_pages.h"
#include "printing/cuswindow.h"
#include "printing/pagelayout.h"
#include "tools/diaryfile.h"
#include "tools/dwindow.h"
#include "tools_fixture.h"

namespace kv::testing {
namespace {

// These tests work the diary window through its popups, lines and buttons, and check the grid in
// Module1::diary, the flag dihaschanged and the two files. An edit goes straight into the grid and
// sets the flag, saving the diary clears it, and quitting writes the file when it is set. Grid
// indices are month, day and line from zero, so the fixture's start date, March the 3rd, is
// [2][2]. Showing the window returns it to that date, so a test opens it first and chooses another
// day afterwards.
class DiaryWindow : public ToolsTest {
 protected:
  win::Dwindow& open() {
    auto& w = kv::Dwindow();
    w.show();
    return w;
  }
  // Chooses a month and a day in the popups, as a person does.
  static void choose(win::Dwindow& w, int month, int day) {
    // The month goes first because it decides how long the day list is; a 31st could not be chosen
    // while a shorter month is set.
    w.monthup().setListIndex(month);
    w.dayup().setListIndex(day);
  }
  fs::path diaryFile() const { return dir / diaryfile::kFileName; }
};

TEST_F(DiaryWindow, FebruaryHasItsDaysByTheStartYear) {
  struct Case {
    int year, days;
  };
  // 2100 divides by 100 but not by 400 and has no leap day, while 2000 divides by 400 and has one.
  // 2024 and 2026 are the ordinary cases.
  for (const Case c : std::vector<Case>{{2024, 29}, {2100, 28}, {2000, 29}, {2026, 28}}) {
    SCOPED_TRACE(c.year);
    // The start lies in May, so February's length has to come from choosing the month and not from
    // the opening.
    startOn(c.year, 5, 1);
    auto& w = open();
    w.monthup().setListIndex(1);
    EXPECT_EQ(w.dayup().listCount(), c.days);
    EXPECT_EQ(w.dayup().list(c.days - 1), Module1::day[static_cast<std::size_t>(c.days - 1)]);
    // Hiding it makes the next opening an activation, which takes up the new start year.
    w.hide();
  }
  startOn(2024, 2, 29);
  auto& w = open();
  EXPECT_EQ(w.dayTitle(), "February  29th");
  // Leaving February must lengthen the list again, from 29 days to April's 30.
  w.monthup().setListIndex(3);
  EXPECT_EQ(w.dayup().listCount(), 30);
}

TEST_F(DiaryWindow, EveryChangeOfALineByAPersonReachesTheGridAndMarksTheDiary) {
  Module1::diary[2][2][7] = "already there";
  auto& w = open();
  EXPECT_EQ(w.textfield(7).text(), "already there");
  EXPECT_FALSE(Module1::dihaschanged) << "showing a day changes nothing";

  struct Case {
    const char* how;
    std::function<void(EditField&)> edit;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"typing", [](EditField& f) { typeInto(f, "Band in 10am"); }, "Band in 10am"},
      {"pasting through the Edit menu", [](EditField& f) { f.editedByPerson("pasted text"); }, "pasted text"},
      {"a Shift-click", [](EditField& f) { f.click(kShift); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The line needs a text beforehand, or the Shift-click, which empties it, would change
    // nothing. As the grid is set directly, display has to bring that text into the field.
    Module1::diary[2][2][5] = "before";
    w.display();
    // Cleared right before the edit, so that the edit alone can account for the flag.
    Module1::dihaschanged = false;
    c.edit(w.textfield(5));
    EXPECT_EQ(Module1::diary[2][2][5], c.expected);
    EXPECT_TRUE(Module1::dihaschanged);
  }
  // A key marks the diary only by changing the text: Backspace does, Escape, which leaves by Exit, does not.
  // (The Qt view's test takes the keys that move about the lines.)
  struct Key {
    const char* name;
    std::string key;
    bool changes;
  };
  // Escape stands last because it hides the window, and Backspace needs it open.
  for (const Key& k : std::vector<Key>{{"Backspace", "\b", true}, {"Escape", "\x1b", false}}) {
    SCOPED_TRACE(k.name);
    Module1::diary[2][2][3] = "Band at ten";
    w.display();
    Module1::dihaschanged = false;
    // Taking the focus selects the line's whole text, on which the Backspace case relies.
    w.textfield(3).setFocus();
    w.pressKey(k.key);
    // Coming into a line selects its text, so Backspace empties it.
    EXPECT_EQ(Module1::diary[2][2][3], k.changes ? "" : "Band at ten");
    EXPECT_EQ(Module1::dihaschanged, k.changes);
  }
  EXPECT_FALSE(w.visible()) << "Escape leaves by Exit";
}

TEST_F(DiaryWindow, WipesAnswerOnlyAShiftClickAndMarkTheDiary) {
  struct Case {
    const char* name;
    std::function<PushButton&(win::Dwindow&)> button;
    // Elements that the wipe empties and one it leaves (none when the month is -1), as (month, day, line).
    std::vector<std::array<int, 3>> wiped;
    std::array<int, 3> kept;
  };
  // The day wipe must take the first and the last line of the 10th and leave the 11th. The month
  // wipe is also checked at day indices 29 and 30, which February does not have in any year: it
  // empties all 31 places, whatever the day list shows.
  const std::vector<Case> cases = {
      {"day", [](win::Dwindow& w) -> PushButton& { return w.wipedaybutt(); }, {{1, 9, 0}, {1, 9, 15}}, {1, 10, 0}},
      {"month",
       [](win::Dwindow& w) -> PushButton& { return w.wipemonthbutt(); },
       {{1, 0, 0}, {1, 28, 3}, {1, 29, 4}, {1, 30, 15}},
       {2, 0, 0}},
      {"year", [](win::Dwindow& w) -> PushButton& { return w.wipeyearbutt(); }, {{0, 0, 0}, {11, 30, 15}}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fill = [&c] {
      for (const auto& e : c.wiped) Module1::diary[e[0]][e[1]][e[2]] = "entry";
      if (c.kept[0] >= 0) Module1::diary[c.kept[0]][c.kept[1]][c.kept[2]] = "kept";
    };
    fill();
    auto& w = open();
    // This has to follow the opening, which would put the window back on the start date.
    choose(w, 1, 9);  // February the 10th
    Module1::dihaschanged = false;
    hs->beeps = 0;
    // No modifier, Option and Command are each refused with one beep, hence three, and neither the
    // grid nor the flag may move.
    for (int mods : {0, int{kOption}, int{kCommand}}) c.button(w).click(mods);
    EXPECT_EQ(hs->beeps, 3);
    for (const auto& e : c.wiped) EXPECT_EQ(Module1::diary[e[0]][e[1]][e[2]], "entry");
    EXPECT_FALSE(Module1::dihaschanged);

    c.button(w).click(kShift);
    for (const auto& e : c.wiped) EXPECT_EQ(Module1::diary[e[0]][e[1]][e[2]], "");
    if (c.kept[0] >= 0) {
      EXPECT_EQ(Module1::diary[c.kept[0]][c.kept[1]][c.kept[2]], "kept");
    }
    EXPECT_EQ(w.textfield(0).text(), "") << "the shown day is shown again";
    EXPECT_TRUE(Module1::dihaschanged);
    // The kept entry is cleared as well, so the next case starts from an empty grid and a fresh
    // opening.
    Module1::diary = {};
    w.hide();
  }
}

TEST_F(DiaryWindow, BackupIsKeptAndRestoredWithOption) {
  auto& w = open();
  typeInto(w.textfield(0), "kept in the backup");
  w.savebakbutt().click();
  EXPECT_TRUE(Module1::dihaschanged) << "a backup is not the diary";
  EXPECT_FALSE(fs::exists(diaryFile()));

  // The later text makes the grid differ from the backup; otherwise a restore by the plain click
  // would go unnoticed.
  typeInto(w.textfield(0), "typed later");
  hs->beeps = 0;
  w.loadbakbutt().click();
  EXPECT_EQ(hs->beeps, 1);
  EXPECT_EQ(Module1::diary[2][2][0], "typed later");

  // Typing had left the flag set. It is cleared here so that the check below shows the restore
  // itself setting it.
  Module1::dihaschanged = false;
  w.loadbakbutt().click(kOption);
  EXPECT_EQ(Module1::diary[2][2][0], "kept in the backup");
  EXPECT_EQ(w.textfield(0).text(), "kept in the backup");
  EXPECT_TRUE(Module1::dihaschanged) << "the restored diary is saved at quit";

  // With the backup gone the restore fails, and the grid must keep what it held.
  fs::remove(dir / diaryfile::kBackupName);
  w.loadbakbutt().click(kOption);
  EXPECT_EQ(hs->messages, std::vector<std::string>{"No backup exists"});
  EXPECT_EQ(Module1::diary[2][2][0], "kept in the backup");
}

TEST_F(DiaryWindow, OptionClickOnSaveWritesTheBackupAndThenTheDiary) {
  auto& w = open();
  typeInto(w.textfield(4), "both files");
  w.savebutt().click(kOption);
  EXPECT_FALSE(Module1::dihaschanged);
  // Both files are composed from the same grid, so they agree byte for byte.
  EXPECT_EQ(readAll(diaryFile()), readAll(dir / diaryfile::kBackupName));
  EXPECT_NE(readAll(diaryFile()).find("both files"), std::string::npos);

  // The backup of the Option-click is removed first, so that one written by the plain click would
  // show.
  fs::remove(dir / diaryfile::kBackupName);
  w.savebutt().click();
  EXPECT_FALSE(fs::exists(dir / diaryfile::kBackupName));
}

TEST_F(DiaryWindow, QuittingSavesTheDiaryOnlyWhenItWasOpenedAndChanged) {
  struct Case {
    const char* what;
    std::function<void()> act;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"never opened", [] { Module1::diary[0][0][0] = "not through the window"; }, false},
      {"opened, nothing changed", [this] { open().hide(); }, false},
      {"typed", [this] { typeInto(open().textfield(1), "typed"); }, true},
      {"typed, then only a backup",
       [this] {
         auto& w = open();
         typeInto(w.textfield(1), "typed");
         w.savebakbutt().click();
       },
       true},
      {"only a wipe", [this] { open().wipedaybutt().click(kShift); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The program starts anew for every case, so a diary window opened in an earlier one does not
    // count as opened here.
    Application::instance().reset();
    Module1::diary = {};
    Module1::dihaschanged = false;
    // The entry is set before the file is composed, so grid and file agree at the start and
    // whatever the case does makes the difference.
    Module1::diary[2][2][0] = "on file";
    writeAll(diaryFile(), diaryfile::compose(Module1::diary));
    kv::kvwindow();
    c.act();
    // Read after the action and before quitting, so the comparison below shows the effect of
    // quitting alone.
    const std::string before = readAll(diaryFile());
    app().quitProgram();
    // In the cases to be saved the grid no longer matches the file, so they agree only if quitting
    // wrote it. In "never opened" they differ too, and the file must stay as it was.
    if (c.saved)
      EXPECT_EQ(readAll(diaryFile()), diaryfile::compose(Module1::diary));
    else
      EXPECT_EQ(readAll(diaryFile()), before);
  }
}

TEST_F(DiaryWindow, EveryActivationReturnsToTheStartDate) {
  auto& w = open();
  choose(w, 6, 20);
  EXPECT_EQ(w.dayTitle(), "July  21st");
  // Another window over the diary goes away: the diary comes to the front again.
  hs->onModal([](Window& shown) { shown.hide(); });
  // The handler set above hides this window as soon as it is shown; its going away is what
  // activates the diary again.
  kv::surewindow().showModal();
  EXPECT_EQ(w.dayTitle(), "March  3rd");
  // The activation also puts the cursor in the first line, whichever day was shown before.
  EXPECT_EQ(w.focus(), &w.textfield(0));
  w.exitbutt().click();
  EXPECT_FALSE(w.visible());
}

TEST_F(DiaryWindow, F3OpensTheDiaryOverTheWindowsThatKnowItButNotOverItself) {
  const std::vector<Window*> openers = {&kv::kvwindow(), &kv::prefswindow(), &kv::cuswindow()};
  for (Window* w : openers) {
    SCOPED_TRACE(w->className());
    hs->modalShown.clear();
    // F3 is read from the state of the keys while another key arrives, so it is held down around
    // an ordinary "x" and let go before the next window's turn.
    app().setKeyDown(kKeyF3, true);
    w->pressKey("x");
    app().setKeyDown(kKeyF3, false);
    EXPECT_EQ(hs->modalShown, std::vector<std::string>{"Dwindow"});
  }
  auto& d = open();
  hs->modalShown.clear();
  // None of the three keys may open a window from within the diary.
  for (int key : {kKeyF1, kKeyF2, kKeyF3}) {
    app().setKeyDown(key, true);
    d.pressKey("x");
    app().setKeyDown(key, false);
  }
  EXPECT_TRUE(hs->modalShown.empty());
}

TEST_F(DiaryWindow, PrintsTheDayChosenEvenThoughTheDialogsClosingReturnsToTheStartDate) {
  auto& w = open();
  Module1::diary[2][4][0] = "10am drums";
  Module1::diary[2][4][3] = "mix";
  // Were the day read after the dialog had closed, this entry would be printed in place of the two
  // above.
  Module1::diary[2][2][0] = "start date's entry";
  choose(w, 2, 4);
  auto print = hs->answerPrint();
  w.printbutt(0).click();
  const auto pages = printedPages(*print);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].footers, 1);
  std::vector<RecordingPage::Entry> lines;
  // Position and size pick the entries out from the heading's texts: they are drawn at 50 in 14
  // points.
  for (const auto& t : pages[0].texts)
    if (t.x == 50 && t.size == 14) lines.push_back(t);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "10am drums");
  EXPECT_EQ(lines[1].text, "mix");
  EXPECT_EQ(lines[1].y - lines[0].y, 60) << "an empty line keeps its place";
  EXPECT_GE(lines[0].y, 150);
  bool titled = false;
  for (const auto& t : pages[0].texts) titled = titled || t.text.find("March  5th") != std::string::npos;
  EXPECT_TRUE(titled);
  EXPECT_EQ(w.dayTitle(), "March  3rd") << "the dialog's closing activated the window";
}

TEST_F(DiaryWindow, APrintLeavesTheWindowShowingWhatItShowed) {
  // Built but not in front: the print dialog's closing activates no diary (as on screen, where it need
  // not), so whatever a print does to the window stays to be seen.
  auto& w = kv::Dwindow();
  Module1::diary[6][20][2] = "July's entry";
  Module1::diary[11][0][0] = "December's entry";
  choose(w, 6, 20);
  // A line other than the first takes the focus, so a print that reset it would be noticed.
  w.textfield(5).setFocus();
  struct Case {
    int button;
    bool listsDecember;
  };
  // The day print comes last: it prints the day shown, not the last one a year print went through.
  for (const Case c : std::vector<Case>{{1, false}, {2, true}, {0, false}}) {
    SCOPED_TRACE(w.printbutt(c.button).caption());
    auto print = hs->answerPrint();
    w.printbutt(c.button).click();
    const std::vector<std::string> texts = print->texts();
    auto has = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(has("July's entry"));
    // December's entry belongs to the year's print alone; the month and the day printed are
    // July's.
    EXPECT_EQ(has("December's entry"), c.listsDecember);
    EXPECT_EQ(w.dayTitle(), "July  21st");
    EXPECT_EQ(w.dayup().listCount(), 31);
    // A year print goes through the other months as well, and the line must still show July's text
    // afterwards.
    EXPECT_EQ(w.textfield(2).text(), "July's entry");
    EXPECT_EQ(w.focus(), &w.textfield(5));
  }
}

TEST_F(DiaryWindow, MonthAndYearPrintsStayBetweenHeadingAndFooterOnEveryPage) {
  auto& w = open();
  // 2026 gives February 28 days, yet the loop below fills all 31 places of the month, so entries
  // exist that must not be printed.
  Module1::yr = 2026;
  for (int d = 0; d < 31; ++d)
    for (int k = 0; k < 16; ++k) Module1::diary[1][d][k] = "feb " + std::to_string(d + 1) + "." + std::to_string(k);
  Module1::diary[11][30][15] = "last of the year";
  choose(w, 1, 0);
  auto print = hs->answerPrint();
  w.printbutt(1).click();
  auto pages = printedPages(*print);
  ASSERT_GT(pages.size(), 2u);
  std::vector<std::string> all;
  for (const PrintedPage& p : pages) {
    EXPECT_EQ(p.footers, 1);
    for (const auto& t : p.texts) {
      // 760 is the lowest a text may stand, which keeps the entries clear of the footer.
      EXPECT_LE(t.y, 760) << t.text;
      all.push_back(t.text);
    }
  }
  // The lambda holds the vector by reference, so it also answers for the year's print once the
  // texts have been replaced.
  auto has = [&](const std::string& text) { return std::find(all.begin(), all.end(), text) != all.end(); };
  EXPECT_TRUE(has("February  1st"));
  EXPECT_TRUE(has("feb 28.15"));
  EXPECT_FALSE(has("February  29th")) << "the days a month lacks are never gathered";
  EXPECT_FALSE(has("feb 29.0"));
  // Every page repeats the title in its heading.
  for (const PrintedPage& p : pages) EXPECT_TRUE(p.texts.front().text.ends_with(" - February  All entries"));

  print = hs->answerPrint();
  w.printbutt(2).click();
  pages = printedPages(*print);
  all.clear();
  for (const PrintedPage& p : pages) {
    EXPECT_EQ(p.footers, 1);
    for (const auto& t : p.texts) all.push_back(t.text);
  }
  EXPECT_TRUE(has("January  1st"));
  EXPECT_TRUE(has("December  31st"));
  // The last line of December the 31st is the very last place in the grid, so it must also be the
  // last text drawn.
  EXPECT_EQ(all.back(), "last of the year");
  for (const PrintedPage& p : pages) EXPECT_TRUE(p.texts.front().text.ends_with(" - Diary- whole year"));
  EXPECT_FALSE(Module1::dihaschanged) << "printing changes nothing of the diary";

  // A cancelled dialog prints nothing.
  hs->printRequests.clear();
  // No answer was prepared this time, which counts as cancelling: the dialog is asked for and no
  // print follows it.
  w.printbutt(1).click();
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
}

TEST_F(DiaryWindow, AYearPrintKeepsEachDayWithItsEntriesOnOnePage) {
  // Three entries on every day: whole days cannot fill a page exactly, so a page break falls where a day
  // would be split unless it is kept for the next page.
  auto& w = open();
  // The year fixes the count at the end: the grid holds 12 x 31 = 372 days, of which 2026 lacks
  // seven.
  Module1::yr = 2026;
  for (int m = 0; m < 12; ++m)
    for (int d = 0; d < 31; ++d)
      for (int k = 0; k < 3; ++k)
        Module1::diary[m][d][k] = "entry " + std::to_string(m + 1) + "/" + std::to_string(d + 1);
  choose(w, 0, 0);
  auto print = hs->answerPrint();
  w.printbutt(2).click();
  const auto pages = printedPages(*print);
  ASSERT_GT(pages.size(), 10u);
  std::string day;
  int dayPage = 0, entries = 0;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const auto& t : pages[p].texts) {
      // Texts that are not entries update the current day when they hold two spaces in a row, as
      // "March  5th" does, and the page of that line is noted with it.
      if (t.text.rfind("entry ", 0) != 0) {
        // A day's line, or the heading's texts.
        if (t.text.find("  ") != std::string::npos) day = t.text, dayPage = static_cast<int>(p);
        continue;
      }
      ++entries;
      // If a day were split, its later entries would come on a higher page than its day line.
      EXPECT_EQ(static_cast<int>(p), dayPage) << t.text << " is on a page after its day line " << day;
    }
  // 1,095 entries in all. The count shows that none was lost at a page break and that the page
  // check above really had entries to look at.
  EXPECT_EQ(entries, 3 * 365);
}

}  // namespace
}  // namespace kv::testing
