// The player base window: its form, browsing, the fields' edits with the change flag, New guy / Enter, Delete,
// Save, dropped files, the refills of the pick lists and the function keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people/popups.h"
#include "people_fixture.h"
#include "platform/graphics.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

using Module1::current;
using Module1::peoplebase;
using Module1::playerbasehaschanged;
using Module1::records;

class PbWindowTest : public PeopleWindowsTest {
 protected:
  // Asks for the window at each use, so the tests hold no pointer to it from one test to the next.
  win::Pbwindow& w() { return kv::Pbwindow(); }

  // The player base holds `table`, its lists are filled as at start, and the window is shown on `entry`
  // with the flag clear.
  void openWith(std::vector<Entry> table, int entry = 0) {
    // The order matters: popups() fills the lists from the table, and show() displays the entry
    // that current names. The flag is cleared last, so that nothing done while opening counts as
    // an edit.
    playerbase::replaceTable(std::move(table));
    popups();
    current = entry;
    w().show();
    playerbasehaschanged = false;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Entry& e : peoplebase) out.push_back(e[0]);
    return out;
  }

  // What the fields show, in column order.
  Entry shown() {
    // The columns are name, address, instrument, phone and e-mail, so the result can be compared
    // directly with a table entry.
    Entry e;
    for (int i = 0; i < 5; ++i) e[static_cast<std::size_t>(i)] = w().pbField(i).text();
    return e;
  }

  std::vector<std::string> nameupRows() {
    std::vector<std::string> out;
    for (int r = 0; r < w().nameup().listCount(); ++r) out.push_back(w().nameup().list(r));
    return out;
  }

  fs::path textFile(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    writeAll(p, text);
    return p;
  }
};

// Already in name order, so a sort leaves these five where they are. Ed has no instrument, which
// covers the row text that ends in bare dots.
std::vector<Entry> five() {
  return {player("Ann", "Bass"), player("Bo", "Drums"), player("Cy", "Keys"), player("Di", "Sax"), player("Ed")};
}

TEST_F(PbWindowTest, TheFormIsBuiltToItsDesign) {
  auto& p = w();
  EXPECT_EQ(p.title(), "PlayerBase");
  EXPECT_EQ(p.width(), 583);
  EXPECT_EQ(p.height(), 447);
  EXPECT_FALSE(p.resizable());
  EXPECT_FALSE(p.visible());
  EXPECT_EQ(p.ql(4).caption(), "PlayerBase");
  EXPECT_EQ(p.ql(4).font().size, 24);
  EXPECT_EQ(p.ql(0).caption(), "Address: 4 lines only please...");
  EXPECT_EQ(p.pbField(0).bounds(), (Rect{20, 55, 300, 25}));
  EXPECT_EQ(p.pbField(1).bounds(), (Rect{20, 104, 300, 85}));
  EXPECT_EQ(p.pbField(4).bounds(), (Rect{20, 310, 300, 25}));
  EXPECT_TRUE(p.pbField(1).multiline());
  // The address takes up to 249 characters; the name's limit of 0 stands for no limit, as names
  // are typed into that field.
  EXPECT_EQ(p.pbField(1).limit(), 249);
  EXPECT_FALSE(p.pbField(0).multiline());
  EXPECT_EQ(p.pbField(0).limit(), 0);
  EXPECT_EQ(p.newguy().caption(), "New guy");
  // Default and cancel together let Return and Escape both leave the window.
  EXPECT_TRUE(p.Done().isDefault());
  EXPECT_TRUE(p.Done().isCancel());
  EXPECT_EQ(p.Done().caption(), "Exit");
  EXPECT_EQ(p.printbutt(2).caption(), "Print 1");
  EXPECT_EQ(p.printbutt(3).bounds(), (Rect{413, 406, 69, 25}));
  EXPECT_EQ(p.nameup().bounds(), (Rect{332, 55, 231, 339}));
}

