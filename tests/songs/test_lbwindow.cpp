// The track sheet window as a person uses it: opened from the main window on a song, its fields written
// back into the song's tables, the all-song clicks, the chooser, Close and the markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/menunames.h"
#include "people/peoplewindow.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "printing/cuswindow.h"
#include "song_windows_fixture.h"
#include "songs/lyricswindow.h"

namespace kv {
namespace {

using namespace Module1;
using testing::answerSure;
using testing::SongWindowsTest;
using testing::typeInto;

using TrackSheet = SongWindowsTest;

// The song is opened through its slot number, so the value under index 4 in each table has to
// reach the matching field. The second index is the song; the first picks the field, as in
// sqc[2][4] for clock(2).
TEST_F(TrackSheet, TheMarkerOpensTheSongAndShowingItLeavesTheSessionUnchanged) {
  sqc[2][4] = "01.30";
  sqt[2][4] = "Chorus";
  si[0][4] = "120";
  td[5][4] = "Snare";
  ct[4] = "a" + Chr(177) + "b";
  onTrackSheet(4, [](win::lbwindow& w) {
    EXPECT_EQ(w.clock(2).text(), "01.30");
    EXPECT_EQ(w.qt(2).text(), "Chorus");
    EXPECT_EQ(w.info(0).text(), "120");
    EXPECT_EQ(w.t(5).text(), "Snare");
    EXPECT_EQ(w.scfield().text(), "a\rb");
    // Nothing in this test sets the track count, so the 24 comes from the state the session starts
    // in.
    EXPECT_EQ(w.trackcount().caption(), "(24 tracks selected)");
  });
  EXPECT_EQ(sid, 4);
  // A failed ASSERT stops the test here, because calling back() on an empty vector is undefined
  // behaviour.
  ASSERT_FALSE(hs->modalShown.empty());
  EXPECT_EQ(hs->modalShown.back(), "lbwindow");
  // Showing the song is no edit.
  EXPECT_FALSE(TextHasChanged);
  // Written back unchanged, the comment's line break as Chr(177) again.
  EXPECT_EQ(ct[4], "a" + Chr(177) + "b");
  // Closing writes the fields back into the tables, so an untouched name has to survive that trip
  // as well.
  EXPECT_EQ(td[5][4], "Snare");
}

TEST_F(TrackSheet, TheTrackCountEnablesWholeColumnsAndTheRestShowThisSongsNames) {
  // Both songs get different text in all 32 slots. A field that kept the first song's name after
  // the switch would read "zero5" instead of "one5" and show up at once.
  for (int i = 0; i < 32; ++i) {
    td[i][0] = "zero" + std::to_string(i);
    td[i][1] = "one" + std::to_string(i);
  }
  for (const char* count : {"8", "16", "24", "32"}) {
    SCOPED_TRACE(count);
    tc = count;
    // The count is kept as text and converted here. With "16", n is 16, so fields 0 to 15 must be
    // enabled and 16 to 31 disabled.
    const int n = ToInt32(Val(count));
    onTrackSheet(0, [n](win::lbwindow& w) {
      // Showing another song through the chooser leaves no name of the first song in any field.
      w.titlepopup().setListIndex(1);
      for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(w.t(i).enabled(), i < n) << i;
        // The text is expected beyond n as well: a disabled field still follows the song shown.
        EXPECT_EQ(w.t(i).text(), "one" + std::to_string(i));
      }
    });
  }
}

TEST_F(TrackSheet, AtActivationAnSmpteThatIsUnsetTakesTheCustomiseDefault) {
  // This field supplies the default. It is set before any song is shown because the value is taken
  // at activation.
  kv::cuswindow().smptefield().setText("30 fps");
  si[3][0] = "?";
  si[3][1] = "";
  si[3][2] = "25 fps";
  // Each song needs a showing of its own, since activation fills in the song it opens on. "?" and
  // an empty string both count as unset, while "25 fps" is a real value and stays.
  for (int s : {0, 1, 2}) onTrackSheet(s, [](win::lbwindow&) {});
  EXPECT_EQ(si[3][0], "30 fps");
  EXPECT_EQ(si[3][1], "30 fps");
  EXPECT_EQ(si[3][2], "25 fps");
  // A song chosen in the chooser gets it only at the next activation.
  si[3][3] = "?";
  // The sheet opens on song 2, whose value is already set, and then moves to song 3. The "?" left
  // there shows that choosing a song does not run the activation step.
  onTrackSheet(2, [](win::lbwindow& w) { w.titlepopup().setListIndex(3); });
  EXPECT_EQ(si[3][3], "?");
  // The chooser moves the current song along with the display, and that choice outlasts the
  // window.
  EXPECT_EQ(sid, 3);
}

TEST_F(TrackSheet, TheChooserListsTheRealTitlesAndChoosingNoRowChangesNothing) {
  setTitle(0, "Intro");
  setTitle(2, "Outro");
  inf[0] = "Bring cables";
  main().StaticText8().click();  // the info view shows the date notes in the title fields
  // This proves the info view is really on. Without it the chooser checks could pass even if the
  // titles were read straight from the fields on the main window.
  ASSERT_EQ(main().songtitle(0).text(), "Bring cables");
  onTrackSheet(2, [](win::lbwindow& w) {
    EXPECT_EQ(w.titlepopup().list(0), "Intro");
    // Song 1 has no title, and the chooser stands ">" in for it.
    EXPECT_EQ(w.titlepopup().list(1), ">");
    EXPECT_EQ(w.titlepopup().text(), "Outro");
    // An index of -1 means that no row is chosen. The song has to stay the same while the window
    // is up, and again after closing, when the fields are written back.
    w.titlepopup().setListIndex(-1);
    EXPECT_EQ(sid, 2);
  });
  EXPECT_EQ(sid, 2);
}

TEST_F(TrackSheet, EverySongChooserAndListShowsTheRealTitlesWhileTheInfoViewIsOn) {
  setTitle(0, "Intro");
  setTitle(2, "Outro");
  inf[0] = "Bring cables";
  // Song 1 has a note but no title, so a window that read the visible fields would list "?" here
  // instead of its own placeholder.
  inf[1] = "?";
  main().StaticText8().click();
  ASSERT_EQ(main().songtitle(0).text(), "Bring cables");
  struct Case {
    const char* window;
    // A function rather than a ready list, so that each window is shown inside the loop, after the
    // info view has been switched on.
    std::function<std::vector<std::string>()> rows;  // shows the window and reads its songs
    const char* untitled;
  };
  // The chooser is looked up by control name, so one helper serves three window classes. The rows
  // are copied out before the window is hidden.
  auto popupRows = [](Window& w) {
    w.show();
    const PopupMenu& chooser = w.get<PopupMenu>("titlepopup");
    std::vector<std::string> rows;
    for (int i = 0; i < chooser.listCount(); ++i) rows.push_back(chooser.list(i));
    w.hide();
    return rows;
  };
  // The lyrics window has a list box where the others have a popup, hence its own reader, and it
  // writes "No Title" where they write ">".
  const std::vector<Case> cases = {
      {"track sheet", [&] { return popupRows(kv::lbwindow()); }, ">"},
      {"MIDI", [&] { return popupRows(kv::Midiwindow()); }, ">"},
      {"people", [&] { return popupRows(kv::peoplewindow()); }, ">"},
      {"lyrics",
       [] {
         auto& w = kv::lyricswindow();
         w.show();
         std::vector<std::string> rows;
         for (int i = 0; i < w.box().listCount(); ++i) rows.push_back(w.box().list(i));
         w.hide();
         return rows;
       },
       "No Title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const std::vector<std::string> rows = c.rows();
    // The session has 20 songs, and each of them needs a row, titled or not. Stopping here on a
    // wrong size keeps the indexing below within bounds.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0], "Intro");
    EXPECT_EQ(rows[1], c.untitled);
    EXPECT_EQ(rows[2], "Outro");
  }
  EXPECT_EQ(main().songtitle(0).text(), "Bring cables") << "the info view stays on";
}

TEST_F(TrackSheet, CloseSetsEveryMarkerFromItsSongsTrackNames) {
  td[7][3] = "Bass";
  td[0][5] = "?";
  // Marker 5 starts out visible so that Close has to hide it. Its song holds just a "?", which
  // does not count as a track name.
  main().t(5).setVisible(true);
  onTrackSheet(0, [](win::lbwindow& w) {
    // Songs shown through the chooser are judged by their own names too.
    w.titlepopup().setListIndex(9);
    // The typing happens after the move to song 9, so "Kick" belongs to that song. Marker 9 must
    // appear, while marker 0, for the song the sheet was opened on, stays hidden.
    typeInto(w.t(0), "Kick");
  });
  EXPECT_TRUE(main().t(3).visible());
  EXPECT_FALSE(main().t(5).visible());
  EXPECT_TRUE(main().t(9).visible());
  EXPECT_FALSE(main().t(0).visible());
  // Closing the sheet leaves the main window on screen.
  EXPECT_TRUE(main().visible());
}

TEST_F(TrackSheet, TypingIsStoredAndShiftClickClears) {
  onTrackSheet(6, [](win::lbwindow& w) {
    typeInto(w.qt(0), "Verse");
    typeInto(w.info(1), "A min");
    typeInto(w.t(2), "Vox");
    // A shift-click empties the field and the stored value with it, here for one clock field and
    // for the comment.
    w.clock(9).click(kShift);
    w.scfield().click(kShift);
  });
  EXPECT_EQ(sqt[0][6], "Verse");
  EXPECT_EQ(si[1][6], "A min");
  EXPECT_EQ(td[2][6], "Vox");
  EXPECT_EQ(sqc[9][6], "");
  EXPECT_EQ(ct[6], "");
}

TEST_F(TrackSheet, ReturnIsRefusedInTrackNamesAndTheComment) {
  onTrackSheet(0, [](win::lbwindow& w) {
    typeInto(w.t(0), "Gtr");
    // The Return is sent through the window's key handling, after typing has put text in the
    // field. The text has to stay as it was, without a break at its end.
    w.pressKey("\r");
    EXPECT_EQ(w.t(0).text(), "Gtr");
    typeInto(w.scfield(), "line");
    w.pressKey("\r");
    EXPECT_EQ(w.scfield().text(), "line");
  });
}

TEST_F(TrackSheet, LineBreaksEnteringTheCommentAreStoredAsOneCharacter) {
  struct Case {
    const char* pasted;
    std::string stored;
  };
  // A CR LF pair counts as one break, so the six characters of "a\r\nb\r\n" are stored as four.
  // The last row pastes the UTF-8 bytes of U+00B1, which is code point 177, the same character
  // that stands for a stored break.
  const std::vector<Case> cases = {
      {"a\rb", "a" + Chr(177) + "b"},
      {"a\nb", "a" + Chr(177) + "b"},
      {"a\r\nb\r\n", "a" + Chr(177) + "b" + Chr(177)},
      {"x\xC2\xB1y", "x" + Chr(177) + "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    onTrackSheet(0, [&c](win::lbwindow& w) {
      w.scfield().click();
      // The edit arrives without key presses, so the conversion cannot depend on the key handling
      // that refuses Return.
      w.scfield().editedByPerson(c.pasted);
    });
    EXPECT_EQ(ct[0], c.stored);
  }
  // This relies on the last case still being stored. The plus-minus sign pasted there cannot be
  // told from a break, so it comes back as "\r".
  onTrackSheet(0, [](win::lbwindow& w) { EXPECT_EQ(w.scfield().text(), "x\ry"); });
}

TEST_F(TrackSheet, OptionClickFillsEmptyAndUnknownSlotsOfEverySong) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::string> before, after;  // slot 1 of songs 0..3 (the field is on song 0)
  };
  // The first value of each before list equals the source, because the click is made on song 0. An
  // empty source behaves differently from the others: it also overwrites real names, so "Organ"
  // and "Bass" are lost.
  const std::vector<Case> cases = {
      {"a text fills empty and ?", "Piano", {"Piano", "", "?", "Organ"}, {"Piano", "Piano", "Piano", "Organ"}},
      {"? fills only the empty", "?", {"?", "", "?", "Organ"}, {"?", "?", "?", "Organ"}},
      {"empty empties every song", "", {"", "Organ", "?", "Bass"}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Songs 4 to 19 start as "?", which gives the far end of the table a known state in each
    // round.
    for (int s = 0; s < 20; ++s) td[1][s] = s < 4 ? c.before[static_cast<std::size_t>(s)] : "?";
    onTrackSheet(0, [](win::lbwindow& w) { w.t(1).click(kOption); });
    for (int s = 0; s < 4; ++s) EXPECT_EQ(td[1][s], c.after[static_cast<std::size_t>(s)]) << s;
    // Songs without a title are reached like any other.
    EXPECT_EQ(td[1][19], c.source);
  }
}

