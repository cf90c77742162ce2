// The lyrics window: the song list, editing and keeping, the questions that keep an edit from being lost,
// dropped files, the markers on the main window, and lyrics and date notes through save and open.
#include <algorithm>
#include <string>
#include <vector>

#include "app/menunames.h"
#include "app/savechanges.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "songs/lyricswindow.h"
#include "songs_fixture.h"

namespace kv::testing {
namespace {

using win::lyricswindow;

// Shared steps for the tests below. A test opens the window with openFromMarker, acts inside the
// callback, and queues answers before the action that asks. Closing comes after the callback
// returns, so an answer meant for Close is queued as its last step.
class Lyrics : public SongsTest {
 protected:
  // A click on the main window's "L" marker of song `slot`.
  void openFromMarker(int slot, const std::function<void(lyricswindow&)>& act) {
    // A song without lyrics has a hidden marker, so it is made visible before it is clicked. Tests
    // that later find it hidden therefore see the window's own update.
    main().led(slot).setVisible(true);
    whileShown<lyricswindow>([slot] { main().led(slot).click(); }, act);
  }

  // The next question is answered "yes" or "no", and remembered.
  void answer(bool yes) { answerSure(*hs, yes, &questions); }

  static void type(lyricswindow& w, const std::string& text) {
    // The click comes first because typed text goes to the field that has the focus.
    w.lyfield().click();
    w.lyfield().typeText(text);
  }

  fs::path fileWith(const std::string& name, const std::string& bytes) {
    // The bytes are passed as a std::string, so test files may contain zero bytes.
    writeAll(dir / name, bytes);
    return dir / name;
  }

  // Collects the texts in the order asked. It grows over a whole test, so a loop that checks it
  // for each case has to clear it.
  std::vector<std::string> questions;
};

TEST_F(Lyrics, EachOpenerShowsTheWindowOnTheCurrentSong) {
  struct Case {
    const char* what;
    std::function<void()> open;
    int song;
  };
  // The three routes name the song differently: the marker and the contextual menu through the
  // control clicked, the menu bar through the current song in sid. Popup answer 1 is the second
  // item, as answers count from 0.
  const std::vector<Case> cases = {
      {"L marker", [] { main().led(6).setVisible(true), main().led(6).click(); }, 6},
      {"contextual menu item 2", [this] { hs->popupAnswers.push_back(1), main().PA(3).click(); }, 3},
      {"Windows > Lyrics", [] { Module1::sid = 11, app().chooseMenu(kv::menu::WindowsLyrics); }, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lyrics are stored before opening, because the window loads them when it is shown.
    Module1::lyrics[static_cast<std::size_t>(c.song)] = std::string("Verse of ") + c.what;
    whileShown<lyricswindow>(c.open, [&c](lyricswindow& w) {
      EXPECT_EQ(w.id(), c.song);
      // The selected row and the window's own song number have to agree, since the row decides
      // which song a later move leaves.
      EXPECT_EQ(w.box().listIndex(), c.song);
      EXPECT_EQ(w.lyfield().text(), std::string("Verse of ") + c.what);
    });
  }
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"lyricswindow", "lyricswindow", "lyricswindow"}));
}

TEST_F(Lyrics, TheListShowsEveryTitleAsItIsNowAndNoTitleForAnEmptyOne) {
  main().songtitle(0).setText("Northern Drift");
  main().songtitle(19).setText("Coda");
  openFromMarker(0, [](lyricswindow& w) {
    // Stops the test on a wrong count before rows up to 19 are read.
    ASSERT_EQ(w.box().listCount(), 20);
    EXPECT_EQ(w.box().list(0), "Northern Drift");
    EXPECT_EQ(w.box().list(1), "No Title");
    EXPECT_EQ(w.box().list(19), "Coda");
    EXPECT_EQ(w.box().height(), 323);
    // Straight after activation the count shows nothing.
    EXPECT_EQ(w.charfield().caption(), "");
  });
}