TEST_F(PbWindowTest, ShowingWrapsTheEntryIntoRangeAndTakesTheColours) {
  struct Case {
    int current, shown;
  };
  // An index out of range goes to the nearer turn of the list, not to a remainder: 7 with five
  // entries gives 0, where 7 % 5 would give 2, and -1 gives the last, 4.
  for (const Case c : {Case{1, 1}, Case{7, 0}, Case{-1, 4}}) {
    SCOPED_TRACE(c.current);
    // Hidden first, so that the show() in openWith() is a real showing on each pass and the entry
    // is brought into range again.
    w().hide();
    openWith(five(), c.current);
    EXPECT_EQ(current, c.shown);
    EXPECT_EQ(shown(), five()[static_cast<std::size_t>(c.shown)]);
    EXPECT_EQ(w().nameup().listIndex(), c.shown);
    EXPECT_FALSE(playerbasehaschanged);
  }
  EXPECT_EQ(w().pbField(3).backColor(), std::optional<Color>(kCell));
  EXPECT_EQ(w().pbField(3).textColor(), std::optional<Color>(kText));
  EXPECT_EQ(w().ql(5).textColor(), std::optional<Color>(kLabel));
}

TEST_F(PbWindowTest, ChoosingARowShowsItsEntryAndChangesNothing) {
  openWith(five());
  // A row reads as index, space, name, three dots and instrument.
  ASSERT_EQ(nameupRows(),
            (std::vector<std::string>{"0 Ann...Bass", "1 Bo...Drums", "2 Cy...Keys", "3 Di...Sax", "4 Ed..."}));
  w().nameup().clickCell(3, 0);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(shown(), five()[3]);
  EXPECT_EQ(peoplebase, five());
  EXPECT_FALSE(playerbasehaschanged);

  // The row of the entry shown acts again once another entry was shown meanwhile.
  w().newguy().push();
  w().nameup().clickCell(3, 0);
  EXPECT_EQ(shown(), five()[3]);
}

TEST_F(PbWindowTest, EveryEditOfAFieldIsStoredAndSetsTheFlag) {
  openWith(five(), 1);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Cleared on each pass, so the flag has to come from this field's edit and not from the one
    // before.
    playerbasehaschanged = false;
    w().pbField(i).setFocus();
    w().pbField(i).typeText("x");
    EXPECT_EQ(peoplebase[1][static_cast<std::size_t>(i)], w().pbField(i).text());
    EXPECT_TRUE(playerbasehaschanged);
  }
  // A paste reaches the table and the flag as typing does.
  playerbasehaschanged = false;
  // Replaces the whole text, as the next check shows, where typeText() enters characters into what
  // is there.
  w().pbField(3).editedByPerson("0113 555");
  EXPECT_EQ(peoplebase[1][3], "0113 555");
  EXPECT_TRUE(playerbasehaschanged);
  EXPECT_EQ(peoplebase[0], five()[0]);
}

TEST_F(PbWindowTest, LeavingAFieldTitleCasesItAndAnEditedNameOrInstrumentRefillsThePickLists) {
  openWith(five(), 1);
  auto& p = w();
  p.pbField(0).setFocus();
  p.pbField(0).editedByPerson("bo lee");
  // Moving the focus away is what triggers the title case and the refill; the edit alone stores
  // the text as typed.
  p.pbField(4).setFocus();
  EXPECT_EQ(peoplebase[1][0], "Bo Lee");
  EXPECT_EQ(p.nameup().list(1), "1 Bo Lee...Drums");
  // The pickers on the people window show the same entry without the leading index. All twenty are
  // filled alike, so picker 7 and, further down, picker 0 serve as samples.
  EXPECT_EQ(kv::peoplewindow().Playup(7).list(1), "Bo Lee...Drums");

  p.pbField(4).editedByPerson("Bo@Example.ORG");
  p.pbField(2).setFocus();
  // The e-mail column is exempt from title case and keeps its letters as entered.
  EXPECT_EQ(peoplebase[1][4], "Bo@Example.ORG");

  p.pbField(2).editedByPerson("double bass");
  p.pbField(3).setFocus();
  EXPECT_EQ(peoplebase[1][2], "Double Bass");
  EXPECT_EQ(kv::peoplewindow().Playup(0).list(1), "Bo Lee...Double Bass");
  // The lists still mark the entry shown after the refill.
  EXPECT_EQ(p.nameup().listIndex(), 1);
}