TEST_F(TrackSheet, CommandClickWipesEqualValuesOnlyAfterAYes) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    // Odd songs get "Bridge" and even ones "Solo". Refilling the table in each round keeps the two
    // answers independent of each other.
    for (int s = 0; s < 20; ++s) sqt[3][s] = s % 2 ? "Bridge" : "Solo";
    onTrackSheet(1, [this, yes](win::lbwindow& w) {
      // The answer is queued before the click, because the click itself raises the question and
      // waits for it.
      answerSure(*hs, yes);
      w.qt(3).click(kCommand);
      EXPECT_EQ(w.qt(3).text(), yes ? "" : "Bridge");
    });
    EXPECT_EQ(kv::surewindow().StaticText1().caption(), "Wipe equal data in all songs? No undo.");
    // Song 3 shares the value of song 1, where the click was made, so a yes reaches it. Song 2
    // holds a different value and is left alone either way.
    EXPECT_EQ(sqt[3][3], yes ? "" : "Bridge");
    EXPECT_EQ(sqt[3][2], "Solo");
  }
}

TEST_F(TrackSheet, TheMenuItemTheContextualMenuAndTheMenusWhileInFront) {
  sid = 7;
  // The handler is registered before the menu is chosen, since the window is modal and has to be
  // hidden from inside its own showing.
  hs->onModal([this](Window& w) {
    EXPECT_EQ(w.className(), "lbwindow");
    EXPECT_TRUE(available(kv::menu::FileSave));
    EXPECT_TRUE(available(kv::menu::FileQuit));
    w.hide();
  });
  app().chooseMenu(kv::menu::WindowsCue);
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"lbwindow"});

  // Popup answers count from 0, so this picks the first item of the contextual menu. Song 11
  // becomes the current one although song 7 was current before.
  hs->popupAnswers.push_back(0);
  main().PA(11).click();
  EXPECT_EQ(sid, 11);
  ASSERT_FALSE(hs->modalShown.empty());
  EXPECT_EQ(hs->modalShown.back(), "lbwindow");
}

