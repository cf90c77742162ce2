// The effects grid of the track sheet, the MIDI window and the headings editor both grids share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/menunames.h"
#include "app/savechanges.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "song_windows_fixture.h"
#include "songs/lyricswindow.h"

namespace kv {
namespace {

using namespace Module1;
using testing::answerSure;
using testing::SongWindowsTest;
using testing::typeInto;
using testing::windowAs;

using Grids = SongWindowsTest;

// In fxdata the last index is the song. Showing song 2 fills the first column of a row from the
// prefs window's defaults only when that cell is empty, so a "?" counts as an entry and stays.
TEST_F(Grids, ShowingASongStoresTheDefaultUnitsIntoItsEmptyRows) {
  fxdata[0][0][2] = "";
  fxdata[1][0][2] = "?";
  fxdata[3][0][2] = "";
  onTrackSheet(2, [](win::lbwindow& w) {
    EXPECT_EQ(w.Box().listCount(), 10);
    EXPECT_EQ(w.Box().columnCount(), 12);
    EXPECT_EQ(w.Box().list(0), "Lexicon");
    EXPECT_EQ(w.Box().list(1), "?");
    EXPECT_TRUE(w.Box().cellEditable(9, 11));
  });
  // Read after the sheet has closed, to show that the default went into the song's data and not
  // just into the list on screen.
  EXPECT_EQ(fxdata[0][0][2], "Lexicon");
  EXPECT_EQ(fxdata[1][0][2], "?");
  // An empty default leaves the unit empty, and the next showing tries again.
  EXPECT_EQ(fxdata[3][0][2], "");
  kv::prefswindow().fxfield(3).setText("Eventide");
  onTrackSheet(2, [](win::lbwindow& w) { EXPECT_EQ(w.Box().list(3), "Eventide"); });
  EXPECT_EQ(fxdata[3][0][2], "Eventide");
}

// The same three edits are made in both grids, since each has to compare the typed text with the
// stored one before it marks the session.
TEST_F(Grids, AnEditedCellIsStoredAndMarksTheSessionChangedOnlyWhenItChanged) {
  struct Case {
    const char* what;
    std::string typed;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"a new value", "Hall 2.4 seconds of decay", true},
      {"the same value again", "Plate", false},
      {"emptied", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put back for each case, because the one before leaves its own text here and "the same value
    // again" only means something when the cell holds "Plate".
    fxdata[4][1][0] = "Plate";
    mididata[7][5][0] = "Plate";
    onTrackSheet(0, [&c](win::lbwindow& w) {
      // Showing the song marked the session changed; the edit is judged on its own.
      TextHasChanged = false;
      w.Box().editCell(4, 1, c.typed);
      EXPECT_EQ(TextHasChanged, c.changed);
    });
    EXPECT_EQ(fxdata[4][1][0], c.typed);
    // onMidi opens on the current song, which must still be song 0 here for the edit of row 7,
    // column 5 to land in mididata[7][5][0].
    onMidi([&c](win::Midiwindow& m) {
      // The edit in the effects grid may have left the flag set, so it is cleared again for the
      // MIDI grid to be judged by itself.
      TextHasChanged = false;
      m.Box().editCell(7, 5, c.typed);
      EXPECT_EQ(TextHasChanged, c.changed);
    });
    EXPECT_EQ(mididata[7][5][0], c.typed);
  }
}

TEST_F(Grids, TheGridsCellsArePaintedInThePalettesInputColours) {
  onTrackSheet(0, [](win::lbwindow& w) {
    // Compared with the palette's variables and not with fixed colours, so the test still holds
    // when the palette has other values.
    const ListBox::CellLook look = w.Box().paintCell(2, 3);
    EXPECT_EQ(look.back, inputcell);
    EXPECT_EQ(look.text, inputtext);
  });
}

TEST_F(Grids, TheMidiWindowShowsItsSongWithoutMarkingTheSessionChanged) {
  // Songs count from 0 in the data and from 1 on screen: sid 19 is captioned "20", and row 0 of
  // the popup gives "1".
  sid = 19;
  setTitle(19, "Finale");
  TextHasChanged = false;
  onMidi([](win::Midiwindow& m) {
    EXPECT_EQ(m.songid().caption(), "20");
    EXPECT_EQ(m.titlepopup().text(), "Finale");
    EXPECT_EQ(m.Box().listCount(), 20);
    EXPECT_EQ(m.Box().list(0), "Roland");
    EXPECT_EQ(m.Box().list(1), "Pro 2000");
    EXPECT_EQ(m.Box().list(2), "");
    // Setting the row acts like a person's choice: it moves the program's current song, not only
    // the text of the popup.
    m.titlepopup().setListIndex(0);
    EXPECT_EQ(sid, 0);
    EXPECT_EQ(m.songid().caption(), "1");
    // A change with no row chosen leaves the song where it is.
    m.titlepopup().setListIndex(-1);
    EXPECT_EQ(sid, 0);
  });
  EXPECT_FALSE(TextHasChanged);
  // Song 19 was shown on opening and song 0 after the popup choice. The data of both holds the
  // unit names, yet the changed flag stayed false, unlike with the track sheet, where showing a
  // song sets it.
  EXPECT_EQ(mididata[0][0][19], "Roland");
  EXPECT_EQ(mididata[1][0][0], "Pro 2000");
}

TEST_F(Grids, PrintAllAnsweredNopeLeavesEverythingAsItWas) {
  sid = 5;
  onMidi([this](win::Midiwindow& m) {
    // The answer has to be queued before the push, because the question is shown and answered
    // inside the push.
    answerSure(*hs, false);
    m.printallbutt().push();
  });
  EXPECT_EQ(kv::surewindow().StaticText1().caption(), "Print midi data for all songs?");
  EXPECT_EQ(sid, 5);
  // No printer answer is scripted here, so a run that got as far as the printer dialog would be
  // expected to leave the message that the cancelled-dialog test below looks for.
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(Grids, PrintOnePrintsTheSongShownWithTheGridsHeadings) {
  sid = 8;  // no title: printed all the same
  mididata[0][1][8] = "Strings";
  auto page = hs->answerPrint();
  onMidi([](win::Midiwindow& m) {
    // The new heading is set on the grid alone, so finding "Patch" on the page shows that printing
    // takes its headings from the grid as it stands.
    m.Box().setHeading(1, "Patch");
    m.print1butt().push();
  });
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
  EXPECT_TRUE(hs->modalShown == std::vector<std::string>{"Midiwindow"}) << "no question";
  EXPECT_EQ(page->page, 1);
  EXPECT_NE(page->find("Strings"), nullptr);
  EXPECT_NE(page->find("Patch"), nullptr);
  EXPECT_NE(page->find("Song title: "), nullptr);
}

TEST_F(Grids, PrintAllPrintsEveryTitledSongOnItsOwnPageAndKeepsTheSongShown) {
  // Song 5, the one on show, gets no title and so must be missing from the printout, although it
  // is the current song.
  for (int s : {0, 2, 19}) setTitle(s, "Song " + std::to_string(s + 1));
  sid = 5;
  auto page = hs->answerPrint();
  onMidi([this](win::Midiwindow& m) {
    answerSure(*hs, true);
    m.printallbutt().push();
    EXPECT_EQ(m.songid().caption(), "6");
    // This edit comes after the run has gone through the other songs. It must land in song 5,
    // which shows that the grid as well as sid came back to it.
    m.Box().editCell(0, 1, "Brass");
  });
  EXPECT_EQ(page->page, 3);
  std::vector<std::string> printed;
  // rfind from position 0 matches only at the start of the text, and substr(12) drops the twelve
  // characters of "Song title: ". The entry for song 2 on the second page thus becomes "2 Song 3".
  for (const auto& e : page->entries)
    if (e.text.rfind("Song title: ", 0) == 0) printed.push_back(std::to_string(e.page) + " " + e.text.substr(12));
  EXPECT_EQ(printed, (std::vector<std::string>{"1 Song 1", "2 Song 3", "3 Song 20"}));
  EXPECT_EQ(sid, 5);
  EXPECT_EQ(mididata[0][1][5], "Brass");
}

TEST_F(Grids, ACancelledPrinterDialogLeavesPrintOneSilentAndPrintAllSaysSoOnce) {
  // Two titled songs, so that a dialog or a message repeated for each song would show up as an
  // extra entry in the lists below.
  for (int s : {1, 4}) setTitle(s, "Song");
  sid = 3;
  onMidi([this](win::Midiwindow& m) {
    m.print1butt().push();
    EXPECT_TRUE(hs->messages.empty());
    answerSure(*hs, true);
    m.printallbutt().push();
    EXPECT_EQ(hs->messages, std::vector<std::string>{"Sorry, can't find the printer"});
  });
  // One dialog belongs to Print 1 and one to Print all, which stops at the first refusal and does
  // not ask again for the second titled song.
  EXPECT_EQ(hs->printRequests, (std::vector<std::string>{"dialog", "dialog"}));
  EXPECT_EQ(sid, 3);
}

TEST_F(Grids, TheMidiWindowOpensFromF2TheContextualMenuAndTheMenu) {
  main().show();
  // The function key is held in the application's key state while a key event without a character
  // arrives. It is released before the next step so that later events don't find it still down.
  app().setKeyDown(kKeyF2, true);
  main().pressKey("");
  app().setKeyDown(kKeyF2, false);
  // Answers count from 0, so 7 picks the eighth item. It is queued first because the popup is
  // answered during the click.
  hs->popupAnswers.push_back(7);  // "8 Midi window"
  main().PA(3).click();
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"Midiwindow", "Midiwindow"}));
  EXPECT_EQ(sid, 3);
  // Queued only now, after the two openings above, so that it acts on the third one. Save must
  // stay available while the window is up.
  hs->onModal([this](Window& w) {
    EXPECT_TRUE(available(kv::menu::FileSave));
    w.hide();
  });
  app().chooseMenu(kv::menu::WindowsMidi);
}

