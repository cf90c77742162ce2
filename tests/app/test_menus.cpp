// The menu bar's items and their availability, and what each menu command does, with its cancel path.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/aboutwindow.h"
#include "app/menubar.h"
#include "app/savechanges.h"
#include "app/surewindow.h"
#include "app/wipeit.h"
#include "people/pbwindow.h"
#include "program_fixture.h"
#include "tools/calwindow.h"
#include "tools/dwindow.h"
#include "tools/twindow.h"

namespace kv::testing {
namespace {

// The thirty-four items available whatever the session's state.
const std::vector<std::string> kAlways = {
    "appleabout",        "FileOpen",       "FileSaveAs",      "FilePrintInvoice",  "FilePrintTracks", "FilePrintBlank",
    "FilePrintSongs",    "FileNewsession", "FilePrintTime",   "FilePrintQ",        "FilePrint",       "ColoursDefault",
    "ColoursRed",        "ColoursBlue",    "ColoursGreen",    "ColoursYellow",     "SpecialExport",   "SpecialWipe",
    "WindowsCue",        "WindowsLyrics",  "WindowsDateInfo", "WindowsCustomise",  "WindowsPrefs",    "WindowsPlayers",
    "WindowsPlayerBase", "WindowsMidi",    "WindowsDiary",    "WindowsCalculator", "windowsnotes",    "windowstuner",
    "Editprefs",         "FilePageSetup",  "WindowsHelp",     "HelpKvanHelp",
};

// Every test starts from a running program: the base fixture is set up first and the quiet start
// follows it. That start leaves "greetings" as the first entry of hs->modalShown, so a test that
// checks the list either expects that entry or clears the list beforehand.
class Menus : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startQuietly();
  }
};

// Names are gathered from the live menus rather than from a list here, so a newly added item is
// checked for a handler without touching the loop. Separators drop out because their name is
// empty, and the fields' text items because they carry a text action.
TEST_F(Menus, EveryItemOfTheProgramIsBoundToTheHandlerOfItsName) {
  std::set<std::string> named;
  for (const auto& menu : kv::Menu().menus())
    for (const auto& item : menu->children())
      if (!item->name().empty() && item->textAction() == MenuItem::TextAction::None) named.insert(item->name());
  // 37 is the 34 of kAlways plus FileSave, FileQuit and FilePrintWindow. The names go into a set,
  // so two items sharing a name count once and make this fail. An item added to the bar needs this
  // number raised as well.
  EXPECT_EQ(named.size(), 37u);
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    EXPECT_NE(App::current()->menuHandler(name), nullptr);
  }
  // The Edit menu's text items are the fields' own, and its title has no name to find it by.
  for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"}) {
    // The assert ends the test on a missing item, since the next line dereferences the result of
    // the same lookup.
    ASSERT_NE(kv::Menu().find(name), nullptr) << name;
    EXPECT_NE(kv::Menu().find(name)->textAction(), MenuItem::TextAction::None) << name;
    EXPECT_EQ(App::current()->menuHandler(name), nullptr) << name;
  }
  // With an empty name the Edit menu can only be reached by position: index 1, straight after
  // File.
  EXPECT_EQ(kv::Menu().menus().at(1)->text(), "Edit");
  EXPECT_TRUE(kv::Menu().menus().at(1)->name().empty());
}

