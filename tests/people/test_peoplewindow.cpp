// The people window: its form, what each activation shows, the people rows with their pickers and
// modifier clicks, the crew names with their defaults, and the erase buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/menunames.h"
#include "people/peoplewindow.h"
#include "people/popups.h"
#include "people_fixture.h"
#include "platform/menu.h"
#include "printing/cuswindow.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

using Module1::datedata;
using Module1::hourdata;
using Module1::instdata;
using Module1::playerdata;
using Module1::workers;

// Fixture for the people window alone, without a program start. It pins the current day to a fixed
// text, so that a click which enters the date can be compared exactly.
class PeopleWindowTest : public PeopleWindowsTest {
 protected:
  void SetUp() override {
    PeopleWindowsTest::SetUp();
    Module1::today = "16/12/2026";
  }

  win::peoplewindow& w() { return kv::peoplewindow(); }

  // Shows the window on song `song`, which activates it, and starts the test with the session unchanged.
  void openOn(int song) {
    // The song is set before the window is shown, because activation displays whatever song sid
    // names at that moment. Tests that open the window repeatedly hide it in between, so that
    // showing it activates it again.
    Module1::sid = song;
    w().show();
    // The flag is cleared after showing, so a true value found later comes from the test's own
    // action and not from the set-up or the activation.
    Module1::TextHasChanged = false;
  }
};

TEST_F(PeopleWindowTest, TheFormIsBuiltToItsDesign) {
  auto& p = w();
  EXPECT_EQ(p.title(), "About people");
  EXPECT_EQ(p.width(), 800);
  EXPECT_EQ(p.height(), 640);
  EXPECT_FALSE(p.resizable());
  EXPECT_EQ(p.top(), 50);
  EXPECT_FALSE(p.visible());
  for (int r : {0, 7, 19}) {
    SCOPED_TRACE(r);
    // Rows are 29 apart and 25 high, which leaves a gap of 4. Row 7 starts at 57 + 203 = 260, and
    // row 19 starts at 608 and ends at 633, just inside the height of 640.
    const int top = 57 + 29 * r;
    EXPECT_EQ(p.Playup(r).bounds(), (Rect{7, top, 22, 25}));
    EXPECT_EQ(p.playerfield(r).bounds(), (Rect{35, top, 250, 25}));
    EXPECT_EQ(p.instfield(r).bounds(), (Rect{290, top, 90, 25}));
    EXPECT_EQ(p.hoursfield(r).bounds(), (Rect{385, top, 60, 25}));
    EXPECT_EQ(p.datefield(r).bounds(), (Rect{450, top, 70, 25}));
    // The last row's player field takes 30 characters, where the other rows checked take 20.
    EXPECT_EQ(p.playerfield(r).limit(), r == 19 ? 30 : 20);
    EXPECT_EQ(p.instfield(r).limit(), 10);
    EXPECT_EQ(p.hoursfield(r).limit(), 6);
    EXPECT_EQ(p.datefield(r).limit(), 8);
  }
  EXPECT_EQ(p.prodname().bounds(), (Rect{566, 289, 200, 25}));
  EXPECT_EQ(p.Astname().bounds(), (Rect{566, 347, 200, 25}));
  EXPECT_EQ(p.ql(5).caption(), "Prod:");
  EXPECT_EQ(p.ql(7).alignment(), Align::Right);
  EXPECT_EQ(p.printbutt(1).caption(), "Print all songs");
  EXPECT_EQ(p.deletebutt(0).caption(), "Delete this one");
  EXPECT_TRUE(p.PushButton1().isDefault());
  EXPECT_TRUE(p.PushButton1().isCancel());
  EXPECT_EQ(p.PushButton1().caption(), "Exit");
  // The window has not been activated yet, so the caption is still the one from its design and no
  // song number.
  EXPECT_EQ(p.songid().caption(), "00");
}