TEST_F(Grids, TheHeadingsEditorShowsTheOpenersHeadingsAndTheOpenerTakesThemBack) {
  struct Case {
    const char* grid;
    std::vector<std::string> design;
  };
  const std::vector<Case> cases = {
      {"effects", {"BoxName", "ProgName", "Param", "setting"}},
      {"midi", {"TheBox", "Program", "Param", "setting"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    const bool fx = std::string(c.grid) == "effects";
    prefshavechanged = false;
    std::vector<std::string> shown;
    // The editor runs inside the button's push, so its handler is queued first. It reads the four
    // headings before typing, as they must be those of the grid that opened it.
    hs->onModal([&shown](Window& w) {
      auto& e = windowAs<win::editheadings>(w);
      for (int i = 0; i < 4; ++i) shown.push_back(e.field(i).text());
      typeInto(e.field(0), "Unit name too long");
      typeInto(e.field(3), "");
      e.pressKey("\r");
    });
    ListBox& grid = fx ? kv::lbwindow().Box() : kv::Midiwindow().Box();
    ListBox& other = fx ? kv::Midiwindow().Box() : kv::lbwindow().Box();
    // Taken now instead of from the design names: in the second case the other grid is the effects
    // grid, whose first heading the first case has already changed to "Unit name ".
    const std::string otherFirst = other.heading(0);
    if (fx)
      kv::lbwindow().PushButton2().push();
    else
      kv::Midiwindow().headbutt().push();
    EXPECT_EQ(shown, c.design);
    // Field 0 takes ten characters, so "Unit name too long" is cut after the second space, which
    // is kept.
    EXPECT_EQ(grid.heading(0), "Unit name ");
    EXPECT_EQ(grid.heading(3), "");
    EXPECT_EQ(grid.heading(4), "Param");
    EXPECT_EQ(other.heading(0), otherFirst);
    EXPECT_TRUE(prefshavechanged);
  }
}

TEST_F(Grids, DoneWithoutTypingKeepsTheHeadingsButMarksTheSettingsChanged) {
  prefshavechanged = false;
  hs->onModal([](Window& w) { windowAs<win::editheadings>(w).Donebutt().push(); });
  kv::Midiwindow().headbutt().push();
  EXPECT_EQ(kv::Midiwindow().Box().heading(0), "TheBox");
  EXPECT_EQ(kv::Midiwindow().Box().heading(11), "setting");
  // Done marks the settings without comparing the headings, so opening the editor and leaving it
  // this way is enough to set the flag.
  EXPECT_TRUE(prefshavechanged);
  EXPECT_EQ(kv::editheadings().field(1).limit(), 12);
  EXPECT_EQ(kv::editheadings().field(11).limit(), 7);
}

TEST_F(Grids, HeadingsGoThroughThePrefsFileAndComeBack) {
  // One heading is changed at the first column of one grid and one at the last column of the
  // other, so a mix-up of the grids or a shifted column in the file would show.
  kv::lbwindow().Box().setHeading(0, "Reverb");
  kv::Midiwindow().Box().setHeading(11, "Vel");
  ASSERT_TRUE(saveprefs());
  // The program is started anew after the save, so the headings checked below can only have come
  // from the file.
  fresh();
  start();
  EXPECT_EQ(kv::lbwindow().Box().heading(0), "Reverb");
  EXPECT_EQ(kv::lbwindow().Box().heading(11), "setting");
  EXPECT_EQ(kv::Midiwindow().Box().heading(0), "TheBox");
  EXPECT_EQ(kv::Midiwindow().Box().heading(11), "Vel");
  // Loading leaves the song windows built but hidden.
  EXPECT_FALSE(kv::lbwindow().visible());
  EXPECT_FALSE(kv::Midiwindow().visible());
}

TEST_F(Grids, EverythingEnteredInTheSongWindowsRoundTripsThroughTheSessionFile) {
  tc = "32";
  // The first and the last song, to catch an index that is off by one at either end.
  for (int s : {0, 19}) {
    onTrackSheet(s, [s](win::lbwindow& w) {
      // Builds a text that names its song and place, so a value loaded into the wrong slot can't
      // match. For song 19, row 9, column 11 the number is 9 * 12 + 11 = 119, giving "x19.119".
      auto v = [s](const std::string& what, int i) { return what + std::to_string(s) + "." + std::to_string(i); };
      for (int i = 0; i < 10; ++i) {
        typeInto(w.clock(i), v("c", i).substr(0, 8));
        typeInto(w.qt(i), v("q", i));
      }
      for (int i = 0; i < 4; ++i) typeInto(w.info(i), v("f", i));
      for (int i = 0; i < 32; ++i) {
        typeInto(w.t(i), v("t", i));
      }
      typeInto(w.scfield(), "two");
      // A text with a line break: it is stored with Chr(177) in place of the return, and turned
      // back into a return when the song is shown again after loading.
      w.scfield().editedByPerson("two\rlines");
      for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c) w.Box().editCell(r, c, v("x", r * 12 + c));
    });
    onMidi([s](win::Midiwindow& m) {
      for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 12; ++c) m.Box().editCell(r, c, "m" + std::to_string(s) + "." + std::to_string(r * 12 + c));
    });
  }
  // Copies are taken before fresh() and compared after loading, since the arrays themselves are
  // refilled from the file.
  const auto sqcBefore = sqc;
  const auto sqtBefore = sqt;
  const auto siBefore = si;
  const auto tdBefore = td;
  const auto ctBefore = ct;
  const auto fxBefore = fxdata;
  const auto midiBefore = mididata;
  EXPECT_EQ(ct[19], "two" + Chr(177) + "lines");
  EXPECT_EQ(fxdata[9][11][19], "x19.119");
  Module1::project = dir / "songs.kvn";
  ASSERT_TRUE(savefile(*Module1::project));
  fresh();
  startQuietly();
  loadafile(dir / "songs.kvn");
  EXPECT_EQ(sqc, sqcBefore);
  EXPECT_EQ(sqt, sqtBefore);
  EXPECT_EQ(si, siBefore);
  EXPECT_EQ(td, tdBefore);
  EXPECT_EQ(ct, ctBefore);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(fxdata[r], fxBefore[r]) << r;
  EXPECT_EQ(mididata, midiBefore);
  // And shown again as they were entered.
  onTrackSheet(19, [](win::lbwindow& w) {
    EXPECT_EQ(w.scfield().text(), "two\rlines");
    EXPECT_EQ(w.Box().cell(9, 11), "x19.119");
  });
}