// The whole bar is written out as a table and compared with the live one position by position, so
// moving an item fails just as renaming it does. A deliberate change to the menus has to be made
// in this table too.
TEST_F(Menus, TheBarHoldsEveryMenuAndItemInOrder) {
  using K = MenuItem::Kind;
  using T = MenuItem::TextAction;
  struct Item {
    const char* name;
    const char* text;
    const char* shortcut;
    K kind;
    bool designSwitch;
    T action;
  };
  struct Bar {
    const char* name;
    const char* text;
    std::vector<Item> items;
  };
  // One value serves for every separator. It has no name and the text "-", yet it is an ordinary
  // Plain item as far as its kind goes.
  const Item sep = {"", "-", "", K::Plain, false, T::None};
  const std::vector<Bar> bar = {
      {"File",
       "File",
       {
           {"FileNewsession", "New session", "N", K::Plain, true, T::None},
           {"FileOpen", "Open session", "O", K::Plain, true, T::None},
           {"FileSave", "Save session", "S", K::Plain, true, T::None},
           {"FileSaveAs", "Save session as", "shift-S", K::Plain, true, T::None},
           sep,
           {"FilePrintInvoice", "Print Invoice", "i", K::Plain, true, T::None},
           {"FilePrintSongs", "Print Songs list", "L", K::Plain, true, T::None},
           {"FilePrintTime", "Print Time Sheet", "H", K::Plain, true, T::None},
           {"FilePrintTracks", "Print Track Sheet", "shift-T", K::Plain, true, T::None},
           {"FilePrintBlank", "Print blank sheet", "shift-B", K::Plain, true, T::None},
           {"FilePrintQ", "Print Cue list", "shift-C", K::Plain, true, T::None},
           {"FilePrintWindow", "Print Main Window", "M", K::Plain, false, T::None},
           sep,
           {"FilePageSetup", "Page Setup", "shift-P", K::Plain, true, T::None},
           {"FilePrint", "Print Selector", "P", K::Plain, true, T::None},
           sep,
           {"FileQuit", "Quit", "Q", K::Quit, true, T::None},
       }},
      {"",
       "Edit",
       {
           {"EditUndo", "Undo", "Z", K::Plain, false, T::Undo},
           sep,
           {"EditCut", "Cut", "X", K::Plain, false, T::Cut},
           {"EditCopy", "Copy", "C", K::Plain, false, T::Copy},
           {"EditPaste", "Paste", "V", K::Plain, false, T::Paste},
           {"EditClear", "Clear", "", K::Plain, false, T::Clear},
           sep,
           {"Editprefs", "Prefs", "shift-Y", K::Plain, true, T::None},
       }},
      {"Colours",
       "Colours",
       {
           {"ColoursRed", "Red", "R", K::Plain, true, T::None},
           {"ColoursBlue", "Blue", "B", K::Plain, true, T::None},
           {"ColoursGreen", "Green", "G", K::Plain, true, T::None},
           {"ColoursYellow", "Yellow", "Y", K::Plain, true, T::None},
           {"ColoursDefault", "Default", "D", K::Plain, true, T::None},
       }},
      {"Special",
       "Special",
       {
           {"SpecialExport", "Export Invoice", "E", K::Plain, true, T::None},
           {"SpecialWipe", "Wipe data", "W", K::Plain, true, T::None},
       }},
      {"Windows",
       "Windows",
       {
           {"WindowsCue", "Cue/Track list", "1", K::Plain, true, T::None},
           {"WindowsLyrics", "Lyrics", "2", K::Plain, true, T::None},
           {"WindowsDateInfo", "Date info", "3", K::Plain, true, T::None},
           {"WindowsCustomise", "Customise", "4", K::Plain, true, T::None},
           {"WindowsPrefs", "Prefs", "5", K::Plain, true, T::None},
           {"WindowsPlayers", "People (F5)", "6", K::Plain, true, T::None},
           {"WindowsPlayerBase", "PlayerBase (F1)", "7", K::Plain, true, T::None},
           {"WindowsMidi", "Midi settings (F2)", "8", K::Plain, true, T::None},
           {"WindowsDiary", "Session Diary (F3)", "9", K::Plain, true, T::None},
           {"WindowsCalculator", "Calculator (F6)", "0", K::Plain, true, T::None},
           {"windowsnotes", "Note pad (F7)", "shift-N", K::Plain, true, T::None},
           {"WindowsHelp", "Help", "shift-H", K::Plain, true, T::None},
           {"windowstuner", "Tuner", "T", K::Plain, true, T::None},
       }},
      {"help",
       "Help",
       {
           {"HelpKvanHelp", "Kestrovane Help", "", K::Plain, true, T::None},
           sep,
           // Ctrl+A stays every field's select-all, so About is reached through the menu alone.
           {"appleabout", "About Kestrovane", "", K::About, false, T::None},
       }},
  };
  const auto& menus = kv::Menu().menus();
  // Both size checks are asserts because the loops index the two lists side by side; going on with
  // unequal lengths would read past the end of the shorter one.
  ASSERT_EQ(menus.size(), bar.size());
  for (std::size_t m = 0; m < bar.size(); ++m) {
    SCOPED_TRACE(bar[m].text);
    EXPECT_EQ(menus[m]->name(), bar[m].name);
    EXPECT_EQ(menus[m]->text(), bar[m].text);
    const auto& items = menus[m]->children();
    ASSERT_EQ(items.size(), bar[m].items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& e = bar[m].items[i];
      const MenuItem& got = *items[i];
      // The position is counted from 1 to match what one sees in the menu: the fourth File item is
      // reported as "4 Save session as".
      SCOPED_TRACE(std::to_string(i + 1) + " " + e.text);
      EXPECT_EQ(got.name(), e.name);
      EXPECT_EQ(got.text(), e.text);
      EXPECT_EQ(got.shortcut(), e.shortcut);
      EXPECT_EQ(got.kind(), e.kind);
      EXPECT_EQ(got.designSwitch(), e.designSwitch);
      EXPECT_EQ(got.textAction(), e.action);
    }
  }
}