TEST_F(PbWindowTest, NamesEditedWithoutLeavingTheFieldReachTheListsWhenTheWindowGoesAway) {
  openWith(five(), 2);
  auto& p = w();
  p.pbField(0).setFocus();
  p.pbField(0).editedByPerson("Cyd");
  // Over this window a picker may be used: it shows the name as it is now.
  app().setKeyDown(kKeyF5, true);
  // The handler must hide the people window, since it is shown modally and the key press below
  // returns only after that.
  hs->onModal([](Window& people) {
    EXPECT_EQ(kv::peoplewindow().Playup(0).list(2), "Cyd...Keys");
    people.hide();
  });
  // The function key is first marked as held, then any key press makes the window look at it. The
  // letter itself is just the trigger.
  p.pressKey("a");
  app().setKeyDown(kKeyF5, false);

  // The focus never leaves the name here, so the refill has to come from the window going away.
  p.pbField(0).editedByPerson("Cyril");
  p.Done().push();
  EXPECT_FALSE(p.visible());
  EXPECT_EQ(kv::peoplewindow().Playup(0).list(2), "Cyril...Keys");
}

TEST_F(PbWindowTest, EnterSortsAndShowsTheNewEntryWhereTheSortPutIt) {
  openWith({player("Bo", "Drums"), player("Di", "Sax")});
  auto& p = w();
  // The first push appends a blank entry at index 2 and turns the button into "Enter"; the table
  // is not sorted yet.
  p.newguy().push();
  EXPECT_EQ(p.newguy().caption(), "Enter");
  EXPECT_EQ(records, 2);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(shown(), Entry{});
  EXPECT_EQ(p.focus(), &p.pbField(0));
  EXPECT_TRUE(playerbasehaschanged);
  // Not in the lists until they are refilled.
  EXPECT_EQ(p.nameup().listCount(), 2);

  p.pbField(0).typeText("Cy");
  // The second push sorts. "Cy" moves from index 2 to 1 between Bo and Di, and current must follow
  // it there, or further typing would overwrite Di.
  p.newguy().push();
  EXPECT_EQ(p.newguy().caption(), "New guy");
  EXPECT_EQ(names(), (std::vector<std::string>{"Bo", "Cy", "Di"}));
  EXPECT_EQ(current, 1);
  EXPECT_EQ(p.pbField(0).text(), "Cy");
  EXPECT_EQ(p.focus(), &p.pbField(0));
  EXPECT_EQ(nameupRows(), (std::vector<std::string>{"0 Bo...Drums", "1 Cy...", "2 Di...Sax"}));
  EXPECT_EQ(kv::peoplewindow().Playup(19).list(2), "Di...Sax");

  // Going on typing completes the new player, not another one.
  p.pbField(2).setFocus();
  // The field edit goes to peoplebase[current], so this fails if current still pointed at the old
  // place.
  p.pbField(2).typeText("Flute");
  EXPECT_EQ(peoplebase[1], player("Cy", "Flute"));
  EXPECT_EQ(peoplebase[2], player("Di", "Sax"));
}

TEST_F(PbWindowTest, AnOptionClickOnNewGuySortsAndSetsTheFlagOnlyWhenTheOrderChanges) {
  openWith({player("Cy"), player("Ann"), player("Bo")}, 0);
  auto& p = w();
  // With the option key the button sorts at once and adds no entry, so its caption stays "New
  // guy".
  p.newguy().click(kOption);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
  EXPECT_EQ(p.newguy().caption(), "New guy");
  EXPECT_TRUE(playerbasehaschanged);
  // Cy moved from index 0 to 2, yet the fields go on showing the same person.
  EXPECT_EQ(p.pbField(0).text(), "Cy");
  EXPECT_EQ(nameupRows(), (std::vector<std::string>{"0 Ann...", "1 Bo...", "2 Cy..."}));

  // The table is in order now, so a second sort moves nothing and must leave the flag clear.
  playerbasehaschanged = false;
  p.newguy().click(kOption);
  EXPECT_FALSE(playerbasehaschanged);
}

TEST_F(PbWindowTest, DeletingAnEntryRefillsTheListsAndSetsTheFlag) {
  openWith(five(), 2);
  // The answer is arranged before the push, because the confirmation is modal and is answered
  // during it.
  answerSure(*hs, true);
  w().deleteButton().push();
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo", "Di", "Ed"}));
  EXPECT_EQ(records, 3);
  // After a deletion the last entry is shown, not the one that moved into the gap: index 2 now
  // holds Di, but current is 3, Ed.
  EXPECT_EQ(current, 3);
  EXPECT_EQ(shown(), player("Ed"));
  EXPECT_TRUE(playerbasehaschanged);
  EXPECT_EQ(nameupRows(), (std::vector<std::string>{"0 Ann...Bass", "1 Bo...Drums", "2 Di...Sax", "3 Ed..."}));
  EXPECT_EQ(kv::peoplewindow().Playup(3).listCount(), 4);
}