TEST_F(Lyrics, TypingCountsCharactersRefusesStarsAndMarksTheSessionKeptOrNot) {
  openFromMarker(2, [](lyricswindow& w) {
    Module1::TextHasChanged = false;
    // The star is dropped, and what remains counts as three: the accented letter, the emoji and
    // the return are one character each, however many bytes they take.
    type(w, "é*😀\r");
    EXPECT_EQ(w.lyfield().text(), "é😀\r");
    EXPECT_EQ(w.charfield().caption(), "3");
    EXPECT_TRUE(w.ptsbutt().enabled());
    EXPECT_TRUE(Module1::TextHasChanged);
    // Typing marks the session as changed but stores nothing; the table is written when the edit
    // is kept.
    EXPECT_EQ(Module1::lyrics[2], "");
    // Three characters are already in the field, so the 3100 more run into the limit of 3000 for
    // the whole text.
    w.lyfield().typeText(std::string(3100, 'a'));
    EXPECT_EQ(Len(w.lyfield().text()), 3000);
    w.keepbutt().push();
    EXPECT_EQ(Len(Module1::lyrics[2]), 3000);
  });
  EXPECT_TRUE(main().led(2).visible());
}

TEST_F(Lyrics, APasteKeptWithoutAKeyStillMarksTheSession) {
  openFromMarker(4, [](lyricswindow& w) {
    Module1::TextHasChanged = false;
    w.lyfield().click();
    EXPECT_TRUE(w.keepbutt().enabled());
    // A change without key presses still has its stars removed and its breaks turned into CR. The
    // two CR LF pairs before "four" become two returns, so the blank line survives.
    w.lyfield().editedByPerson("one*\ntwo\r\n\r\nfour");
    EXPECT_EQ(w.lyfield().text(), "one\rtwo\r\rfour");
    // Without a key the session flag stays down, which leaves it to Keep to raise it when the
    // stored text really changes.
    EXPECT_FALSE(Module1::TextHasChanged);
    w.keepbutt().push();
    EXPECT_EQ(Module1::lyrics[4], "one\rtwo\r\rfour");
    EXPECT_TRUE(Module1::TextHasChanged);
    // Keeping what is already kept changes nothing.
    Module1::TextHasChanged = false;
    w.keepbutt().push();
    EXPECT_FALSE(Module1::TextHasChanged);
    EXPECT_TRUE(w.keepbutt().enabled());
  });
}

TEST_F(Lyrics, MovingToAnotherSongAsksAboutAnUnkeptEdit) {
  struct Case {
    bool yes;
    std::string song1, song5;
  };
  // Song 5 expects "five" in both rows: whatever the answer, the edit belongs to the song being
  // left and must not land on the one moved to.
  for (const Case& c : {Case{true, "new words", "five"}, Case{false, "old words", "five"}}) {
    SCOPED_TRACE(c.yes ? "yes" : "no");
    // The yes round overwrites song 1, so both songs are set again before each round.
    Module1::lyrics[1] = "old words";
    Module1::lyrics[5] = "five";
    questions.clear();
    openFromMarker(1, [&](lyricswindow& w) {
      w.lyfield().click();
      // Selecting everything makes the typing replace the old words instead of adding to them.
      w.lyfield().selectAll();
      w.lyfield().typeText("new words");
      // Queued before the row changes, because the change of row raises the question.
      answer(c.yes);
      w.box().setListIndex(5);
      EXPECT_EQ(questions, std::vector<std::string>{"Keep this edit?"});
      EXPECT_EQ(w.id(), 5);
      EXPECT_EQ(w.lyfield().text(), "five");
      // Nothing was edited on song 5: moving on asks nothing.
      w.box().setListIndex(7);
      EXPECT_EQ(questions.size(), 1u);
    });
    EXPECT_EQ(Module1::lyrics[1], c.song1);
    EXPECT_EQ(Module1::lyrics[5], c.song5);
  }
}