// Each case puts one window in front, sets the change flag by hand and asks which items can be
// chosen. Save session follows the flag in front of the main window and the about box, is offered
// either way by the preferences, and is refused by the other windows listed, which are tried with
// the flag down.
TEST_F(Menus, AvailabilityFollowsTheChangeFlagAndTheWindowInFront) {
  struct Case {
    const char* front;
    bool changed;
    bool save;
  };
  // The tool windows that keep no session data offer Quit alone, which the layer gives every window.
  const std::vector<Case> cases = {
      {"main window", false, false}, {"main window", true, true},    {"preferences", false, true},
      {"preferences", true, true},   {"about box", false, false},    {"about box", true, true},
      {"wipe dialog", false, false}, {"confirmation", false, false}, {"diary", false, false},
      {"calculator", false, false},  {"tuner", false, false},        {"player base", false, false},
  };
  // The table names its windows by text so that a failure reads well; this map turns the text into
  // the window. A name used in a case but absent here makes at() throw.
  const std::map<std::string, Window*> windows = {
      {"main window", &main()},         {"preferences", &kv::prefswindow()}, {"about box", &kv::aboutwindow()},
      {"wipe dialog", &kv::Wipeit()},   {"confirmation", &kv::surewindow()}, {"diary", &kv::Dwindow()},
      {"calculator", &kv::Calwindow()}, {"tuner", &kv::twindow()},           {"player base", &kv::Pbwindow()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.front) + (c.changed ? ", changed" : ", unchanged"));
    Window* front = windows.at(c.front);
    front->show();
    // Availability is judged by the window in front, so the case means nothing unless the window
    // really got there. The assert stops the test before it checks some other window's rules.
    ASSERT_EQ(app().front(), front);
    // The flag is set after the window is shown, so whatever showing it may have done to the flag
    // cannot disturb the case.
    Module1::TextHasChanged = c.changed;
    EXPECT_EQ(available("FileSave"), c.save);
    EXPECT_TRUE(available("FileQuit"));
    EXPECT_FALSE(available("FilePrintWindow"));
    // The same 34 items are expected for every window and both states of the flag, modal-style
    // dialogs such as the confirmation included.
    for (const std::string& item : kAlways) EXPECT_TRUE(available(item)) << item;
    // Command-M never reaches a handler, whatever window is in front.
    EXPECT_FALSE(app().chooseMenu("FilePrintWindow"));
    // The window is put away so that it does not stay open behind the next case. The main window
    // is left alone, because the program goes on running behind it.
    if (front != &main()) front->hide();
  }
}

TEST_F(Menus, CustomiseShowsTheCustomiseWindowWhichOffersSaveAndQuit) {
  // The handler runs while the Customise window is up, which is the only time its own availability
  // rules can be seen. The flag is lowered inside it to show that Save session is offered here
  // even with nothing changed, and hiding the window lets the command finish.
  hs->onModal([this](Window& w) {
    Module1::TextHasChanged = false;
    EXPECT_TRUE(available("FileSave"));
    EXPECT_TRUE(available("FileQuit"));
    w.hide();
  });
  // Drops the "greetings" entry left by the start, so the list afterwards holds only what the
  // shortcut opened.
  hs->modalShown.clear();
  EXPECT_TRUE(app().chooseShortcut("4"));
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"cuswindow"});
}

TEST_F(Menus, SaveSessionComesAndGoesWithTheChanges) {
  // Right after the start Command-S is taken and does nothing: Save session would have asked for Save as.
  EXPECT_TRUE(app().chooseShortcut("S"));
  // An empty list proves the shortcut did not reach the save command, which with no file in use
  // would have reported that the session needs a name.
  EXPECT_TRUE(hs->messages.empty());
  main().clientname().typeText("Jo");
  EXPECT_TRUE(available("FileSave"));
  // Answers for the file dialogs are queued before the command that asks for them. The successful
  // save then lowers the change flag, which is what takes Save session away again.
  hs->saveAnswers.push_back(dir / "jo.kvn");
  ASSERT_TRUE(app().chooseMenu("FileSaveAs"));
  EXPECT_FALSE(available("FileSave"));
}

// ------------------------------------------------------------------------------------------ File

TEST_F(Menus, NewSessionAnsweredNopeChangesNothing) {
  main().projectname().setText("Blue Album");
  main().songtitle(4).setText("Track Five");
  Module1::td[0][4] = "Bass";
  main().setTitle("blue.kvn");
  // The edits above raise the flag, so it is lowered last. If the declined command changed
  // anything in passing, the flag would be up again at the end of the test.
  Module1::TextHasChanged = false;
  std::vector<std::string> asked;
  // Queues the answer no and collects the question's text in asked, so the wording can be checked
  // once the command has returned.
  answerSure(*hs, false, &asked);
  EXPECT_TRUE(app().chooseMenu("FileNewsession"));
  EXPECT_EQ(asked, std::vector<std::string>{"Erase all and create new file? No undo!"});
  EXPECT_EQ(main().projectname().text(), "Blue Album");
  EXPECT_EQ(main().songtitle(4).text(), "Track Five");
  EXPECT_EQ(Module1::td[0][4], "Bass");
  EXPECT_EQ(main().title(), "blue.kvn");
  EXPECT_FALSE(Module1::TextHasChanged);
}