TEST_F(PbWindowTest, DeletingTheOnlyEntryEmptiesItAndItsRow) {
  openWith({{"Ann", "1 Road", "Bass", "555", "a@b.c"}});
  answerSure(*hs, true);
  w().deleteButton().push();
  // The table never becomes empty. Deleting the sole entry blanks it, so records stays 0 and the
  // lists keep one row.
  EXPECT_EQ(peoplebase, std::vector<Entry>(1));
  EXPECT_EQ(records, 0);
  EXPECT_EQ(shown(), Entry{});
  EXPECT_TRUE(playerbasehaschanged);
  EXPECT_EQ(nameupRows(), std::vector<std::string>{"0 ..."});
  EXPECT_EQ(kv::peoplewindow().Playup(0).list(0), "...");
}

TEST_F(PbWindowTest, NopeOrAnOptionClickOnDeleteChangesNothing) {
  // A backup with other entries is there: it is not read.
  writeAll(backupFile(), playerbase::compose({player("Old")}));
  openWith(five(), 2);
  // The two pushes add a blank entry and sort it in, so the table differs from both five() and the
  // backup. A reload from either would show up in the comparisons below.
  w().newguy().push();
  w().newguy().push();
  playerbasehaschanged = false;
  const auto before = peoplebase;
  const auto rows = nameupRows();

  answerSure(*hs, false);
  w().deleteButton().push();
  EXPECT_EQ(peoplebase, before);
  EXPECT_FALSE(playerbasehaschanged);
  EXPECT_EQ(nameupRows(), rows);
  EXPECT_TRUE(hs->messages.empty());

  // Escape answers Nope too.
  hs->onModal([](Window& sure) { sure.pressKey("\x1b"); });
  w().deleteButton().push();
  EXPECT_EQ(peoplebase, before);

  // The count of dialogs shown is compared, to prove that an option click does not even ask.
  const auto asked = hs->modalShown.size();
  w().deleteButton().click(kOption);
  EXPECT_EQ(hs->modalShown.size(), asked);
  EXPECT_EQ(peoplebase, before);
}

TEST_F(PbWindowTest, SaveWritesThePlayerBaseAndAnOptionClickOnlyTheBackup) {
  openWith(five());
  w().pbField(3).typeText("9");
  w().save().click(kOption);
  // The backup is a copy on the side: it neither creates the main file nor clears the flag, so the
  // changes still count as unsaved.
  EXPECT_TRUE(fs::exists(backupFile()));
  EXPECT_FALSE(fs::exists(pbFile()));
  EXPECT_TRUE(playerbasehaschanged);

  w().save().push();
  EXPECT_EQ(playerbase::parse(readAll(pbFile())), peoplebase);
  EXPECT_FALSE(playerbasehaschanged);
}

TEST_F(PbWindowTest, AFailedSaveKeepsTheFlagAndSaysSo) {
  openWith(five());
  w().pbField(3).typeText("9");
  // Without an application folder there is nowhere to write, which makes both kinds of save fail.
  hs->appDir.clear();
  w().save().push();
  EXPECT_TRUE(playerbasehaschanged);
  w().save().click(kOption);
  EXPECT_TRUE(playerbasehaschanged);
  EXPECT_EQ(hs->messages,
            (std::vector<std::string>{"PlayerBase data NOT saved... beats me!", "Backup not saved... beats me!"}));
  // One beep for each failure, the main file's and the backup's.
  EXPECT_EQ(hs->beeps, 2);
}

TEST_F(PbWindowTest, DroppedTextFilesAreAppendedToTheField) {
  openWith(five(), 1);
  auto& p = w();
  p.pbField(1).setText("Flat 2");
  playerbasehaschanged = false;
  p.pbField(1).dropFile(textFile("one.txt", "1 High St\nLeeds"));
  p.pbField(1).dropFile(textFile("two.txt", "LS1"));
  // The text joins straight on to what is there, which gives "Flat 21 High St". Line feeds become
  // carriage returns, and two more follow each file, so the second file starts after a blank line.
  EXPECT_EQ(peoplebase[1][1], "Flat 21 High St\rLeeds\r\rLS1\r\r");
  EXPECT_TRUE(playerbasehaschanged);

  // A single-line field takes the text without its line breaks.
  p.pbField(0).dropFile(textFile("name.txt", "Bo\nLee"));
  EXPECT_EQ(peoplebase[1][0].find('\r'), std::string::npos);
  EXPECT_EQ(peoplebase[1][0].rfind("Bo", 0), 0u);

  // What is not a text file is refused with a beep and a word.
  const std::string address = peoplebase[1][1];
  // The length is given because the text begins with a zero byte; built from the bare literal, the
  // string would be empty and the file would hold nothing to refuse.
  p.pbField(1).dropFile(textFile("binary.dat", std::string("\x00\x01\x02", 3)));
  EXPECT_EQ(peoplebase[1][1], address);
  EXPECT_EQ(hs->beeps, 1);
  EXPECT_EQ(hs->messages.size(), 1u);
}