TEST_F(Lyrics, KeepWritesTheChosenSongAndTheNextShowingGoesBackToTheCurrentOne) {
  openFromMarker(3, [](lyricswindow& w) {
    w.box().setListIndex(8);
    type(w, "eight");
    w.keepbutt().push();
  });
  EXPECT_EQ(Module1::lyrics[8], "eight");
  // Choosing a row here moves the window but not the current song, unlike the chooser on the track
  // sheet.
  EXPECT_EQ(Module1::sid, 3);
  EXPECT_TRUE(main().led(8).visible());
  // Opening forced this marker on, and song 3 has no lyrics, so it has to be off again by now.
  EXPECT_FALSE(main().led(3).visible());
  whileShown<lyricswindow>([] { app().chooseMenu(kv::menu::WindowsLyrics); },
                           [](lyricswindow& w) { EXPECT_EQ(w.id(), 3); });
}

TEST_F(Lyrics, CloseAsksAboutAnUnkeptEditAndShiftClickEmptiesOnlyTheField) {
  Module1::lyrics[0] = "   ";
  openFromMarker(0, [this](lyricswindow& w) {
    // The shift-click clears the field and the marker at once, but the stored lyrics wait for the
    // question at closing.
    w.lyfield().click(kShift);
    EXPECT_EQ(w.lyfield().text(), "");
    EXPECT_FALSE(main().led(0).visible());
    EXPECT_EQ(Module1::lyrics[0], "   ");
    answer(false);
  });
  EXPECT_EQ(questions, std::vector<std::string>{"Keep this edit?"});
  EXPECT_EQ(Module1::lyrics[0], "   ");
  // Lyrics of blanks are lyrics.
  EXPECT_TRUE(main().led(0).visible());

  // The same steps with a yes: the empty text is stored and the marker stays off.
  openFromMarker(0, [this](lyricswindow& w) {
    w.lyfield().click(kShift);
    answer(true);
  });
  EXPECT_EQ(Module1::lyrics[0], "");
  EXPECT_FALSE(main().led(0).visible());
}

TEST_F(Lyrics, AReturnFromAWindowOverItLeavesAnUnkeptEditInPlace) {
  Module1::lyrics[2] = "kept";
  openFromMarker(2, [this](lyricswindow& w) {
    // The edit is made on song 6 while song 2 is current, so the two possible targets of a return
    // can be told apart.
    w.box().setListIndex(6);
    type(w, "typed");
    // The preferences, shown over the lyrics window and closed again.
    app().chooseMenu(kv::menu::Editprefs);
    EXPECT_EQ(w.id(), 6);
    EXPECT_EQ(w.box().listIndex(), 6);
    EXPECT_EQ(w.lyfield().text(), "typed");
    // Keeping removes the reason to stay on song 6, so the second return loads song 2.
    w.keepbutt().push();
    // With nothing unkept, a return goes back to the current song as ever.
    app().chooseMenu(kv::menu::Editprefs);
    EXPECT_EQ(w.id(), 2);
    EXPECT_EQ(w.lyfield().text(), "kept");
  });
  EXPECT_EQ(Module1::lyrics[6], "typed");
  // Returning from another window never raises the question here, with or without an unkept edit.
  EXPECT_TRUE(questions.empty());
}

TEST_F(Lyrics, ADroppedTextFileIsAppendedWithItsLineBreaksAsCrAndItsStarsLeftOut) {
  const std::string big = std::string(4000, 'x') + "\n";
  openFromMarker(9, [&](lyricswindow& w) {
    Module1::TextHasChanged = false;
    w.lyfield().setText("first");
    // The text is added after "first". Each line ends in a CR, including the last one, "d", which
    // has no break in the file.
    w.lyfield().dropFile(fileWith("words.txt", "a*b\r\nc\nd"));
    EXPECT_EQ(w.lyfield().text(), "firstab\rc\rd\r");
    // Neither the drop nor setText counts as typing, so the session flag and the Keep button stay
    // as they were.
    EXPECT_FALSE(Module1::TextHasChanged);
    EXPECT_FALSE(w.keepbutt().enabled());
    // A drop is not typing: the field's limit does not bind it.
    w.lyfield().setText("");
    w.lyfield().dropFile(fileWith("big.txt", big));
    // The file has 4000 letters and one line break, and a closing CR follows: 4000 + 1 + 1 = 4002.
    EXPECT_EQ(Len(w.lyfield().text()), 4002);
    EXPECT_EQ(w.lyfield().text().back(), '\r');
    answer(false);
  });
  EXPECT_EQ(hs->beeps, 0);
  EXPECT_EQ(Module1::lyrics[9], "");
}