TEST_F(PeopleWindowTest, ActivatingShowsTheCurrentSongAndLeavesTheSessionUnchanged) {
  auto& main = kv::kvwindow();
  main.songtitle(0).setText("Intro");
  main.songtitle(6).setText("Seven");
  playerdata[3][6] = "Ann";
  instdata[3][6] = "Bass";
  hourdata[3][6] = "2";
  datedata[3][6] = "1/2/03";
  workers[1][6] = "Bo";
  Module1::sid = 6;
  // The test shows the window itself and does not use openOn, which clears this flag after showing
  // and would hide an activation that wrongly marks the session.
  Module1::TextHasChanged = false;
  w().show();

  auto& p = w();
  ASSERT_EQ(p.titlepopup().listCount(), 20);
  EXPECT_EQ(p.titlepopup().list(0), "Intro");
  // A song without a title is listed as ">", so the chooser keeps twenty lines and a line's index
  // equals the song's index. Index 6 and caption "7" therefore mean the same song.
  EXPECT_EQ(p.titlepopup().list(1), ">");
  EXPECT_EQ(p.titlepopup().listIndex(), 6);
  EXPECT_EQ(p.songid().caption(), "7");
  EXPECT_EQ(p.playerfield(3).text(), "Ann");
  EXPECT_EQ(p.instfield(3).text(), "Bass");
  EXPECT_EQ(p.hoursfield(3).text(), "2");
  EXPECT_EQ(p.datefield(3).text(), "1/2/03");
  EXPECT_EQ(p.Engname().text(), "Bo");
  // Showing the song is no edit.
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_EQ(p.playerfield(0).backColor(), std::optional<Color>(kCell));
  EXPECT_EQ(p.datefield(19).textColor(), std::optional<Color>(kText));
  EXPECT_EQ(p.ql(3).textColor(), std::optional<Color>(kLabel));

  // Another song from the chooser, then leaving with Escape.
  p.titlepopup().setListIndex(0);
  // Choosing a line moves sid and redraws the fields. Song 0 has nothing in row 3 and no engineer,
  // so texts left over from song 6 would be noticed.
  EXPECT_EQ(Module1::sid, 0);
  EXPECT_EQ(p.playerfield(3).text(), "");
  EXPECT_EQ(p.Engname().text(), "");
  p.pressKey("\x1b");
  EXPECT_FALSE(p.visible());
}

TEST_F(PeopleWindowTest, TypingIntoACellStoresItAtThatRowOfTheSongShownAndMarksTheSession) {
  // Pairs a way to reach one cell of row 4 with the table that must receive its text, so that the
  // four columns go through the same steps.
  struct Case {
    const char* cell;
    std::function<EditField&(win::peoplewindow&)> field;
    Module1::Texts2<20, 20>* table;
  };
  const std::vector<Case> cases = {
      {"player", [](win::peoplewindow& p) -> EditField& { return p.playerfield(4); }, &playerdata},
      {"instrument", [](win::peoplewindow& p) -> EditField& { return p.instfield(4); }, &instdata},
      {"hours", [](win::peoplewindow& p) -> EditField& { return p.hoursfield(4); }, &hourdata},
      // A date is session data too: its edits mark the session changed like the others'.
      {"date", [](win::peoplewindow& p) -> EditField& { return p.datefield(4); }, &datedata},
  };
  openOn(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // Cleared for each column, because the mark left by the first one would otherwise let a later
    // column pass without setting it.
    Module1::TextHasChanged = false;
    EditField& f = c.field(w());
    f.setFocus();
    f.typeText("12");
    EXPECT_EQ((*c.table)[4][2], "12");
    // The same row of the next song must stay empty, which shows that the edit went to the song
    // shown and not to several.
    EXPECT_EQ((*c.table)[4][3], "");
    EXPECT_TRUE(Module1::TextHasChanged);
  }
}