// The session is filled in nearly every part, saved, loaded again and then emptied through the
// menu. What follows falls into three groups: the parts that go back to their starting values, the
// parts that survive, and what a later Save session then writes.
TEST_F(Menus, NewSessionEmptiesTheSessionAndKeepsItsFileRatesAndNotes) {
  const fs::path file = writeSession("album.kvn", [] {
    auto& w = main();
    w.projectname().setText("Blue Album");
    w.clientname().setText("Ann");
    w.clientwebsite().setText("www.ann.org");
    w.date1(0).setText("01/02/26");
    w.starttime1(0).setText("10.00");
    w.stoptime1(0).setText("12.30");
    w.songtitle(2).setText("Third");
    w.songlen(2).setText("03.20");
    w.adatcount().setText("2");
    w.adatcost().setText("10.00");
    w.hourlyrate().setText("25.00");
    w.flatfee().setText("100.00");
    w.paidfield().setText("40.00");
    w.orbutt().setValue(true);
    w.t(2).setVisible(true);
    w.led(2).setVisible(true);
    Module1::td[0][2] = "Kick";
    Module1::lyrics[2] = "la la";
    Module1::playerdata[0][2] = "Sam";
    Module1::ct[4] = "loud ending";
    Module1::inf[3] = "overdubs";
    Module1::fxdata[0][1][2] = "Hall";
    Module1::mididata[5][0][2] = "Synth";
    notepad::text = "call Ann back";
  });
  startQuietly();
  loadafile(file);
  // Set by hand after the load, to a value that is easy to recognise, so the check further down
  // can tell that New session leaves it alone.
  Module1::sid = 7;
  answerSure(*hs, true);
  EXPECT_TRUE(app().chooseMenu("FileNewsession"));

  auto& w = main();
  EXPECT_EQ(w.projectname().text(), "");
  EXPECT_EQ(w.clientname().text(), "");
  EXPECT_EQ(w.clientwebsite().text(), "www.");
  EXPECT_EQ(w.date1(0).text(), "");
  EXPECT_EQ(w.starttime1(0).text(), "");
  EXPECT_EQ(w.stoptime1(0).text(), "");
  EXPECT_EQ(w.adatcount().text(), "");
  EXPECT_EQ(w.showtotalrecorded().text(), "");
  EXPECT_EQ(w.showtotalstock().text(), "0000.00");
  // All twenty songs are checked, not just the one that was filled (index 2), so a wipe that stops
  // short or skips an entry shows up with its index.
  for (int s = 0; s < 20; ++s) {
    EXPECT_EQ(w.songtitle(s).text(), "") << s;
    EXPECT_EQ(w.songlen(s).text(), "00.00") << s;
    EXPECT_FALSE(w.t(s).visible()) << s;
    EXPECT_FALSE(w.led(s).visible()) << s;
  }
  // An emptied track name reads "?", while lyrics and player names become empty strings. Code that
  // tests for an unused entry has to know which of the two it is looking at.
  EXPECT_EQ(Module1::td[0][2], "?");
  EXPECT_EQ(Module1::lyrics[2], "");
  EXPECT_EQ(Module1::playerdata[0][2], "");
  // The defaults are filled in after the wipes, which leave "?" comments behind.
  EXPECT_EQ(Module1::ct[4], "comment 5");
  EXPECT_EQ(Module1::inf[3], "?");
  // Checked beside inf[3], which the file had filled with "overdubs": once that text is gone the
  // song number must not be left bold.
  EXPECT_FALSE(w.num(3).font().bold);
  EXPECT_EQ(Module1::fxdata[0][1][2], "");
  EXPECT_EQ(Module1::mididata[5][0][2], "");
  EXPECT_EQ(w.showtotalhours().text(), "00.00");
  EXPECT_EQ(w.focus(), &w.projectname());
  // What New session keeps.
  EXPECT_EQ(w.adatcost().text(), "10.00");
  EXPECT_EQ(w.hourlyrate().text(), "25.00");
  EXPECT_EQ(w.flatfee().text(), "100.00");
  EXPECT_EQ(w.paidfield().text(), "40.00");
  EXPECT_TRUE(w.orbutt().value());
  EXPECT_EQ(notepad::text, "call Ann back");
  EXPECT_EQ(Module1::sid, 7);
  EXPECT_EQ(Module1::project, std::optional<fs::path>(file));
  // The emptied session counts as changed although nothing was typed, and it still belongs to the
  // opened file. Together these make the Save session below possible, and make it overwrite that
  // file.
  EXPECT_TRUE(Module1::TextHasChanged);

  // Save session writes the emptied session over the file that was opened.
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  // A new start before loading makes sure that the values read below come from the file and not
  // from what was still on screen.
  startQuietly();
  loadafile(file);
  EXPECT_EQ(main().projectname().text(), "");
  EXPECT_EQ(main().hourlyrate().text(), "25.00");
}

TEST_F(Menus, OpenSessionCancelledOrOverAnUnchangedSessionAsksNothing) {
  const fs::path file = writeSession("other.kvn", [] { main().projectname().setText("Other Album"); });
  startQuietly();
  main().projectname().setText("Unsaved");
  // Cancelled: nothing happens, and nothing is asked.
  EXPECT_TRUE(app().chooseMenu("FileOpen"));
  EXPECT_EQ(main().projectname().text(), "Unsaved");
  EXPECT_TRUE(Module1::TextHasChanged);
  // Nothing changed: the file simply replaces the session.
  Module1::TextHasChanged = false;
  hs->openAnswers.push_back(file);
  EXPECT_TRUE(app().chooseMenu("FileOpen"));
  EXPECT_EQ(main().projectname().text(), "Other Album");
  EXPECT_EQ(Module1::project, std::optional<fs::path>(file));
  // Only the greeting from the start was shown, so neither the cancelled opening nor the
  // replacement of an unchanged session brought up the save question.
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
  EXPECT_TRUE(hs->messages.empty());
}