TEST_F(Lyrics, ADropThatIsNotASmallTextFileAddsNothingAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<fs::path()> file;
    const char* message;
  };
  // One byte over the limit is the smallest file refused for its size. The binary sample is given
  // its length of 12, because a string built from the literal alone would end at the first zero
  // byte and hold just "RIFF", which is plain text.
  const std::vector<Case> cases = {
      {"too large", [this] { return fileWith("huge.txt", std::string(kHandedTextMaxBytes + 1, 'a')); },
       "This file is too large to drop here."},
      {"binary", [this] { return fileWith("take.wav", std::string("RIFF\0\0\0\0WAVE", 12)); },
       "This file is not text."},
      {"folder", [this] { return dir; }, "Only a text file can be dropped here."},
  };
  openFromMarker(1, [&](lyricswindow& w) {
    // Typed, so the message over the window leaves it in place.
    type(w, "as it was");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      hs->messages.clear();
      // The beep counter runs on through the loop, so each case compares with its value just
      // before the drop.
      const int beeps = hs->beeps;
      w.lyfield().dropFile(c.file());
      EXPECT_EQ(w.lyfield().text(), "as it was");
      EXPECT_EQ(hs->beeps, beeps + 1);
      EXPECT_EQ(hs->messages, std::vector<std::string>{c.message});
    }
    answer(false);
  });
}

TEST_F(Lyrics, TheSizeMenuSetsTheTextSizeOfTheWholeField) {
  openFromMarker(0, [](lyricswindow& w) {
    EXPECT_EQ(w.lyfield().font().size, 16);
    EXPECT_EQ(w.PopupMenu1().rows(), (std::vector<std::string>{"10", "12", "14", "16", "18", "20", "22", "24", "28"}));
    // Rows count from 0, so 8 is the ninth and last one, "28". The font name must not change with
    // the size.
    w.PopupMenu1().choose(8);
    EXPECT_EQ(w.lyfield().font().size, 28);
    EXPECT_EQ(w.lyfield().font().name, "times");
  });
  // The size stays for the rest of the run.
  openFromMarker(0, [](lyricswindow& w) { EXPECT_EQ(w.lyfield().font().size, 28); });
}

TEST_F(Lyrics, PrintingAsksAboutAnUnkeptEditFirst) {
  openFromMarker(5, [this](lyricswindow& w) {
    type(w, "on screen");
    // A yes stores the typed words before printing starts, even though no printer answer is
    // prepared and the dialog ends in a cancel.
    answer(true);
    w.ptsbutt().push();
    EXPECT_EQ(Module1::lyrics[5], "on screen");
    // The edit is already kept, so the second button raises just its own question, and the no ends
    // it there.
    answer(false);
    w.pasbutt().push();
  });
  EXPECT_EQ(questions, (std::vector<std::string>{"Keep this edit?", "Print the lyrics of all songs?"}));
}

// Whether page `p` of a print shows `text` somewhere.
bool shows(const RecordingPage& page, int p, const std::string& text) {
  // The text may stand anywhere within an entry, not just at its start, but it has to be on the
  // page asked for.
  return std::any_of(page.entries.begin(), page.entries.end(),
                     [&](const auto& e) { return e.page == p && e.text.find(text) != std::string::npos; });
}