TEST_F(Grids, ACellStillBeingEditedIsDataForEveryCommandPrintAndWindowSwitch) {
  enum class Check { Saved, Printed, Shown };
  struct Case {
    const char* what;
    // Acts while the MIDI window is in front with a cell of song 0 typed into and not yet finished.
    std::function<void(win::Midiwindow&)> act;
    Check check;
  };
  const std::vector<Case> cases = {
      {"File > Save session", [](win::Midiwindow&) { app().chooseMenu(kv::menu::FileSave); }, Check::Saved},
      {"its shortcut", [](win::Midiwindow&) { app().chooseShortcut("S"); }, Check::Saved},
      {"Print 1", [](win::Midiwindow& m) { m.print1butt().push(); }, Check::Printed},
      {"F5 shows the people window over it",
       [this](win::Midiwindow& m) {
         // Runs while the people window is up, so it shows that the cell was stored before that
         // window appeared and not only once the MIDI window closed.
         hs->onModal([](Window& people) {
           EXPECT_EQ(mididata[3][1][0], "Piano");
           people.hide();
         });
         app().setKeyDown(kKeyF5, true);
         m.pressKey("a");
         app().setKeyDown(kKeyF5, false);
       },
       Check::Shown},
  };
  const std::filesystem::path file = dir / "grid.kvn";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mididata[3][1][0] = "";
    Module1::project = file;
    // Cases that print nothing leave their answer unused. Without this, Print 1 would take the
    // answer left by the first case, and the page looked at below would stay empty.
    hs->printAnswers.clear();
    auto page = hs->answerPrint();
    onMidi([&c](win::Midiwindow& m) {
      TextHasChanged = false;
      // Opening the editor and setting its text leaves "Piano" in the editor only; the command
      // under test has to finish the edit itself.
      ASSERT_TRUE(m.Box().openEditor(3, 1));
      m.Box().setEditorText("Piano");
      c.act(m);
      EXPECT_FALSE(m.Box().editing());
      EXPECT_EQ(m.Box().cell(3, 1), "Piano");
    });
    EXPECT_EQ(mididata[3][1][0], "Piano");
    if (c.check == Check::Printed) {
      EXPECT_NE(page->find("Piano"), nullptr);
    }
    if (c.check == Check::Saved) {
      EXPECT_NE(testing::readAll(file).find("Piano"), std::string::npos);
      // The cell must be stored before the file is written: finishing it afterwards would leave
      // the text out of the file and set the flag again.
      EXPECT_FALSE(TextHasChanged);
      // Removed so that the next saving case can't pass on the file this one wrote.
      std::filesystem::remove(file);
    }
  }
}