// A session saved under a name without extension, like a file from classic Mac OS, is found through the
// dialog's second choice.
TEST_F(Menus, OpenSessionOffersSessionFilesFirstAndAllFilesBesideThem) {
  const fs::path file = writeSession("sess1", [] { main().projectname().setText("Bare Name"); });
  startQuietly();
  hs->openAnswers.push_back(file);
  EXPECT_TRUE(app().chooseMenu("FileOpen"));
  // Asserted because the next line takes the first request; the type list is checked for its
  // length in the same way before it is indexed.
  ASSERT_EQ(hs->openRequests.size(), 1u);
  const std::vector<FileType>& types = hs->openRequests[0];
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].name, "Kestrovane sessions");
  EXPECT_EQ(types[0].extensions, std::vector<std::string>{"kvn"});
  EXPECT_EQ(types[1].name, "All files");
  // The second choice has no extensions at all, and that is the one that lets a bare name such as
  // "sess1" be picked.
  EXPECT_TRUE(types[1].extensions.empty());
  EXPECT_EQ(main().projectname().text(), "Bare Name");
}

// A changed session is given up for another only with the quit's question answered Don't Save, or once it
// has been saved.
TEST_F(Menus, OpenSessionAsksBeforeReplacingAChangedSession) {
  const fs::path other = writeSession("other.kvn", [] { main().projectname().setText("Other Album"); });
  // The folder "gone" is never created, so any write to a path inside it fails. Its file is also
  // called mine.kvn, which is why the two failing cases expect the same message.
  const fs::path mine = dir / "mine.kvn", gone = dir / "gone" / "mine.kvn", chosen = dir / "chosen.kvn";
  using Answer = void (*)(win::SaveChanges&);
  const Answer save = [](win::SaveChanges& d) { d.Save().click(); };
  const Answer dontSave = [](win::SaveChanges& d) { d.DontSave().click(); };
  // PushButton1 is the button the table calls "Oops!", the answer that keeps the session and gives
  // up the opening.
  const Answer oops = [](win::SaveChanges& d) { d.PushButton1().click(); };
  // Each case pairs the session's own file and the save dialog's answer with a button. When
  // saveAnswer is empty the save dialog, if it comes up, is cancelled. savedTo names the file that
  // must hold the work afterwards, and is empty when nothing may be written.
  struct Case {
    const char* how;
    std::optional<fs::path> project;  // the changed session's own file
    std::optional<fs::path> saveAnswer;
    Answer act;
    bool replaced;
    std::optional<fs::path> savedTo;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"Don't Save", mine, {}, dontSave, true, {}, {}},
      {"Save", mine, {}, save, true, mine, {}},
      {"Oops!", mine, {}, oops, false, {}, {}},
      {"Save, and the write fails",
       gone,
       {},
       save,
       false,
       {},
       {"mine.kvn Was nil in savefile. Please report this to me. Thanks, Tavish.\rNo such file or directory"}},
      {"Save without a file, the save dialog cancelled", {}, {}, save, false, {}, {}},
      {"Save without a file, one chosen", {}, chosen, save, true, chosen, {}},
      {"Save without a file, the one chosen cannot be written",
       {},
       gone,
       save,
       false,
       {},
       {"mine.kvn Was nil in savefile. Please report this to me. Thanks, Tavish.\rNo such file or directory"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    fresh();
    startQuietly();
    // Files written by earlier cases would spoil the checks for a stray write. The "Save" case,
    // for example, creates mine.kvn, and the "Oops!" case after it expects that file not to exist.
    fs::remove(mine);
    fs::remove(chosen);
    // The session is given its file by assignment, without one being written, so a mine.kvn found
    // on disk later can only come from a save during the case. The window title is not set here,
    // which is why it is remembered just below for comparison.
    Module1::project = c.project;
    if (c.project) Module1::Title = c.project->filename().string();
    const std::string title = main().title();
    main().projectname().setText("Unsaved Work");
    if (c.saveAnswer) hs->saveAnswers.push_back(*c.saveAnswer);
    std::string questionTitle;
    // The button to press is copied into the handler, while the title is written through a
    // reference to a local of this round of the loop. The title is read before the click, while
    // the question is still up.
    hs->onModal([act = c.act, &questionTitle](Window& w) {
      questionTitle = w.title();
      act(windowAs<win::SaveChanges>(w));
    });
    hs->openAnswers.push_back(other);
    EXPECT_TRUE(app().chooseMenu("FileOpen"));

    EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"greetings", "SaveChanges"}));
    // The question names the session it is about.
    EXPECT_EQ(questionTitle, c.project ? c.project->filename().string() : "Untitled");
    EXPECT_EQ(hs->messages, c.messages);
    if (c.savedTo) {
      EXPECT_NE(readAll(*c.savedTo).find("Unsaved Work"), std::string::npos);
    }
    // Holds for Don't Save and Oops! as well as for the failed saves: with no savedTo, the
    // session's own file must not have appeared.
    EXPECT_FALSE(fs::exists(mine) && !c.savedTo) << "written without a Save";
    if (c.replaced) {
      EXPECT_EQ(main().projectname().text(), "Other Album");
      EXPECT_EQ(Module1::project, std::optional<fs::path>(other));
      EXPECT_FALSE(Module1::TextHasChanged);
    } else {
      EXPECT_EQ(main().projectname().text(), "Unsaved Work");
      // After a failed or cancelled save the session keeps the file it had, or goes on having
      // none. In the last case this means the path that could not be written has not become the
      // project.
      EXPECT_EQ(Module1::project, c.project);
      EXPECT_EQ(main().title(), title);
      EXPECT_TRUE(Module1::TextHasChanged);
    }
  }
}