TEST_F(PeopleWindowTest, APickerFillsItsRowsPlayerAndInstrumentEveryTimeAPersonChooses) {
  playerbase::replaceTable({player("Ann", "Bass"), player("Bo", ""), player("Cy", "Drums")});
  // popups() runs after the table has been replaced, so that the pickers offer the three new
  // entries. Nothing is chosen then, which the index -1 confirms.
  popups();
  openOn(0);
  auto& p = w();
  ASSERT_EQ(p.Playup(5).listCount(), 3);
  EXPECT_EQ(p.Playup(5).list(2), "Cy...Drums");
  EXPECT_EQ(p.Playup(5).listIndex(), -1);

  // The hours are written straight into the table, so display() is called to bring them into the
  // fields before the choice. The choice must leave them alone, as it fills only player and
  // instrument.
  hourdata[5][0] = "3";
  p.display();
  p.Playup(5).setListIndex(2);
  EXPECT_EQ(playerdata[5][0], "Cy");
  EXPECT_EQ(instdata[5][0], "Drums");
  EXPECT_EQ(hourdata[5][0], "3");
  EXPECT_EQ(p.instfield(5).text(), "Drums");
  EXPECT_TRUE(Module1::TextHasChanged);

  // An entry without an instrument empties the instrument cell.
  p.Playup(5).setListIndex(1);
  EXPECT_EQ(playerdata[5][0], "Bo");
  EXPECT_EQ(instdata[5][0], "");

  // The same player again, for another song and after the row was emptied: it is entered again.
  p.titlepopup().setListIndex(4);
  // Entry 1 was also the last choice made in this picker. If the picker acted only on a different
  // index, the row of the new song would stay empty.
  p.Playup(5).setListIndex(1);
  EXPECT_EQ(playerdata[5][4], "Bo");
  // The answer is prepared before the click, because the Shift click on a player asks its question
  // at once.
  answerSure(*hs, true);
  p.playerfield(5).click(kShift);
  ASSERT_EQ(playerdata[5][4], "");
  p.Playup(5).setListIndex(1);
  EXPECT_EQ(playerdata[5][4], "Bo");
}

TEST_F(PeopleWindowTest, RefillingThePickersChoosesNothingAndChangesNoCell) {
  // The name is not in the new player base, so an accidental choice during the refill would
  // overwrite it visibly.
  playerdata[0][0] = "Kept";
  openOn(0);
  playerbase::replaceTable({player("Ann", "Bass"), player("Bo")});
  popups();
  for (int r = 0; r < 20; ++r) {
    EXPECT_EQ(w().Playup(r).listCount(), 2);
    EXPECT_EQ(w().Playup(r).listIndex(), -1);
  }
  EXPECT_EQ(w().playerfield(0).text(), "Kept");
  EXPECT_EQ(playerdata[0][0], "Kept");
  EXPECT_FALSE(Module1::TextHasChanged);
}

// Three songs with something in row 2: songs 0 and 1 with Ann on bass, song 2 with Bo; the others empty.
void fillRowTwo() {
  // The hours are alike in the three filled songs, but the dates and players agree only in songs 0
  // and 1. Wiping equal hours must therefore reach song 2, while wiping equal dates or players
  // must spare it.
  for (int s : {0, 1}) {
    playerdata[2][s] = "Ann";
    instdata[2][s] = "Bass";
    hourdata[2][s] = "3";
    datedata[2][s] = "1/1/03";
  }
  playerdata[2][2] = "Bo";
  instdata[2][2] = "Keys";
  hourdata[2][2] = "3";
  datedata[2][2] = "2/2/03";
}

// Joins the four cells of row 2 with bars, so that an empty cell keeps its place. "Ann||3|1/1/03"
// lacks only the instrument, and "|||" is an empty row.
std::string rowOf(int s) {
  return playerdata[2][s] + "|" + instdata[2][s] + "|" + hourdata[2][s] + "|" + datedata[2][s];
}