TEST_F(TrackSheet, FunctionKeysOpenTheirWindowsOverTheTrackSheet) {
  const std::vector<std::pair<int, const char*>> cases = {
      {kKeyF2, "Midiwindow"}, {kKeyF3, "Dwindow"}, {kKeyF5, "peoplewindow"}, {kKeyF6, "Calwindow"}};
  for (const auto& [key, window] : cases) {
    SCOPED_TRACE(window);
    // The record is cleared for each key, so the comparison below sees the sheet and exactly one
    // window opened over it.
    hs->modalShown.clear();
    // The init capture copies the key because a structured binding cannot be captured directly by
    // a lambda before C++20.
    onTrackSheet(0, [key = key](win::lbwindow& w) {
      // The held state and the key event are separate steps here: the empty event carries no
      // character, so the held key decides what opens. It is released again so that it does not
      // carry over into the next case.
      app().setKeyDown(key, true);
      w.pressKey("");
      app().setKeyDown(key, false);
    });
    EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"lbwindow", window}));
  }
}

TEST_F(TrackSheet, LyricsAndPrefsOpenModallyAndPeopleBesideTheSheet) {
  // These are read while the sheet is still up, because closing it would change what visible()
  // reports.
  bool peopleShown = false, sheetStillInFront = false;
  onTrackSheet(0, [&](win::lbwindow& w) {
    w.lyricsbutt().push();
    w.opbutt().push();
    // The People button returns at once, leaving the people window up beside the track sheet.
    w.pepbutt().push();
    peopleShown = peoplewindow().visible();
    sheetStillInFront = w.visible();
  });
  // The people window is missing from this list because its button shows it without a modal loop.
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"lbwindow", "lyricswindow", "prefswindow"}));
  EXPECT_TRUE(peopleShown);
  EXPECT_TRUE(sheetStillInFront);
  // Nothing else in the test closes it, so it is put away by hand.
  peoplewindow().hide();
}