// The chosen file is read before anything is asked: one that cannot become the session is reported alone,
// and the changed session is neither offered for saving nor touched.
TEST_F(Menus, OpenSessionReadsTheFileBeforeAskingAboutTheChangedSession) {
  const fs::path letter = dir / "letter.txt", huge = dir / "huge.kvn", folder = dir / "folder.kvn";
  writeAll(letter, "Dear Sam,\nthe mix is ready.\n");
  // The first line is a session file's, so the refusal can only be about the size. The file is
  // then stretched to one byte over the limit, the smallest size that has to be refused.
  writeAll(huge, "KVAN2\n");
  fs::resize_file(huge, sessionfile::kMaxFileBytes + 1);  // sparse: costs no disk
  // A folder with a session file's name exists but cannot be read as a file, which gives the
  // unreadable case without relying on permissions.
  fs::create_directory(folder);
  struct Case {
    const char* what;
    fs::path file;
    std::string message;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"not a session", letter, "Sorry, this is not a Kestrovane file...", 1},
      {"too large", huge, std::string(sessionfile::kTooLargeToOpen), 1},
      {"unreadable", folder, "folder.kvn Was nil in loadafile. Please report this to me. Thanks, Tavish.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    startQuietly();
    main().projectname().setText("Unsaved Work");
    // The composed text is what a save would write, so comparing it before and after covers all
    // the saved parts at once instead of field by field.
    const std::string session = sessionfile::compose();
    // Beeps are counted from here, so only those made by the opening are compared. The first two
    // refusals beep once each and the unreadable one not at all.
    const int beeps = hs->beeps;
    hs->openAnswers.push_back(c.file);
    EXPECT_TRUE(app().chooseMenu("FileOpen"));
    // No SaveChanges in the list: the file was refused before the question about the changed
    // session could come up.
    EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
    EXPECT_EQ(hs->messages, std::vector<std::string>{c.message});
    EXPECT_EQ(hs->beeps - beeps, c.beeps);
    EXPECT_EQ(sessionfile::compose(), session);
    EXPECT_TRUE(Module1::TextHasChanged);
    EXPECT_FALSE(Module1::project.has_value());
  }
}

// A session file read and then declined leaves every part of the open session as it was.
TEST_F(Menus, OpenSessionDeclinedLeavesTheSessionWhole) {
  // The other session puts its marks at song 2 and the open one puts its own at song 4. If any of
  // the declined file leaked in, it would show at an index the open session leaves untouched.
  const fs::path other = writeSession("other.kvn", [] {
    main().projectname().setText("Other Album");
    main().songtitle(2).setText("Their Song");
    main().orbutt().setValue(true);
    Module1::td[0][2] = "Kick";
    Module1::lyrics[2] = "la la";
    Module1::inf[3] = "overdubs";
    notepad::text = "their notes";
  });
  const fs::path mine = writeSession("mine.kvn", [] { main().projectname().setText("My Album"); });
  startQuietly();
  loadafile(mine);
  main().projectname().setText("Unsaved Work");
  Module1::td[0][4] = "Snare";
  main().t(4).setVisible(true);
  notepad::text = "my notes";
  const std::string session = sessionfile::compose();

  // PushButton1 declines, so the opening is given up after the other file has already been read.
  hs->onModal([](Window& w) { windowAs<win::SaveChanges>(w).PushButton1().click(); });
  hs->openAnswers.push_back(other);
  EXPECT_TRUE(app().chooseMenu("FileOpen"));
  EXPECT_EQ(sessionfile::compose(), session);
  EXPECT_EQ(Module1::project, std::optional<fs::path>(mine));
  EXPECT_EQ(Module1::Title, "mine.kvn");
  EXPECT_EQ(main().title(), "mine.kvn");
  EXPECT_TRUE(Module1::TextHasChanged);
  EXPECT_TRUE(main().t(4).visible());
  // Track and light visibility and the bold number are window state, so they are checked one by
  // one besides the composed text. The declined file had content at these places.
  EXPECT_FALSE(main().t(2).visible());
  EXPECT_FALSE(main().led(2).visible());
  EXPECT_FALSE(main().num(3).font().bold);
}