TEST_F(Grids, QuitAsksAboutACellStillBeingEditedInTheEffectsGrid) {
  // With the settings unchanged here and the session flag cleared below, the unfinished cell is
  // the only reason left for Quit to ask.
  Module1::prefshavechanged = false;
  bool asked = false;
  onTrackSheet(2, [this, &asked](win::lbwindow& w) {
    TextHasChanged = false;
    ASSERT_TRUE(w.Box().openEditor(4, 1));
    w.Box().setEditorText("Hall");
    // Queued while the track sheet is already up, so it goes to the question that Quit brings and
    // not to the sheet.
    hs->onModal([&asked](Window& question) {
      asked = question.className() == "SaveChanges";
      windowAs<win::SaveChanges>(question).PushButton1().push();  // Oops!
    });
    app().chooseShortcut("Q");
  });
  EXPECT_TRUE(asked);
  EXPECT_FALSE(hs->quitRequested);
  // Turning down the quit keeps the edit: it was stored in song 2 before the question came up.
  EXPECT_EQ(fxdata[4][1][2], "Hall");
}

TEST_F(Grids, TheSongWindowsCloseBoxLeavesThemHiddenAsTheirOwnClosingButtonDoes) {
  struct Case {
    const char* what;
    std::function<Window&()> window;
    std::function<void()> open;
    // Tells whether the main window shows that the song has content, which closing by the close
    // box must bring up to date as well. The MIDI case has no marker to check and returns true.
    std::function<bool()> markerShown;
  };
  const std::vector<Case> cases = {
      {"track sheet", []() -> Window& { return kv::lbwindow(); },
       [] {
         td[0][3] = "Kick";
         main().t_MouseDown(3, 0, 0);
       },
       [] { return main().t(3).visible(); }},
      {"lyrics", []() -> Window& { return kv::lyricswindow(); },
       [] {
         lyrics[4] = "La la";
         sid = 4;
         app().chooseMenu(kv::menu::WindowsLyrics);
       },
       [] { return main().led(4).visible(); }},
      {"MIDI settings", []() -> Window& { return kv::Midiwindow(); }, [] { app().chooseMenu(kv::menu::WindowsMidi); },
       [] { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stays null if nothing was opened, which the ASSERT below catches before the pointer is used.
    Window* shown = nullptr;
    hs->onModal([&shown](Window& w) {
      shown = &w;
      w.closeBox();
    });
    c.open();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->visible());
    EXPECT_FALSE(shown->isClosed());
    // The window is hidden but not destroyed, so asking for it again must give the same object and
    // not a newly built one.
    EXPECT_EQ(&c.window(), shown);
    EXPECT_TRUE(c.markerShown());
  }
}

}  // namespace
}  // namespace kv
