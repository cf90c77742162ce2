// The people window and the player base in the running program: read at start, written at quit, the
// people rows and crew names in the session file, and the ways the windows are opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/program_fixture.h"
#include "app/menunames.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people_fixture.h"
#include "printing/cuswindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using PlayerBaseProgram = testing::ProgramTest;
using testing::windowAs;

// The file is copied in before the program starts, because the start is what reads it. The two
// entries, Ann and Bo, give records 1, and the single empty entry of the next test gives 0, so
// records is the index of the last entry and not a count.
TEST_F(PlayerBaseProgram, TheStartReadsThePlayerBaseFile) {
  fs::copy_file(testing::pbFixture("worked-example.dat"), dir / "app" / "pb.dat");
  startQuietly();
  EXPECT_EQ(Module1::peoplebase, (std::vector<testing::Entry>{testing::player("Ann", "Bass"), testing::player("Bo")}));
  EXPECT_EQ(Module1::records, 1);
  EXPECT_FALSE(Module1::playerbasehaschanged);
}

// Here start() is used and the messages are compared as a complete list. The one about the missing
// preferences file is the only one allowed, so a message about the missing player base would fail
// the test.
TEST_F(PlayerBaseProgram, WithoutAFileTheStartHasOneEmptyEntryAndSaysNothingOfIt) {
  start();
  EXPECT_EQ(Module1::peoplebase, std::vector<testing::Entry>(1));
  EXPECT_EQ(Module1::records, 0);
  EXPECT_EQ(hs->messages, std::vector<std::string>{testing::kNoPrefsFile});
}

TEST_F(PlayerBaseProgram, PeopleRowsAndCrewNamesOfEverySongTravelInTheSessionFile) {
  // Each text names its own table, row and song, so that swapped indexes or exchanged tables show
  // up in the comparison. For example, row 3 of song 7 gets "P3/7" as player and "H3/7" as hours.
  auto fill = [] {
    for (int s = 0; s < 20; ++s) {
      for (int r = 0; r < 20; ++r) {
        const std::string at = std::to_string(r) + "/" + std::to_string(s);
        Module1::playerdata[r][s] = "P" + at;
        Module1::instdata[r][s] = "I" + at;
        Module1::hourdata[r][s] = "H" + at;
        Module1::datedata[r][s] = "D" + at;
      }
      for (int k = 0; k < 3; ++k) Module1::workers[k][s] = "W" + std::to_string(k) + "/" + std::to_string(s);
    }
  };
  const fs::path file = writeSession("people.kvn", fill);
  startQuietly();
  loadafile(file);
  // These are copies of what the load produced. They have to be taken before fill() runs again,
  // since fill() overwrites the same global tables to rebuild the expected values.
  const auto playerdata = Module1::playerdata, instdata = Module1::instdata, hourdata = Module1::hourdata,
             datedata = Module1::datedata;
  const auto workers = Module1::workers;
  fill();
  EXPECT_EQ(playerdata, Module1::playerdata);
  EXPECT_EQ(instdata, Module1::instdata);
  EXPECT_EQ(hourdata, Module1::hourdata);
  EXPECT_EQ(datedata, Module1::datedata);
  EXPECT_EQ(workers, Module1::workers);
}

TEST_F(PlayerBaseProgram, ThePeopleWindowOpensFromTheMenuTheKeysAndTheContextualMenu) {
  startQuietly();
  hs->modalShown.clear();
  app().chooseShortcut("6");
  for (Window* from : {static_cast<Window*>(&kv::kvwindow()), static_cast<Window*>(&kv::prefswindow())}) {
    // The function key is read as a held key while an ordinary "a" arrives. It is released after
    // each press, so that it is not still down when the next window or the contextual menu is
    // tried.
    app().setKeyDown(kKeyF5, true);
    from->pressKey("a");
    app().setKeyDown(kKeyF5, false);
  }
  hs->popupAnswers.push_back(5);
  kv::kvwindow().PA(3).click();
  // The four openings are the shortcut, the function key in two windows and the contextual menu.
  // The last came from PA(3), which leaves sid at 3, and the caption counts from one and reads
  // "4".
  EXPECT_EQ(hs->modalShown, std::vector<std::string>(4, "peoplewindow"));
  EXPECT_EQ(Module1::sid, 3);
  EXPECT_EQ(kv::peoplewindow().songid().caption(), "4");
}

TEST_F(PlayerBaseProgram, FunctionKeysInThePeopleWindowOpenTheOtherToolWindowsButNotItself) {
  startQuietly();
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {kKeyF2, {"Midiwindow"}}, {kKeyF3, {"Dwindow"}}, {kKeyF6, {"Calwindow"}}, {kKeyF5, {}}};
  for (const auto& [key, shown] : cases) {
    SCOPED_TRACE(key);
    // Clearing the list for each key lets the comparison see that key's window alone. For F5 the
    // expected list is empty, as the people window is already the one receiving the key.
    hs->modalShown.clear();
    app().setKeyDown(key, true);
    kv::peoplewindow().pressKey("a");
    app().setKeyDown(key, false);
    EXPECT_EQ(hs->modalShown, shown);
  }
}

