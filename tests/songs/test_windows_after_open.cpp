// The song and people windows up while another session replaces the open one (File > Open session, File >
// New session): each shows the new session at once, as it would if opened on it, an edit it held of the
// session before is gone, and nothing of that session reaches a later save.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/savechanges.h"
#include "app/surewindow.h"
#include "people/peoplewindow.h"
#include "printing/cuswindow.h"
#include "song_windows_fixture.h"
#include "songs/lyricswindow.h"

namespace kv::testing {
namespace {

class WindowsAfterReplace : public SongWindowsTest {
 protected:
  // A session whose song 1 holds `name` in everything the four windows show of it.
  fs::path sessionNamed(const std::string& name) {
    return writeSession(name + ".kvn", [&name] {
      main().songtitle(0).setText(name + " Song");
      Module1::lyrics[0] = name + " lyrics";
      Module1::td[0][0] = name + " Kick";
      Module1::fxdata[0][1][0] = name + " Hall";
      Module1::mididata[2][0][0] = name + " Synth";
      Module1::playerdata[0][0] = name + " Player";
      Module1::workers[0][0] = name + " Producer";
    });
  }

  // Queues an answer to each question expected, in order, and keeps what was asked: "Keep this edit?" is
  // answered Nope, "Erase all ..." Yep, and the save question Don't Save.
  void answerQuestions(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      hs->onModal([this](Window& w) {
        if (w.className() == "SaveChanges") {
          asked.push_back(windowAs<win::SaveChanges>(w).StaticText1().caption());
          windowAs<win::SaveChanges>(w).DontSave().click();
          return;
        }
        auto& sure = windowAs<win::surewindow>(w);
        asked.push_back(sure.StaticText1().caption());
        const bool yes = sure.StaticText1().caption() != "Keep this edit?";
        (yes ? sure.PushButton2() : sure.PushButton1()).click();
      });
  }