TEST_F(Lyrics, PrintThisSongPrintsTheKeptLyricsOfTheSongChosenInTheList) {
  main().songtitle(2).setText("Harbour");
  Module1::lyrics[2] = "Tide comes in";
  Module1::lyrics[5] = "Not this one";
  auto page = hs->answerPrint();
  openFromMarker(5, [](lyricswindow& w) {
    // The row moves away from the current song, 5. Printing follows the row, and sid stays at 5.
    w.box().setListIndex(2);
    w.ptsbutt().push();
  });
  EXPECT_EQ(hs->printRequests, std::vector<std::string>{"dialog"});
  EXPECT_EQ(page->page, 1);
  EXPECT_TRUE(shows(*page, 1, "Harbour"));
  EXPECT_TRUE(shows(*page, 1, "Tide comes in"));
  EXPECT_FALSE(shows(*page, 1, "Not this one"));
  EXPECT_EQ(Module1::sid, 5);
}

TEST_F(Lyrics, PrintAllSongsKeepsAnEditWhenAskedAndPrintsEachSongOnItsOwnPage) {
  main().songtitle(0).setText("One");
  main().songtitle(3).setText("Four");
  Module1::lyrics[0] = "First words";
  auto page = hs->answerPrint();
  openFromMarker(3, [this](lyricswindow& w) {
    type(w, "Fourth words");
    // The order of these two answers matters: the print question comes first, and the edit is
    // asked about after it has been confirmed.
    answer(true);  // Print the lyrics of all songs?
    answer(true);  // Keep this edit?
    w.pasbutt().push();
  });
  EXPECT_EQ(questions, (std::vector<std::string>{"Print the lyrics of all songs?", "Keep this edit?"}));
  EXPECT_EQ(Module1::lyrics[3], "Fourth words");
  // Songs 0 and 3 take one page each. The songs with neither title nor lyrics take none, so song 3
  // is on page 2.
  EXPECT_EQ(page->page, 2);
  EXPECT_TRUE(shows(*page, 1, "First words"));
  EXPECT_TRUE(shows(*page, 2, "Fourth words"));
}

TEST_F(Lyrics, ACancelledPrinterDialogOrNopePrintsAndSaysNothing) {
  Module1::lyrics[1] = "Words";
  main().songtitle(1).setText("Two");
  openFromMarker(1, [this](lyricswindow& w) {
    // No print answer is prepared, so this dialog is cancelled, as is the one after the yes. The
    // no stops before a dialog, which leaves two requests for three pushes.
    w.ptsbutt().push();
    answer(true);
    w.pasbutt().push();
    answer(false);
    w.pasbutt().push();
  });
  EXPECT_EQ(hs->printRequests, (std::vector<std::string>{"dialog", "dialog"}));
  // A cancel passes silently here, whereas the track sheet beeps and shows a message.
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_EQ(hs->beeps, 0);
}

TEST_F(Lyrics, QuittingAsksAboutAnUnkeptEditBeforeTheSessionQuestion) {
  std::vector<std::string> asked;
  openFromMarker(7, [&](lyricswindow& w) {
    type(w, "last take");
    answer(true);
    // Queued after the yes for the edit, so it meets the window that follows. It refuses the save,
    // which shows that keeping an edit and saving the session are separate decisions.
    hs->onModal([&](Window& s) {
      asked.push_back(s.className());
      windowAs<win::SaveChanges>(s).DontSave().push();
    });
    app().chooseMenu(kv::menu::FileQuit);
  });
  EXPECT_EQ(questions, std::vector<std::string>{"Keep this edit?"});
  EXPECT_EQ(asked, std::vector<std::string>{"SaveChanges"});
  EXPECT_EQ(Module1::lyrics[7], "last take");
  EXPECT_TRUE(hs->quitRequested);
}