// Each case starts from the same filled rows with song 0 shown, makes one click in row 2, and
// compares that row in four songs. Song 3 starts empty, so it reveals copies.
TEST_F(PeopleWindowTest, ModifierClicksClearCopyAndWipeCellsAcrossTheSongs) {
  struct Case {
    const char* what;
    std::function<EditField&(win::peoplewindow&)> cell;
    int modifiers;
    int answer;                     // -1 asks nothing, 0 Nope, 1 Yep
    std::vector<std::string> rows;  // row 2 of songs 0, 1, 2, 3 afterwards
  };
  auto player = [](win::peoplewindow& p) -> EditField& { return p.playerfield(2); };
  auto inst = [](win::peoplewindow& p) -> EditField& { return p.instfield(2); };
  auto hours = [](win::peoplewindow& p) -> EditField& { return p.hoursfield(2); };
  auto date = [](win::peoplewindow& p) -> EditField& { return p.datefield(2); };
  const std::string ann = "Ann|Bass|3|1/1/03", bo = "Bo|Keys|3|2/2/03", none = "|||";
  // Option on a player copies the complete row, so song 3 becomes "Ann|Bass|3|1/1/03", while song
  // 2 keeps Bo because its player is not empty. Option on an instrument copies that cell alone and
  // gives "|Bass||". Command wipes by equal content: for a player the complete row goes in songs 0
  // and 1, for hours only the cell, but in songs 0, 1 and 2. With several modifiers on a date,
  // Shift wins over Command and Option wins over Command.
  const std::vector<Case> cases = {
      {"plain click on a player", player, 0, -1, {ann, ann, bo, none}},
      {"Shift on a player, Yep", player, kShift, 1, {none, ann, bo, none}},
      {"Shift on a player, Nope", player, kShift, 0, {ann, ann, bo, none}},
      {"Option on a player copies the row where the player is empty", player, kOption, -1, {ann, ann, bo, ann}},
      {"Command on a player, Yep", player, kCommand, 1, {none, none, bo, none}},
      {"Command on a player, Nope", player, kCommand, 0, {ann, ann, bo, none}},
      {"Command and Option on a player, Yep: the copies go too", player, kCommand | kOption, 1, {none, none, bo, none}},
      {"Shift on an instrument", inst, kShift, -1, {"Ann||3|1/1/03", ann, bo, none}},
      {"Option on an instrument", inst, kOption, -1, {ann, ann, bo, "|Bass||"}},
      {"Command on an instrument, Yep", inst, kCommand, 1, {"Ann||3|1/1/03", "Ann||3|1/1/03", bo, none}},
      {"Command on hours, Yep: equal hours go in every song",
       hours,
       kCommand,
       1,
       {"Ann|Bass||1/1/03", "Ann|Bass||1/1/03", "Bo|Keys||2/2/03", none}},
      {"Command on hours, Nope", hours, kCommand, 0, {ann, ann, bo, none}},
      {"plain click on a date enters the day of the start", date, 0, -1, {"Ann|Bass|3|16/12/2026", ann, bo, none}},
      {"Shift on a date", date, kShift, -1, {"Ann|Bass|3|", ann, bo, none}},
      {"Command on a date wipes equal dates without asking",
       date,
       kCommand,
       -1,
       {"Ann|Bass|3|", "Ann|Bass|3|", bo, none}},
      {"Shift and Command on a date only empties it", date, kShift | kCommand, -1, {"Ann|Bass|3|", ann, bo, none}},
      {"Option and Command on a date only copies it", date, kOption | kCommand, -1, {ann, ann, bo, "|||1/1/03"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset removes what the previous case left in the tables. The day is set again after it,
    // because the plain click on a date depends on that value.
    Module1::reset();
    Module1::today = "16/12/2026";
    fillRowTwo();
    openOn(0);
    // Cleared after opening, so that the count below covers only what the click itself shows: one
    // window where a question is expected, otherwise none.
    hs->modalShown.clear();
    // An answer is prepared only for cases that ask, so none is left waiting for the next case.
    if (c.answer >= 0) answerSure(*hs, c.answer == 1);
    c.cell(w()).click(c.modifiers);
    EXPECT_EQ(hs->modalShown.size(), c.answer >= 0 ? 1u : 0u);
    EXPECT_EQ((std::vector<std::string>{rowOf(0), rowOf(1), rowOf(2), rowOf(3)}), c.rows);
    EXPECT_EQ(rowOf(0), w().playerfield(2).text() + "|" + w().instfield(2).text() + "|" + w().hoursfield(2).text() +
                            "|" + w().datefield(2).text())
        << "the window shows the song as it is";
    // This holds for all cases, including the plain click on a player and the questions answered
    // Nope, where no cell changes. A click marks the session whatever it does.
    EXPECT_TRUE(Module1::TextHasChanged);
    // Whatever the click did, one of the four cells of the row must have the focus afterwards, so
    // that typing can go on there.
    EXPECT_TRUE(w().playerfield(2).hasFocus() || w().instfield(2).hasFocus() || w().hoursfield(2).hasFocus() ||
                w().datefield(2).hasFocus());
    // Hidden so that the next openOn activates the window again and shows the freshly filled
    // tables.
    w().hide();
  }
}

TEST_F(PeopleWindowTest, CrewNamesAreTypedCopiedWipedAndTakeTheirDefaults) {
  // The first index of workers is the role: 0 is the producer, 1 the engineer and 2 the assistant.
  // Song 5 gets "?", which counts as a name and so must not be filled by a copy.
  workers[0][0] = "Ann";
  workers[0][3] = "Bob";
  workers[0][5] = "?";
  openOn(0);
  auto& p = w();
  EXPECT_EQ(p.prodname().text(), "Ann");

  // Option copies the producer into every song without one; "?" and Bob stay.
  p.prodname().click(kOption);
  for (int s : {1, 2, 4, 19}) EXPECT_EQ(workers[0][s], "Ann") << s;
  EXPECT_EQ(workers[0][3], "Bob");
  EXPECT_EQ(workers[0][5], "?");

  // Command, answered Nope, changes nothing but marks the session; Yep empties every equal name.
  Module1::TextHasChanged = false;
  answerSure(*hs, false);
  p.prodname().click(kCommand);
  EXPECT_EQ(workers[0][1], "Ann");
  EXPECT_TRUE(Module1::TextHasChanged);
  // Song 7 held a copied "Ann" and now differs in case only. It is emptied together with songs 0
  // and 1 below, so names are compared without regard to case.
  workers[0][7] = "ANN";
  answerSure(*hs, true);
  p.prodname().click(kCommand);
  for (int s : {0, 1, 7}) EXPECT_EQ(workers[0][s], "") << s;
  EXPECT_EQ(workers[0][3], "Bob");
  EXPECT_EQ(p.prodname().text(), "");

  // Typing into the engineer's field stores it at the song shown only.
  p.titlepopup().setListIndex(3);
  p.Engname().setFocus();
  p.Engname().typeText("Cy");
  EXPECT_EQ(workers[1][3], "Cy");
  EXPECT_EQ(workers[1][2], "");

  // Shift empties the assistant of the song shown only.
  workers[2][3] = workers[2][4] = "Di";
  // The names went straight into the table, so the window is redrawn before the click. Both songs
  // hold the same name, which shows that Shift does not spread as Command does.
  p.display();
  p.Astname().click(kShift);
  EXPECT_EQ(workers[2][3], "");
  EXPECT_EQ(workers[2][4], "Di");
}

TEST_F(PeopleWindowTest, CrewLabelsExchangeNamesWithTheDefaultsAndActivationFillsEmptyNames) {
  // Cleared first so that the check further down means something: exchanging names through the
  // labels must not mark the preferences as changed.
  Module1::prefshavechanged = false;
  workers[1][0] = "Ed";
  openOn(0);
  auto& p = w();
  // A click on "Eng:" makes the song's engineer the default; on "Prod:" with no producer it empties that.
  kv::cuswindow().crewfield(0).setText("Old");
  // Labels 5, 6 and 7 belong to crew fields 0, 1 and 2 of the other window. Song 0 has engineer
  // "Ed" and no producer, so the second default goes from "Old" to empty.
  p.ql(6).click();
  p.ql(5).click();
  EXPECT_EQ(kv::cuswindow().crewfield(1).text(), "Ed");
  EXPECT_EQ(kv::cuswindow().crewfield(0).text(), "");
  // Option takes the default, replacing the name the song had.
  kv::cuswindow().crewfield(2).setText("Flo");
  workers[2][0] = "Gus";
  p.ql(7).click(kOption);
  EXPECT_EQ(workers[2][0], "Flo");
  EXPECT_EQ(p.Astname().text(), "Flo");
  EXPECT_FALSE(Module1::prefshavechanged);

  // The next activation on song 9 gives its empty crew names their defaults; a named role keeps its name.
  kv::cuswindow().crewfield(0).setText("Pat");
  workers[2][9] = "Kim";
  // The window must be hidden first, because the defaults are filled in on activation and a window
  // still showing would not be activated again.
  p.hide();
  openOn(9);
  EXPECT_EQ(workers[0][9], "Pat");
  // This default was not typed in: it is the "Ed" that the click on the label took from song 0.
  EXPECT_EQ(workers[1][9], "Ed");
  EXPECT_EQ(workers[2][9], "Kim");
  EXPECT_EQ(p.prodname().text(), "Pat");
  // Song 8 was not the one activated, so its empty producer stays empty. Defaults go only into the
  // song being shown.
  EXPECT_EQ(workers[0][8], "");
}

TEST_F(PeopleWindowTest, TheEraseButtonsEmptyOneSongOrAllAfterYep) {
  // Uses the first row of one table, the last row of another and the last crew role, so that an
  // erase which stops short at either end is caught.
  auto fill = [] {
    for (int s = 0; s < 20; ++s) {
      playerdata[0][s] = datedata[19][s] = "x";
      workers[2][s] = "y";
    }
  };
  struct Case {
    int button;
    bool yes;
    std::vector<int> emptied;
  };
  // Button 0 erases the song shown, which is 4, and button 1 erases all songs. Songs 0, 4 and 19
  // are sampled, so the second case expects all three emptied, and Nope expects none.
  for (const Case& c : std::vector<Case>{{0, true, {4}}, {0, false, {}}, {1, true, {0, 4, 19}}, {1, false, {}}}) {
    SCOPED_TRACE(std::to_string(c.button) + (c.yes ? " Yep" : " Nope"));
    // Filled again for each case, since an erase answered Yep has emptied cells that the next case
    // needs.
    fill();
    openOn(4);
    answerSure(*hs, c.yes);
    w().deletebutt(c.button).push();
    for (int s : {0, 4, 19}) {
      const bool gone = std::find(c.emptied.begin(), c.emptied.end(), s) != c.emptied.end();
      EXPECT_EQ(playerdata[0][s], gone ? "" : "x") << s;
      EXPECT_EQ(datedata[19][s], gone ? "" : "x") << s;
      EXPECT_EQ(workers[2][s], gone ? "" : "y") << s;
    }
    // The field is compared with the table, so the window must have been redrawn after an erase
    // and left as it was after Nope.
    EXPECT_EQ(w().playerfield(0).text(), playerdata[0][4]);
    w().hide();
  }
}

TEST_F(PeopleWindowTest, PrintThisSongPrintsTheSongShownWithoutAQuestion) {
  playerdata[0][7] = "Kim";
  openOn(7);
  hs->modalShown.clear();
  // The printer dialog's answer is prepared before the button is pushed. The page returned here is
  // filled by the printing and read afterwards.
  auto page = hs->answerPrint();
  w().printbutt(0).push();
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
  EXPECT_TRUE(hs->modalShown.empty());
  // Song 8 has no title and prints all the same, on one page.
  EXPECT_NE(page->find("People on song:    "), nullptr);
  EXPECT_NE(page->find("Kim"), nullptr);
  EXPECT_EQ(page->page, 1);
  EXPECT_TRUE(std::any_of(page->entries.begin(), page->entries.end(),
                          [](const auto& e) { return e.text.find("People List") != std::string::npos; }));
}

TEST_F(PeopleWindowTest, PrintAllSongsGivesEveryTitledSongAPageAndKeepsTheSongShown) {
  // Songs 0, 1 and 4 get the titles "Song 1", "Song 2" and "Song 5". Song 7, the one shown, stays
  // untitled and so gets no page, which gives three pages in all.
  for (int s : {0, 1, 4}) kv::kvwindow().songtitle(s).setText("Song " + std::to_string(s + 1));
  playerdata[0][1] = "Lee";
  openOn(7);
  answerSure(*hs, true);
  auto page = hs->answerPrint();
  w().printbutt(1).push();
  EXPECT_EQ(kv::surewindow().StaticText1().caption(), "Print the names in all songs?");
  EXPECT_EQ(page->page, 3);
  for (int p : {1, 2, 3}) {
    // The index picks the digit in the title expected on page p. Page 3 takes the third character,
    // "5", and so expects "Song 5", the untitled songs between having been passed over.
    const std::string title = "People on song:    Song " + std::string(1, "125"[p - 1]);
    const auto t = page->texts(p);
    EXPECT_NE(std::find(t.begin(), t.end(), title), t.end()) << title;
  }
  EXPECT_EQ(page->find("Lee")->page, 2);
  // The window goes on with the song it showed.
  EXPECT_EQ(Module1::sid, 7);
  // Typing after the printing shows that edits still go to song 7. Song 4, the last one printed,
  // must not receive the text.
  w().playerfield(0).setFocus();
  w().playerfield(0).typeText("Ann");
  EXPECT_EQ(playerdata[0][7], "Ann");
  EXPECT_EQ(playerdata[0][4], "");
}

TEST_F(PeopleWindowTest, ACancelledPrinterDialogSaysSoOnceAndNopePrintsNothing) {
  // Two titled songs would give two pages, so a message repeated for each page would be noticed.
  // No printer answer is prepared in this test, which makes the dialog count as cancelled.
  for (int s : {2, 3}) kv::kvwindow().songtitle(s).setText("Song");
  openOn(5);
  for (int button : {0, 1}) {
    SCOPED_TRACE(button);
    hs->messages.clear();
    answerSure(*hs, true);
    w().printbutt(button).push();
    EXPECT_EQ(hs->messages, std::vector<std::string>{"Sorry, can't find the printer!"});
    EXPECT_EQ(Module1::sid, 5);
    // Button 0 asks no question and leaves its prepared answer unused. It is dropped here, so that
    // it cannot answer a question in a later step.
    hs->modalResponders.clear();
  }
  // The cancelled attempts may have left requests in this list. It is emptied so that the last
  // check concerns only the push answered Nope.
  hs->printRequests.clear();
  answerSure(*hs, false);
  w().printbutt(1).push();
  EXPECT_TRUE(hs->printRequests.empty());
}

TEST_F(PeopleWindowTest, ItOffersSaveAndQuitWhateverTheSessionSays) {
  openOn(0);
  Module1::TextHasChanged = false;
  // The items are brought up to date with the people window open and the session unchanged, so
  // Save and Quit cannot owe their enabled state to a pending edit.
  app().enableMenuItems();
  EXPECT_TRUE(app().menuItem(kv::menu::FileSave)->enabled());
  EXPECT_TRUE(app().menuItem(kv::menu::FileQuit)->enabled());
}

}  // namespace
}  // namespace kv::testing