  std::vector<std::string> asked;
};

using Shown = std::vector<std::string>;

struct WindowCase {
  const char* name;
  const char* opener;  // the Windows item that shows it
  std::function<void(Window&)> edit;
  // What the window shows of the session: song titles, the song's values, its own state.
  std::function<Shown(Window&)> shown;
  std::function<void(Window&)> close;
  // What it shows of B's song 1 once B is open.
  std::string bravo;
  // The questions an Open of B asks after the edit.
  std::vector<std::string> openQuestions;
  // After the replacement, before File > Save session: a person's last act in the window.
  std::function<void(Window&)> beforeSave = [](Window&) {};
};

const std::string kSaveQuestion = "Save changes before closing?";
const std::string kEraseQuestion = "Erase all and create new file? No undo!";

std::vector<WindowCase> windowCases() {
  auto midiShown = [](Window& w) {
    auto& m = windowAs<win::Midiwindow>(w);
    return Shown{m.titlepopup().list(0), m.songid().caption(), m.Box().cell(2, 0), m.Box().cell(2, 1)};
  };
  auto midiExit = [](Window& w) { windowAs<win::Midiwindow>(w).Exitbutt().push(); };
  auto trackSheetShown = [](Window& w) {
    auto& lb = windowAs<win::lbwindow>(w);
    return Shown{lb.titlepopup().list(0), lb.titlepopup().text(), lb.t(0).text(), lb.t(1).text(), lb.Box().cell(0, 1)};
  };
  auto trackSheetClose = [](Window& w) { windowAs<win::lbwindow>(w).close().push(); };
  auto peopleShown = [](Window& w) {
    auto& p = windowAs<win::peoplewindow>(w);
    return Shown{p.titlepopup().list(0), p.playerfield(0).text(), p.playerfield(1).text(), p.prodname().text()};
  };
  auto peopleExit = [](Window& w) { windowAs<win::peoplewindow>(w).PushButton1().push(); };
  return {
      {"lyrics",
       kv::menu::WindowsLyrics,
       [](Window& w) {
         auto& l = windowAs<win::lyricswindow>(w);
         l.lyfield().click();
         l.lyfield().typeText(" and an unkept line");
       },
       [](Window& w) {
         auto& l = windowAs<win::lyricswindow>(w);
         return Shown{l.box().list(0), l.box().list(1), l.lyfield().text(),
                      l.keepbutt().enabled() ? "Keep enabled" : "Keep disabled",
                      l.holdsUnkeptEdit() ? "an unkept edit" : "nothing unkept"};
       },
       [](Window& w) { windowAs<win::lyricswindow>(w).closebutt().push(); },
       "Bravo lyrics",
       {"Keep this edit?", kSaveQuestion},
       [](Window& w) { windowAs<win::lyricswindow>(w).keepbutt().click(); }},
      {"track sheet",
       kv::menu::WindowsCue,
       [](Window& w) { typeInto(windowAs<win::lbwindow>(w).t(1), "Alpha Snare"); },
       trackSheetShown,
       trackSheetClose,
       "Bravo Kick",
       {kSaveQuestion}},
      // Showing the track sheet fills the song's SMPTE default, which is no edit either.
      {"track sheet, nothing edited",
       kv::menu::WindowsCue,
       [](Window&) {},
       trackSheetShown,
       trackSheetClose,
       "Bravo Kick",
       {}},
      {"MIDI",
       kv::menu::WindowsMidi,
       [](Window& w) { windowAs<win::Midiwindow>(w).Box().editCell(2, 1, "Alpha Program"); },
       midiShown,
       midiExit,
       "Bravo Synth",
       {kSaveQuestion}},
      // Showing the MIDI window changes nothing, so with nothing edited the Open asks nothing.
      {"MIDI, nothing edited", kv::menu::WindowsMidi, [](Window&) {}, midiShown, midiExit, "Bravo Synth", {}},
      {"people",
       kv::menu::WindowsPlayers,
       [](Window& w) { typeInto(windowAs<win::peoplewindow>(w).playerfield(1), "Alpha Guest"); },
       peopleShown,
       peopleExit,
       "Bravo Player",
       {kSaveQuestion}},
      // Nor does showing the people window, which fills the song's empty crew names with their defaults.
      {"people, nothing edited", kv::menu::WindowsPlayers, [](Window&) {}, peopleShown, peopleExit, "Bravo Player", {}},
  };
}

bool mentions(const Shown& shown, const std::string& text) {
  return std::any_of(shown.begin(), shown.end(), [&text](const std::string& s) { return s.find(text) != s.npos; });
}

TEST_F(WindowsAfterReplace, EveryWindowUpShowsTheNewSessionAndASaveTakesNothingOfTheOldOne) {
  const fs::path alpha = sessionNamed("Alpha"), bravo = sessionNamed("Bravo");
  struct Replacement {
    const char* how;
    bool open;  // File > Open session of Bravo, else File > New session
  };
  for (const Replacement& r : {Replacement{"Open", true}, Replacement{"New session", false}}) {
    for (const WindowCase& c : windowCases()) {
      SCOPED_TRACE(std::string(r.how) + " from the " + c.name + " window");
      fresh();
      startQuietly();
      loadafile(alpha);
      asked.clear();
      Shown after;
      bool changedAfter = false;
      hs->onModal([&](Window& w) {
        c.edit(w);
        if (r.open) {
          answerQuestions(c.openQuestions.size());
          hs->openAnswers.push_back(bravo);
          EXPECT_TRUE(app().chooseMenu(kv::menu::FileOpen));
        } else {
          answerQuestions(1);
          EXPECT_TRUE(app().chooseMenu(kv::menu::FileNewsession));
        }
        after = c.shown(w);
        changedAfter = Module1::TextHasChanged;
        c.beforeSave(w);
        EXPECT_TRUE(app().chooseMenu(kv::menu::FileSave));
        c.close(w);
      });
      EXPECT_TRUE(app().chooseMenu(c.opener));

      EXPECT_EQ(asked, r.open ? c.openQuestions : std::vector<std::string>{kEraseQuestion});
      EXPECT_FALSE(mentions(after, "Alpha")) << ::testing::PrintToString(after);
      // What a window's showing stores (a song's defaults) is no edit: the session read is unchanged, and
      // New session's emptying is a change as ever.
      EXPECT_EQ(changedAfter, !r.open);
      if (r.open) {
        EXPECT_EQ(after.at(0), "Bravo Song");
        EXPECT_TRUE(mentions(after, c.bravo)) << ::testing::PrintToString(after);
        EXPECT_TRUE(fs::equivalent(*Module1::project, bravo));
      }
      // The window shows what it shows when opened afresh on the session now open.
      Shown reopened;
      hs->onModal([&](Window& w) {
        reopened = c.shown(w);
        c.close(w);
      });
      EXPECT_TRUE(app().chooseMenu(c.opener));
      EXPECT_EQ(after, reopened);
      // File > Save session wrote the session now open, with nothing of Alpha in it: over Bravo after the
      // Open, over Alpha's file, which New session keeps, after New session.
      const std::string saved = readAll(*Module1::project);
      EXPECT_EQ(saved.find("Alpha"), std::string::npos);
      if (r.open) {
        EXPECT_NE(saved.find("Bravo Song"), std::string::npos);
      }
    }
  }
}

// The track sheet up, the people window up over it, an edit saved: File > Open straight after the Save opens the
// file without asking about changes. The people window comes to the front again as each dialog goes, and the
// track sheet as the people window goes; showing them afresh stores nothing that was not there already.
TEST_F(WindowsAfterReplace, OpenRightAfterASaveAsksNothingWhileTheSongWindowsAreUp) {
  const fs::path alpha = sessionNamed("Alpha"), bravo = sessionNamed("Bravo");
  fresh();
  startQuietly();
  // Default crew names and a SMPTE default that the windows fill in where the session has none.
  kv::cuswindow().crewfield(1).setText("House Engineer");
  kv::cuswindow().smptefield().setText("25 fps");
  loadafile(alpha);
  hs->modalShown.clear();
  bool savedUnchanged = false, peopleFront = false;
  hs->onModal([&](Window& lb) {
    hs->onModal([&](Window& people) {
      typeInto(windowAs<win::peoplewindow>(people).playerfield(1), "Alpha Guest");
      EXPECT_TRUE(app().chooseMenu(kv::menu::FileSave));
      savedUnchanged = !Module1::TextHasChanged;
      hs->openAnswers.push_back(bravo);
      EXPECT_TRUE(app().chooseMenu(kv::menu::FileOpen));
      peopleFront = people.visible();
      windowAs<win::peoplewindow>(people).PushButton1().push();
    });
    EXPECT_TRUE(app().chooseMenu(kv::menu::WindowsPlayers));
    windowAs<win::lbwindow>(lb).close().push();
  });
  EXPECT_TRUE(app().chooseMenu(kv::menu::WindowsCue));
  EXPECT_TRUE(savedUnchanged);
  EXPECT_TRUE(peopleFront);
  EXPECT_EQ(std::count(hs->modalShown.begin(), hs->modalShown.end(), "SaveChanges"), 0);
  EXPECT_TRUE(fs::equivalent(*Module1::project, bravo));
  EXPECT_NE(readAll(alpha).find("Alpha Guest"), std::string::npos);
  EXPECT_NE(readAll(alpha).find("House Engineer"), std::string::npos);
  EXPECT_NE(readAll(alpha).find("25 fps"), std::string::npos);
}

}  // namespace
}  // namespace kv::testing