TEST_F(Lyrics, OpeningAnotherSessionOffersAnUnkeptEditBeforeItsSave) {
  const fs::path other = dir / "other.kvn", mine = dir / "mine.kvn";
  // Both files are written before the typing, so neither contains "last take" yet. Making one of
  // them the project gives Save a file to write to.
  ASSERT_TRUE(savefile(other));
  ASSERT_TRUE(savefile(mine));
  Module1::project = mine;
  openFromMarker(7, [&](lyricswindow& w) {
    type(w, "last take");
    answer(true);
    hs->onModal([](Window& s) { windowAs<win::SaveChanges>(s).Save().push(); });
    hs->openAnswers.push_back(other);
    app().chooseMenu(kv::menu::FileOpen);
  });
  EXPECT_EQ(questions, std::vector<std::string>{"Keep this edit?"});
  // The words can be in the old file just if the edit was kept before that file was saved. With
  // the order reversed they would be lost when the other session opens.
  EXPECT_NE(readAll(mine).find("last take"), std::string::npos);
  EXPECT_EQ(Module1::project, std::optional<fs::path>(other));
}

TEST_F(Lyrics, SaveSessionIsOfferedWhileTheWindowIsInFront) {
  openFromMarker(0, [](lyricswindow&) {
    // With the flag down, Save is still offered, so it depends on the window in front. After
    // closing, with the same unchanged session, it no longer is.
    Module1::TextHasChanged = false;
    EXPECT_TRUE(available(kv::menu::FileSave));
    EXPECT_TRUE(available(kv::menu::FileQuit));
  });
  EXPECT_FALSE(available(kv::menu::FileSave));
}

TEST_F(Lyrics, LyricsAndDateNotesComeBackExactlyFromTheSessionFile) {
  // Blank lines, indentation, trailing returns, accented letters and an emoji: text that trimming
  // or a careless encoding would damage.
  const std::string many = "Verse one\r\rGrüße, ü, é, ß 😀\r  indented\r\r";
  const fs::path file = writeSession("song.kvn", [&] {
    Module1::lyrics[0] = many;
    Module1::lyrics[19] = "\rstarts with a break";
    Module1::inf[0] = "Bring own cables";
    Module1::inf[19] = "Paid 50 € — cash";
    Module1::inf[10] = "  ";
  });
  startQuietly();
  loadafile(file);
  EXPECT_EQ(Module1::lyrics[0], many);
  EXPECT_EQ(Module1::lyrics[19], "\rstarts with a break");
  EXPECT_EQ(Module1::lyrics[1], "");
  EXPECT_EQ(Module1::inf[19], "Paid 50 € — cash");
  // A note of two spaces is kept as it is and counts as a note, which is why number 10 is bold
  // below.
  EXPECT_EQ(Module1::inf[10], "  ");
  EXPECT_TRUE(main().led(0).visible());
  EXPECT_FALSE(main().led(1).visible());
  EXPECT_TRUE(main().num(10).font().bold);
  // Shown in the window and kept unchanged, the lyrics stay the same.
  openFromMarker(0, [](lyricswindow& w) { w.keepbutt().push(); });
  EXPECT_EQ(Module1::lyrics[0], many);
}

TEST_F(Lyrics, HeldFunctionKeysOpenTheToolWindowsButNotTheCalculator) {
  openFromMarker(0, [this](lyricswindow& w) {
    // Each key is paired with the full list of windows it may open. F6 has an empty list because
    // the calculator stays shut here, although it opens from the track sheet.
    for (const auto& [code, opened] : std::vector<std::pair<int, std::vector<std::string>>>{
             {kKeyF3, {"Dwindow"}}, {kKeyF5, {"peoplewindow"}}, {kKeyF6, {}}}) {
      SCOPED_TRACE(code);
      // Opening the lyrics window was recorded too, so the list is cleared before each key is
      // tried.
      hs->modalShown.clear();
      app().setKeyDown(code, true);
      w.pressKey("a");
      app().setKeyDown(code, false);
      EXPECT_EQ(hs->modalShown, opened);
    }
  });
}

}  // namespace
}  // namespace kv::testing