// ------------------------------------------------------------------------------------ printing

// The first text on page p of a print that starts with `prefix`, or nothing.
std::string textOn(const RecordingPage& page, int p, const std::string& prefix) {
  // Searching backwards from position 0 can match just at the start, which makes this a test for a
  // prefix.
  for (const auto& e : page.entries)
    if (e.page == p && e.text.rfind(prefix, 0) == 0) return e.text;
  // A missing line gives an empty string, so the caller's comparison fails with a readable
  // message.
  return {};
}

TEST_F(TrackSheet, PrintThisSongPrintsTheSongShownUnderTheChoosersTitleAndLeavesTheDefaults) {
  auto& cus = cuswindow();
  cus.pssbutt().setValue(true);
  cus.pnbutt().setValue(true);
  // The default and the song's own producer differ on purpose: paper must show "Ana", and the
  // field must show the default again afterwards.
  cus.prodfield().setText("House Producer");
  si[0][3] = "120";
  workers[0][3] = "Ana";
  // The printer dialog is answered in advance, and the returned page records what is drawn once
  // the button is pushed.
  auto page = hs->answerPrint();
  onTrackSheet(3, [](win::lbwindow& w) { w.patsbutt().push(); });
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
  EXPECT_EQ(page->page, 1);
  // Song 4 has no title: the chooser's ">" is its title on paper.
  EXPECT_NE(page->find(">"), nullptr);
  EXPECT_EQ(textOn(*page, 1, "Tempo: "), "Tempo: 120");
  EXPECT_EQ(textOn(*page, 1, "Producer: "), "Producer: Ana");
  // What the print copied into the header is gone again: the defaults stay the defaults.
  EXPECT_EQ(cus.prodfield().text(), "House Producer");
  // The tempo field was empty before the print, so "120" still standing here would mean a copied
  // value was left behind.
  EXPECT_EQ(cus.tempoField().text(), "");
}