// Opening the session's own file while the session has changes: the question's Save never writes over the
// file being opened, however either is spelled. It asks for a name first, as when the session has none, and
// refuses the file being opened as that name; cancelled, it cancels the opening. The file then opens as it
// was.
TEST_F(Menus, OpeningTheSessionsOwnFileAsksWhereToSaveAndLeavesTheFileAsItWas) {
  const fs::path x = writeSession("X.kvn", [] { main().songtitle(0).setText("Harbour Lights"); });
  // The file's full contents are kept so that any write to it, even a partial one, is noticed at
  // the end of each case.
  const std::string harbourLights = readAll(x);
  const fs::path y = dir / "Y.kvn";
  fs::create_directory(dir / "sub");
  // This path differs from x as text but leads to the same file, so comparing the paths as strings
  // would miss it. The folder "sub" has to exist for the file system to follow the ".." back out
  // of it.
  const fs::path xRespelled = dir / "sub" / ".." / "X.kvn";
  const std::string refused = "X.kvn is the file being opened: choose another name to save this session under.";
  struct Case {
    const char* how;
    fs::path opening;
    bool handedOver;              // by the desktop rather than through File > Open session
    std::vector<fs::path> names;  // the save dialog's answers in turn; past them it is cancelled
    bool opened;
  };
  const std::vector<Case> cases = {
      {"the name asked for is cancelled", x, false, {}, false},
      {"a new name", x, false, {y}, true},
      {"the file spelled otherwise, a new name", xRespelled, false, {y}, true},
      {"handed over by the desktop, cancelled", x, true, {}, false},
      {"the file being opened as the name, then cancelled", x, false, {xRespelled}, false},
      {"the file being opened as the name, then a new name", xRespelled, false, {x, y}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    fresh();
    startQuietly();
    fs::remove(y);
    // Loading X and then choosing New session gives an emptied session that still has X.kvn as its
    // file. A plain save would now replace Harbour Lights with Fresh Start, in the very file about
    // to be opened.
    loadafile(x);
    answerSure(*hs, true);
    ASSERT_TRUE(app().chooseMenu("FileNewsession"));
    main().projectname().setText("Fresh Start");
    // Clears what the start and the New session command have shown up to now.
    hs->modalShown.clear();

    std::string questionTitle;
    hs->onModal([&questionTitle](Window& w) {
      questionTitle = w.title();
      windowAs<win::SaveChanges>(w).Save().click();
    });
    for (const fs::path& name : c.names) hs->saveAnswers.push_back(name);
    if (c.handedOver) {
      // The desktop's way in does not go through the open dialog, so no open answer is queued for
      // it; the question and its outcome must be the same.
      app().openDocuments({c.opening});
    } else {
      hs->openAnswers.push_back(c.opening);
      EXPECT_TRUE(app().chooseMenu("FileOpen"));
    }

    EXPECT_EQ(questionTitle, "X.kvn");
    // Compared inside EXPECT_TRUE so that a failure prints the short text rather than two whole
    // session files.
    EXPECT_TRUE(readAll(x) == harbourLights) << "the file being opened was written";
    // The save dialog comes up once for each name given, and once more for the cancel that ends an
    // unopened case. With {x, y} and the file opened that makes 2; with {xRespelled} and not
    // opened it is 1 + 1 = 2; with no names it is 1.
    const std::size_t asked = c.names.size() + (c.opened ? 0 : 1);
    EXPECT_EQ(hs->saveRequests.size(), asked);
    for (const auto& request : hs->saveRequests) EXPECT_EQ(request.prompt, "Save this project as...");
    std::vector<std::string> messages;
    // One refusal is expected for each name that leads to X, however it is spelled. The comparison
    // looks at the files on disk, and a case that names Y has written it by this point.
    for (const fs::path& name : c.names)
      if (fs::equivalent(name, x)) messages.push_back(refused);
    EXPECT_EQ(hs->messages, messages);
    if (c.opened) {
      EXPECT_EQ(main().songtitle(0).text(), "Harbour Lights");
      EXPECT_EQ(main().projectname().text(), "");
      ASSERT_TRUE(Module1::project.has_value());
      // Compared as files and not as text, because the session may have been opened through the
      // respelled path.
      EXPECT_TRUE(fs::equivalent(*Module1::project, x));
      EXPECT_EQ(main().title(), "X.kvn");
      EXPECT_FALSE(Module1::TextHasChanged);
      const std::string saved = readAll(y);
      // Y must hold the session that was given up, with nothing of the opened one mixed in. That
      // would not be so if the save came after the new session had been put in place.
      EXPECT_NE(saved.find("Fresh Start"), std::string::npos);
      EXPECT_EQ(saved.find("Harbour Lights"), std::string::npos);
    } else {
      EXPECT_EQ(main().projectname().text(), "Fresh Start");
      EXPECT_EQ(main().songtitle(0).text(), "");
      EXPECT_EQ(Module1::project, std::optional<fs::path>(x));
      EXPECT_TRUE(Module1::TextHasChanged);
      EXPECT_FALSE(fs::exists(y));
    }
  }
}

TEST_F(Menus, SaveSessionWithoutAFileAsksForSaveAs) {
  main().clientname().setText("Jo");
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  EXPECT_EQ(hs->messages, std::vector<std::string>{"You need to name this session, use save as."});
  // Save session only tells the person to use Save as; it does not open the save dialog itself,
  // and the changes stay marked as unsaved.
  EXPECT_TRUE(hs->saveRequests.empty());
  EXPECT_TRUE(Module1::TextHasChanged);
}

TEST_F(Menus, SaveSessionWritesTheFileInUse) {
  // Nothing is filled in because the test only needs a valid file for the session to belong to.
  const fs::path file = writeSession("mine.kvn", [] {});
  startQuietly();
  loadafile(file);
  main().clientname().setText("Jo Bloggs");
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_NE(readAll(file).find("Jo Bloggs"), std::string::npos);
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(Menus, SaveSessionAsCancelledChangesNothing) {
  main().clientname().setText("Jo");
  EXPECT_TRUE(app().chooseMenu("FileSaveAs"));
  // Nothing was queued, so the dialog is cancelled, but the request is still recorded and its
  // wording and suggested name can be checked.
  ASSERT_EQ(hs->saveRequests.size(), 1u);
  EXPECT_EQ(hs->saveRequests[0].prompt, "Save this project as...");
  EXPECT_EQ(hs->saveRequests[0].suggested, "Untitled.kvn");
  // No file type: on screen a type would add ".kvn" to a name the person typed without it.
  EXPECT_TRUE(hs->saveRequests[0].types.empty());
  EXPECT_FALSE(Module1::project.has_value());
  EXPECT_EQ(Module1::Title, "");
  EXPECT_TRUE(Module1::TextHasChanged);
}

// A Save as that cannot write its file leaves the session where it was: File > Save still writes to the
// file in use, under its own name.
TEST_F(Menus, AFailedSaveSessionAsKeepsTheFileInUseAndTheTitle) {
  const fs::path mine = writeSession("mine.kvn", [] {});
  startQuietly();
  loadafile(mine);
  main().clientname().setText("Jo Bloggs");
  // The folder "gone" does not exist, so the write fails after a name has already been chosen.
  // That is the moment when the project and title could wrongly move to the new name.
  const fs::path gone = dir / "gone" / "elsewhere.kvn";
  hs->saveAnswers.push_back(gone);
  EXPECT_TRUE(app().chooseMenu("FileSaveAs"));
  EXPECT_EQ(hs->messages,
            std::vector<std::string>{"elsewhere.kvn Was nil in savefile. Please report this to me. Thanks, "
                                     "Tavish.\rNo such file or directory"});
  EXPECT_EQ(Module1::project, std::optional<fs::path>(mine));
  EXPECT_EQ(Module1::Title, "mine.kvn");
  EXPECT_EQ(main().title(), "mine.kvn");
  EXPECT_TRUE(Module1::TextHasChanged);

  // The second save proves that the old file is really still in use: it receives the edit, and the
  // flag drops only now.
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  EXPECT_NE(readAll(mine).find("Jo Bloggs"), std::string::npos);
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_EQ(main().title(), "mine.kvn");
}

TEST_F(Menus, SaveSessionAsTakesTheNameExactlyAsTyped) {
  main().clientname().setText("Jo");
  const fs::path chosen = dir / "Demo Tape";
  hs->saveAnswers.push_back(chosen);
  EXPECT_TRUE(app().chooseMenu("FileSaveAs"));
  EXPECT_TRUE(fs::exists(chosen));
  // Guards against an extension being added behind the person's back: the file must exist under
  // the bare name and under no ".kvn" variant, and the session takes the same bare name as its
  // title.
  EXPECT_FALSE(fs::exists(dir / "Demo Tape.kvn"));
  EXPECT_EQ(Module1::project, std::optional<fs::path>(chosen));
  EXPECT_EQ(Module1::Title, "Demo Tape");
  EXPECT_EQ(main().title(), "Demo Tape");
  EXPECT_FALSE(Module1::TextHasChanged);
}

// ------------------------------------------------------------------------------------------ Colours

TEST_F(Menus, EachColourSchemeIsAppliedAndMarksTheSettings) {
  struct Case {
    const char* item;
    int scheme;
  };
  // The scheme numbers do not follow the order of the menu: Red is 4 and Blue is 2, while Default,
  // the last item, is 1.
  const std::vector<Case> cases = {
      {"ColoursRed", 4},    {"ColoursBlue", 2},    {"ColoursGreen", 3},
      {"ColoursYellow", 5}, {"ColoursDefault", 1}, {"ColoursDefault", 1},  // again, when it is the scheme already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Module1::prefshavechanged = false;
    // An odd colour is put on the window first so that a repaint can be seen. Without it, choosing
    // Default a second time would pass even if nothing were painted, since the colour would
    // already be right.
    main().setBackColor(Color::hex(0x010203));
    EXPECT_TRUE(app().chooseMenu(c.item));
    EXPECT_EQ(Module1::colorscheme, c.scheme);
    EXPECT_TRUE(Module1::prefshavechanged);
    EXPECT_EQ(main().backColor(), std::optional<Color>(Module1::screens)) << "the main window is repainted";
  }
}

// ------------------------------------------------------------------------------------------ windows

TEST_F(Menus, WindowCommandsShowTheirWindowModally) {
  // The expected windows are a list so that a command may also show none: Print Invoice in a fresh
  // session brings up no window at all. Two items may lead to the same window, as the two Prefs
  // items and the two Help items do.
  struct Case {
    const char* item;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"Editprefs", {"prefswindow"}},       {"WindowsPrefs", {"prefswindow"}},     {"appleabout", {"aboutwindow"}},
      {"SpecialWipe", {"Wipeit"}},          {"WindowsCalculator", {"Calwindow"}},  {"windowstuner", {"twindow"}},
      {"WindowsDiary", {"Dwindow"}},        {"WindowsPlayers", {"peoplewindow"}},  {"FilePrint", {"PrintSelect"}},
      {"WindowsCue", {"lbwindow"}},         {"WindowsMidi", {"Midiwindow"}},       {"windowsnotes", {"noteswindow"}},
      {"WindowsHelp", {"DMDisplayWindow"}}, {"HelpKvanHelp", {"DMDisplayWindow"}}, {"FilePrintInvoice", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Removes the greeting and the previous case's window, so each command is judged by what it
    // shows itself.
    hs->modalShown.clear();
    EXPECT_TRUE(app().chooseMenu(c.item));
    EXPECT_EQ(hs->modalShown, c.shown);
    EXPECT_EQ(app().front(), &main()) << "each window is gone again when its command ends";
  }
}

}  // namespace
}  // namespace kv::testing