TEST_F(PlayerBaseProgram, ThePlayerBaseWindowOpensFromTheMenuTheKeysAndTheContextualMenu) {
  startQuietly();
  hs->modalShown.clear();
  app().chooseShortcut("7");
  const std::vector<Window*> from = {&kv::kvwindow(),     &kv::prefswindow(), &kv::cuswindow(), &kv::peoplewindow(),
                                     &kv::lyricswindow(), &kv::lbwindow(),    &kv::Midiwindow()};
  for (Window* w : from) {
    app().setKeyDown(kKeyF1, true);
    w->pressKey("a");
    app().setKeyDown(kKeyF1, false);
  }
  hs->popupAnswers.push_back(6);
  kv::kvwindow().PA(2).click();
  // Only the Pbwindow entries are counted, so other modal windows in the list do not disturb the
  // result. Seven windows with the key, plus the shortcut and the contextual menu, make nine.
  std::vector<std::string> players;
  for (const std::string& name : hs->modalShown)
    if (name == "Pbwindow") players.push_back(name);
  EXPECT_EQ(players.size(), from.size() + 2);
}

TEST_F(PlayerBaseProgram, QuittingAfterTypingInThePlayerBaseWindowWritesTheFile) {
  fs::copy_file(testing::pbFixture("worked-example.dat"), dir / "app" / "pb.dat");
  startQuietly();
  // The handler must be in place before the shortcut is chosen, because it acts while the window
  // is shown. It types into field 3, which is the fourth text of the entry, and leaves through
  // Done.
  hs->onModal([](Window& w) {
    auto& pb = windowAs<win::Pbwindow>(w);
    pb.pbField(3).setFocus();
    pb.pbField(3).typeText("555");
    pb.Done().push();
  });
  app().chooseShortcut("7");
  app().chooseMenu(kv::menu::FileQuit);
  EXPECT_TRUE(hs->quitRequested);
  // The file is read back and parsed instead of looking at the table in memory, so the test proves
  // that quitting wrote it. Bo is compared too, to show that the edit stayed in the first entry.
  const auto written = playerbase::parse(testing::readAll(dir / "app" / "pb.dat"));
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ((*written)[0], (testing::Entry{"Ann", "", "Bass", "555", ""}));
  EXPECT_EQ((*written)[1], testing::player("Bo"));
}

TEST_F(PlayerBaseProgram, TheWindowNeverShownStillSavesAChangedPlayerBaseAtQuitAndOnlyThen) {
  startQuietly();
  app().chooseMenu(kv::menu::FileQuit);
  EXPECT_FALSE(fs::exists(dir / "app" / "pb.dat"));

  // A second program run begins here, after the first one has shown that quitting without a change
  // creates no file.
  fresh();
  startQuietly();
  EXPECT_FALSE(kv::Pbwindow().visible());
  Module1::peoplebase[0][0] = "Ann";
  // Writing straight into the table bypasses the window, so the test raises the changed flag
  // itself. Quitting then has to save without the window having been shown.
  Module1::playerbasehaschanged = true;
  app().chooseMenu(kv::menu::FileQuit);
  const auto written = playerbase::parse(testing::readAll(dir / "app" / "pb.dat"));
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ((*written)[0][0], "Ann");
}

TEST_F(PlayerBaseProgram, TheStartFillsThePickersFromThePlayerBase) {
  fs::copy_file(testing::pbFixture("worked-example.dat"), dir / "app" / "pb.dat");
  startQuietly();
  auto& p = kv::peoplewindow();
  EXPECT_FALSE(p.visible());
  // The first and last rows stand for all twenty pickers. An entry without an instrument keeps its
  // dots, as in "Bo...", while the player base window puts the index from zero in front, as in "0
  // Ann...Bass".
  for (int r : {0, 19}) {
    ASSERT_EQ(p.Playup(r).listCount(), 2);
    EXPECT_EQ(p.Playup(r).list(0), "Ann...Bass");
    EXPECT_EQ(p.Playup(r).list(1), "Bo...");
  }
  auto& pb = kv::Pbwindow();
  EXPECT_FALSE(pb.visible());
  ASSERT_EQ(pb.nameup().listCount(), 2);
  EXPECT_EQ(pb.nameup().list(0), "0 Ann...Bass");
  EXPECT_EQ(pb.nameup().list(1), "1 Bo...");
}

}  // namespace
}  // namespace kv