TEST_F(TrackSheet, PrintAllSongsPrintsEveryTitledSongOnItsOwnPageAndKeepsTheSongShown) {
  // Three titled songs give three pages. Song 6, the one on screen, has no title and gets no page.
  for (int s : {0, 1, 3}) setTitle(s, "Song " + std::to_string(s + 1));
  // Song 3 is the last one printed. If printing left the sheet pointing at it, the "96" typed
  // afterwards would land there instead of in song 6.
  const std::string lastPrintedTempo = si[0][3];
  auto page = hs->answerPrint();
  onTrackSheet(6, [this](win::lbwindow& w) {
    answerSure(*hs, true);
    w.Patsallbutt().push();
    // The window goes on with its song.
    typeInto(w.info(0), "96");
  });
  EXPECT_EQ(kv::surewindow().StaticText1().caption(), "Print track sheets for all songs?");
  EXPECT_EQ(page->page, 3);
  for (int p : {1, 2, 3}) {
    const auto t = page->texts(p);
    // Picks the title number for the page: p = 3 takes the third character of "124", giving "Song
    // 4", the title of slot 3.
    const std::string title = "Song " + std::string(1, "124"[p - 1]);
    EXPECT_NE(std::find(t.begin(), t.end(), title), t.end()) << title;
  }
  EXPECT_EQ(sid, 6);
  EXPECT_EQ(si[0][6], "96");
  EXPECT_EQ(si[0][3], lastPrintedTempo);
}

TEST_F(TrackSheet, ACancelledPrinterDialogBeepsAndSaysSoAndNopePrintsNothing) {
  setTitle(2, "Song 3");
  onTrackSheet(2, [this](win::lbwindow& w) {
    // No print answer is prepared in this test, so the dialog counts as cancelled for both
    // buttons.
    for (int button : {0, 1}) {
      SCOPED_TRACE(button);
      hs->messages.clear();
      const int beeps = hs->beeps;
      // Printing all songs asks for confirmation before the printer dialog, so that button needs a
      // yes first to get as far as the cancel.
      if (button == 1) answerSure(*hs, true);
      (button == 0 ? w.patsbutt() : w.Patsallbutt()).push();
      EXPECT_EQ(hs->beeps, beeps + 1);
      EXPECT_EQ(hs->messages, std::vector<std::string>{"Sorry, can't find the printer..."});
    }
    // The earlier rounds asked for the dialog, so the list is emptied to show that a no ends the
    // job before the dialog is reached.
    hs->printRequests.clear();
    answerSure(*hs, false);
    w.Patsallbutt().push();
    EXPECT_TRUE(hs->printRequests.empty());
  });
  EXPECT_EQ(sid, 2);
}

TEST_F(TrackSheet, CustomiseShowsTheSongsTitleAndFactsAndKeepsTheCrewDefaults) {
  auto& cus = cuswindow();
  cus.engfield().setText("House Engineer");
  setTitle(5, "Harbour");
  si[1][5] = "E minor";
  // The song has an engineer of its own, yet the customise window must go on showing the default.
  // Title and key are taken from the song.
  workers[1][5] = "Lee";
  std::string shownTitle, shownKey, shownEngineer;
  onTrackSheet(5, [&](win::lbwindow& w) {
    // Registered while the sheet is already up, so it applies to the next modal window, the
    // customise window. The values are copied out before that window is hidden.
    hs->onModal([&](Window& c) {
      shownTitle = cus.songtitlefield().text();
      shownKey = cus.keyfield().text();
      shownEngineer = cus.engfield().text();
      c.hide();
    });
    w.ocbutt().push();
  });
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"lbwindow", "cuswindow"}));
  EXPECT_EQ(shownTitle, "Harbour");
  EXPECT_EQ(shownKey, "E minor");
  EXPECT_EQ(shownEngineer, "House Engineer");
  // The hand-off is meant to stay.
  EXPECT_EQ(cus.songtitlefield().text(), "Harbour");
}

}  // namespace
}  // namespace kv