TEST_F(PbWindowTest, PrintOnePrintsTheEntryShownAndPrintAllEveryEntry) {
  openWith(five(), 3);
  // The print has to be answered before the push. The result then gives access to what was
  // printed, and find() yields null for text that is not on the page.
  const auto one = hs->answerPrint();
  w().printbutt(2).push();
  EXPECT_NE(one->find("Di"), nullptr);
  EXPECT_EQ(one->find("Cy"), nullptr);
  const auto all = hs->answerPrint();
  w().printbutt(3).push();
  for (const char* name : {"Ann", "Cy", "Ed"}) EXPECT_NE(all->find(name), nullptr) << name;
  EXPECT_EQ(peoplebase, five());
  EXPECT_FALSE(playerbasehaschanged);
}

TEST_F(PbWindowTest, ACancelledPrinterDialogSaysSoWithoutABeepForEitherButton) {
  openWith(five(), 1);
  for (int button : {2, 3}) {
    SCOPED_TRACE(button);
    hs->messages.clear();
    // No answer was arranged for the printer dialog, so it counts as cancelled.
    w().printbutt(button).push();
    EXPECT_EQ(hs->messages, std::vector<std::string>{"Sorry, can't find the printer"});
  }
  // One request per button and nothing after it, so a cancelled dialog starts no print job.
  EXPECT_EQ(hs->printRequests, (std::vector<std::string>{"dialog", "dialog"}));
  EXPECT_EQ(hs->beeps, 0);
  EXPECT_EQ(peoplebase, five());
}

TEST_F(PbWindowTest, ExitHidesAndSavesNothing) {
  openWith(five());
  w().pbField(0).typeText("z");
  // Escape reaches the Exit button through its cancel role.
  w().pressKey("\x1b");
  EXPECT_FALSE(w().visible());
  EXPECT_FALSE(fs::exists(pbFile()));
  EXPECT_TRUE(playerbasehaschanged);
}

TEST_F(PbWindowTest, TheCloseBoxHidesBothWindowsAndThePickListsStayFilled) {
  // Holds a function and not a reference, so that the window can be asked for again after the
  // close box.
  struct Case {
    const char* what;
    std::function<Window&()> window;
  };
  const std::vector<Case> cases = {
      {"player base window", []() -> Window& { return kv::Pbwindow(); }},
      {"people window", []() -> Window& { return kv::peoplewindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openWith(five());
    Window& shown = c.window();
    shown.show();
    w().pbField(0).typeText("z");
    shown.closeBox();
    EXPECT_FALSE(shown.visible());
    // Unlike the wipe dialog, these windows are hidden and kept. The same object must come back,
    // with its lists still filled.
    EXPECT_FALSE(shown.isClosed());
    EXPECT_EQ(&c.window(), &shown);
    // Nothing is saved until the program quits.
    EXPECT_FALSE(fs::exists(pbFile()));
    EXPECT_EQ(w().nameup().listCount(), 5);
    for (int r = 0; r < 20; ++r) ASSERT_EQ(kv::peoplewindow().Playup(r).listCount(), 5) << "picker " << r;
  }
}

TEST_F(PbWindowTest, FunctionKeysOpenTheirWindowsButF1OpensNothingHere) {
  openWith(five());
  for (int key : {kKeyF1, kKeyF5}) {
    SCOPED_TRACE(key);
    hs->modalShown.clear();
    app().setKeyDown(key, true);
    // A handler is arranged for F5 alone, because F1 must open nothing that would need an answer.
    if (key == kKeyF5) hs->onModal([](Window& people) { people.hide(); });
    w().pressKey("a");
    app().setKeyDown(key, false);
    EXPECT_EQ(hs->modalShown, key == kKeyF5 ? std::vector<std::string>{"peoplewindow"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kv::testing
