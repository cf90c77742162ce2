// Quitting: the settings written, running date rows stopped, the question about unsaved changes with
// every answer, and the stock warnings once the quit goes ahead.
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/menunames.h"
#include "app/savechanges.h"
#include "app/surewindow.h"
#include "people/pbwindow.h"
#include "program_fixture.h"
#include "tools/dwindow.h"

namespace kv::testing {
namespace {

class Quitting : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    hs->timeText = "09:00";
    startQuietly();
  }

  // The session in a file of its own, then changed.
  fs::path openChangedSession() {
    const fs::path file = dir / "album.kvn";
    Module1::project = file;
    EXPECT_TRUE(savefile(Module1::project));
    main().clientname().setText("Changed Since");
    return file;
  }

  // Answers the save-changes question the way a person does.
  void answer(std::function<void(win::SaveChanges&)> act) {
    hs->onModal([act](Window& w) { act(windowAs<win::SaveChanges>(w)); });
  }

  static std::function<void(win::SaveChanges&)> pressKey(const char* key, int held = -1) {
    return [key, held](win::SaveChanges& d) {
      if (held >= 0) app().setKeyDown(held, true);
      d.pressKey(key);
      if (held >= 0) app().setKeyDown(held, false);
    };
  }

  bool quit() { return app().chooseMenu(kv::menu::FileQuit); }
  std::vector<std::string> questions() const {
    std::vector<std::string> out;
    for (const std::string& w : hs->modalShown)
      if (w == "SaveChanges") out.push_back(w);
    return out;
  }
};

TEST_F(Quitting, WithNothingChangedNoQuestionIsAskedAndTheSettingsAreWritten) {
  // Every activation of the main window marks the settings changed, the one after the splash too.
  ASSERT_TRUE(Module1::prefshavechanged);
  ASSERT_TRUE(quit());
  EXPECT_TRUE(questions().empty());
  EXPECT_TRUE(hs->quitRequested);
  EXPECT_TRUE(fs::exists(prefsFile()));
}

TEST_F(Quitting, UnchangedSettingsAreNotWritten) {
  Module1::prefshavechanged = false;
  ASSERT_TRUE(quit());
  EXPECT_FALSE(fs::exists(prefsFile()));
  EXPECT_TRUE(hs->quitRequested);
}

// Every answer, whether the person chose Quit or the desktop is ending its session (a logout or shutdown
// ends the program as Quit does, and a person who stays tells the desktop so).
TEST_F(Quitting, EveryAnswerToTheQuestion) {
  struct Case {
    const char* how;
    std::function<void(win::SaveChanges&)> act;
    bool quits, saved;
  };
  const std::vector<Case> cases = {
      {"Save", [](win::SaveChanges& d) { d.Save().click(); }, true, true},
      {"the s key", pressKey("s"), true, true},
      {"the S key", pressKey("S"), true, true},
      {"Don't Save", [](win::SaveChanges& d) { d.DontSave().click(); }, true, false},
      {"the d key", pressKey("d"), true, false},
      {"Oops!", [](win::SaveChanges& d) { d.PushButton1().click(); }, false, false},
      {"Escape", pressKey("\x1b", kKeyEscape), false, false},
      {"Return", pressKey("\r"), false, false},
      {"the close box", [](win::SaveChanges& d) { d.closeBox(); }, false, false},
  };
  for (const bool byDesktop : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.how) + (byDesktop ? ", the desktop ending its session" : ", Quit"));
      fresh();
      startQuietly();
      const fs::path file = openChangedSession();
      answer(c.act);
      auto* asked = &kv::SaveChanges();
      if (byDesktop)
        EXPECT_EQ(app().quitForDesktop(), c.quits);
      else
        EXPECT_TRUE(quit());
      EXPECT_EQ(questions().size(), 1u);
      EXPECT_EQ(hs->quitRequested, c.quits);
      EXPECT_EQ(readAll(file).find("Changed Since") != std::string::npos, c.saved);
      if (!c.quits) {
        EXPECT_TRUE(Module1::TextHasChanged);
        EXPECT_TRUE(main().visible());
        // The question is put afresh next time.
        EXPECT_NE(&kv::SaveChanges(), asked);
      }
    }
  }
}

TEST_F(Quitting, SaveWithoutAFileAsksForOneAndQuitsOnceItIsWritten) {
  main().clientname().setText("Jo");
  const fs::path chosen = dir / "Untitled.kvn";
  hs->saveAnswers.push_back(chosen);
  answer([](win::SaveChanges& d) { d.Save().click(); });
  EXPECT_TRUE(quit());
  ASSERT_EQ(hs->saveRequests.size(), 1u);
  EXPECT_EQ(hs->saveRequests[0].suggested, "Untitled");
  // Offered as a session file, so a name typed here gets ".kvn".
  ASSERT_EQ(hs->saveRequests[0].types.size(), 1u);
  EXPECT_EQ(hs->saveRequests[0].types[0].extensions, std::vector<std::string>{"kvn"});
  EXPECT_NE(readAll(chosen).find("Jo"), std::string::npos);
  EXPECT_EQ(Module1::project, std::optional<fs::path>(chosen));
  EXPECT_TRUE(hs->quitRequested);
}

// A store held in memory that cannot be written at quit is not given up unasked: after the failure the
// person chooses between quitting anyway and staying with everything as it was.
TEST_F(Quitting, AStoreThatCannotBeWrittenAsksBeforeItsChangesAreLost) {
  struct Case {
    const char* store;
    const char* file;  // under the test's folder
    bool* changed;
    std::string failure;
  };
  const char* const kReason = "\rIs a directory";
  const std::vector<Case> cases = {
      {"player base", "app/pb.dat", &Module1::playerbasehaschanged,
       std::string("pb.dat Was nil in savepb. Please report this to me. Thanks, Tavish.") + kReason},
      {"diary", "app/diary.dat", &Module1::dihaschanged,
       std::string("diary.dat Was nil in savediary. Please report this to me. Thanks, Tavish.") + kReason},
      {"settings", "prefs/prefs.kvn", &Module1::prefshavechanged, std::string("Warning, prefs not saved") + kReason},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    fresh();
    startQuietly();
    kv::Dwindow();  // the diary is written at quit only when its window was opened
    Module1::prefshavechanged = false;
    main().clientname().setText("Typed");
    Module1::TextHasChanged = false;
    // A folder in the file's place: no one, not even the superuser, can write it.
    fs::remove_all(dir / c.file);
    fs::create_directories(dir / c.file / "inside");
    *c.changed = true;

    // Return presses Cancel, the default.
    std::vector<std::string> asked;
    hs->onModal([&asked](Window& w) {
      auto& sure = windowAs<win::surewindow>(w);
      asked = {sure.StaticText1().caption(), sure.PushButton2().caption(), sure.PushButton1().caption()};
      sure.pressKey("\r");
    });
    EXPECT_TRUE(quit());
    EXPECT_EQ(asked,
              (std::vector<std::string>{std::string("Quit anyway? The changes to the ") + c.store + " will be lost.",
                                        "Quit", "Cancel"}));
    EXPECT_EQ(hs->messages, std::vector<std::string>{c.failure});
    EXPECT_FALSE(hs->quitRequested);
    EXPECT_TRUE(*c.changed);
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(main().clientname().text(), "Typed");
    // The shared question has its own answers again.
    EXPECT_EQ(kv::surewindow().PushButton2().caption(), "Yep");
    EXPECT_EQ(kv::surewindow().PushButton1().caption(), "Nope");

    // Quit: the changes are given up, and nothing tries to write them again while the program ends.
    hs->onModal([](Window& w) { windowAs<win::surewindow>(w).PushButton2().click(); });
    EXPECT_TRUE(quit());
    EXPECT_TRUE(hs->quitRequested);
    EXPECT_EQ(hs->messages, (std::vector<std::string>{c.failure, c.failure}));
  }
}

// Several stores that cannot be written ask in turn. Quit to one of them gives its changes up only if the
// whole quit goes ahead: a Cancel at any later question keeps every change, so once the folders are mended
// the next quit writes every store without a question.
TEST_F(Quitting, ACancelAtALaterStoreKeepsTheChangesOfTheStoresBeforeIt) {
  struct Store {
    const char* name;
    const char* file;  // under the test's folder
    bool* changed;
    const char* typed;  // what the store holds that its file must hold once written
  };
  const Store settings{"settings", "prefs/prefs.kvn", &Module1::prefshavechanged, "Studio Typed"};
  const Store players{"player base", "app/pb.dat", &Module1::playerbasehaschanged, "Player Added"};
  const Store diary{"diary", "app/diary.dat", &Module1::dihaschanged, "Diary Line"};
  const std::vector<std::vector<const Store*>> failing = {
      {&settings, &players}, {&settings, &diary}, {&players, &diary}, {&settings, &players, &diary}};
  for (const auto& stores : failing) {
    // Quit to the first `quitAnswers` questions, then Cancel; Quit to every one of them last.
    for (std::size_t quitAnswers = 0; quitAnswers <= stores.size(); ++quitAnswers) {
      std::string trace;
      for (std::size_t i = 0; i < stores.size() && i <= quitAnswers; ++i)
        trace += std::string(i > 0 ? ", " : "") + stores[i]->name + (i < quitAnswers ? ": Quit" : ": Cancel");
      SCOPED_TRACE(trace);
      fresh();
      startQuietly();
      kv::prefswindow().mystudioname().setText(settings.typed);
      Module1::peoplebase[0][0] = players.typed;
      Module1::diary[0][0][0] = diary.typed;
      // The player base and the diary are written at quit only when their windows were opened.
      kv::Pbwindow();
      kv::Dwindow();
      for (const Store* s : {&settings, &players, &diary}) {
        fs::remove_all(dir / s->file);
        *s->changed = false;
      }
      Module1::TextHasChanged = false;
      for (const Store* s : stores) {
        fs::create_directories(dir / s->file / "inside");
        *s->changed = true;
      }

      std::vector<std::string> asked;
      for (std::size_t i = 0; i < stores.size(); ++i)
        hs->onModal([&asked, quitAnswers](Window& w) {
          auto& sure = windowAs<win::surewindow>(w);
          asked.push_back(sure.StaticText1().caption());
          if (asked.size() <= quitAnswers)
            sure.PushButton2().click();
          else
            sure.PushButton1().click();
        });
      EXPECT_TRUE(quit());
      std::vector<std::string> expected;
      for (std::size_t i = 0; i < stores.size() && i <= quitAnswers; ++i)
        expected.push_back(std::string("Quit anyway? The changes to the ") + stores[i]->name + " will be lost.");
      EXPECT_EQ(asked, expected);
      if (quitAnswers == stores.size()) {
        EXPECT_TRUE(hs->quitRequested);
        continue;
      }
      EXPECT_FALSE(hs->quitRequested);
      for (const Store* s : stores) EXPECT_TRUE(*s->changed) << s->name;

      // The folders mended, Quit asks nothing and writes every store.
      for (const Store* s : stores) fs::remove_all(dir / s->file);
      hs->modalResponders.clear();
      asked.clear();
      hs->messages.clear();
      EXPECT_TRUE(quit());
      EXPECT_TRUE(asked.empty());
      EXPECT_EQ(hs->messages, std::vector<std::string>{});
      EXPECT_TRUE(hs->quitRequested);
      for (const Store* s : stores) {
        EXPECT_TRUE(fs::is_regular_file(dir / s->file)) << s->name;
        EXPECT_NE(readAll(dir / s->file).find(s->typed), std::string::npos) << s->name;
      }
    }
  }
}

// Something else wrote a store's file after this run read it (another copy of the program that could not be
// reached, a backup put back, a sync tool), or made one where there was none: quitting keeps that version beside
// the file before it writes its own, and says so. A change in place that leaves the file's size and time as they
// were (cp -p, rsync -t --inplace, touch -r) counts as much as any other. A file this run read or wrote itself is
// written over as it is.
TEST_F(Quitting, AStoreChangedOnDiskSinceItWasReadIsKeptBeforeItIsWritten) {
  struct Store {
    const char* name;
    const char* file;  // under the test's folder
    bool* changed;
  };
  const std::vector<Store> stores = {{"settings", "prefs/prefs.kvn", &Module1::prefshavechanged},
                                     {"player base", "app/pb.dat", &Module1::playerbasehaschanged},
                                     {"diary", "app/diary.dat", &Module1::dihaschanged}};
  // Starts a run with every store changed; the player base and the diary are written only when their windows were
  // opened.
  auto startWithEveryStoreChanged = [&] {
    fresh();
    startQuietly();
    kv::Pbwindow();
    kv::Dwindow();
    for (const Store& s : stores) *s.changed = true;
  };
  // Ways to change a file behind the program's back; each gives the bytes the file then holds.
  struct Change {
    const char* how;
    bool thereAtStart;
    std::function<std::string(const fs::path&)> make;
  };
  const std::vector<Change> changes = {
      {"rewritten", true,
       [](const fs::path& file) {
         writeAll(file, "written by another copy\n");
         return std::string("written by another copy\n");
       }},
      {"changed in place, its size and time put back", true,
       [](const fs::path& file) {
         struct stat before {};
         EXPECT_EQ(::stat(file.c_str(), &before), 0);
         std::string bytes = readAll(file);
         bytes[0] = static_cast<char>(bytes[0] ^ 1);
         std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).write(bytes.data(), 1);
         const timespec times[2] = {before.st_atim, before.st_mtim};
         EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         return bytes;
       }},
      {"made where there was none", false,
       [](const fs::path& file) {
         writeAll(file, "written by another copy\n");
         return std::string("written by another copy\n");
       }},
  };
  for (const Change& change : changes) {
    for (const Store* elsewhere : {&stores[0], &stores[1], &stores[2], static_cast<const Store*>(nullptr)}) {
      SCOPED_TRACE(std::string(elsewhere ? elsewhere->name : "nothing") + " " + change.how);
      for (const char* folder : {"prefs", "app"}) {
        fs::remove_all(dir / folder);
        fs::create_directory(dir / folder);
      }
      if (change.thereAtStart) {
        startWithEveryStoreChanged();
        ASSERT_TRUE(quit());
        for (const Store& s : stores) ASSERT_TRUE(fs::is_regular_file(dir / s.file)) << s.name;
      }
      startWithEveryStoreChanged();
      std::string other;
      if (elsewhere) other = change.make(dir / elsewhere->file);
      hs->messages.clear();
      ASSERT_TRUE(quit());
      EXPECT_TRUE(hs->quitRequested);
      std::vector<std::string> told;
      for (const Store& s : stores) {
        const fs::path kept = dir / (std::string(s.file) + ".changed-elsewhere");
        EXPECT_NE(readAll(dir / s.file), other) << s.name;
        if (&s != elsewhere) {
          EXPECT_FALSE(fs::exists(kept)) << s.name;
          continue;
        }
        EXPECT_TRUE(readAll(kept) == other) << s.name;
        told.push_back(std::string("The ") + s.name +
                       (change.thereAtStart ? " file was changed on disk since Kestrovane read it"
                                            : " file was created on disk since Kestrovane found none there") +
                       ", by another program or another copy of Kestrovane. That version was kept as " +
                       kept.filename().string() + ".");
      }
      EXPECT_EQ(hs->messages, told);
    }
  }
}

TEST_F(Quitting, ASaveThatDoesNotHappenKeepsTheProgramOpen) {
  struct Case {
    const char* how;
    std::function<void()> arrange;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      // The save dialog is cancelled.
      {"no file chosen", [] {}, {}},
      // The file cannot be written: its folder is not there.
      {"the write fails",
       [this] { Module1::project = dir / "gone" / "album.kvn"; },
       {(dir / "gone" / "album.kvn").filename().string() +
        " Was nil in savefile. Please report this to me. Thanks, Tavish.\rNo such file or directory"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    fresh();
    startQuietly();
    main().clientname().setText("Precious Work");
    c.arrange();
    answer([](win::SaveChanges& d) { d.Save().click(); });
    EXPECT_TRUE(quit());
    EXPECT_FALSE(hs->quitRequested);
    EXPECT_TRUE(Module1::TextHasChanged);
    EXPECT_EQ(main().clientname().text(), "Precious Work");
    EXPECT_EQ(hs->messages, c.messages);
    // Asked again on the next quit, and Don't Save then ends the program.
    answer([](win::SaveChanges& d) { d.DontSave().click(); });
    EXPECT_TRUE(quit());
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_TRUE(hs->quitRequested);
  }
}

TEST_F(Quitting, RunningDateRowsStopAtTheMomentOfQuitting) {
  auto& w = main();
  w.starttime1(0).setText("14.00");  // running
  w.starttime1(1).setText("10.00");  // finished
  w.stoptime1(1).setText("11.00");
  w.stoptime1(2).setText("12.00");  // a stop without a start
  w.date1(3).setText("01/02/26");   // a date alone
  Module1::TextHasChanged = false;
  // The clock text still holds the start's time; the quit reads the clock anew.
  ASSERT_EQ(Module1::time, "09:00");
  hs->timeText = "3:30 pm";
  answer([](win::SaveChanges& d) { d.PushButton1().click(); });
  EXPECT_TRUE(quit());

  EXPECT_EQ(w.stoptime1(0).text(), "15.30");
  EXPECT_EQ(w.total1(0).text(), "01.30");
  EXPECT_EQ(w.stoptime1(1).text(), "11.00");
  EXPECT_EQ(w.starttime1(2).text(), "");
  EXPECT_EQ(w.stoptime1(2).text(), "12.00");
  EXPECT_EQ(w.stoptime1(3).text(), "");
  // A stopped row is a change, so the question came; Oops! leaves the row stopped.
  EXPECT_EQ(questions().size(), 1u);
  EXPECT_TRUE(Module1::TextHasChanged);
  EXPECT_FALSE(hs->quitRequested);
}

TEST_F(Quitting, TheMainWindowsCloseBoxQuitsWithTheQuestion) {
  main().clientname().setText("Jo");
  answer([](win::SaveChanges& d) { d.PushButton1().click(); });
  main().closeBox();
  EXPECT_EQ(questions().size(), 1u);
  EXPECT_FALSE(hs->quitRequested);
  EXPECT_TRUE(main().visible());
  answer([](win::SaveChanges& d) { d.DontSave().click(); });
  main().closeBox();
  EXPECT_TRUE(hs->quitRequested);
}

TEST_F(Quitting, StockWarningsComeOnceTheQuitGoesAhead) {
  const std::string tail = "... getting low. Don't forget to re-order!";
  Module1::sw = "yes";
  Module1::adats = 2, Module1::adatsc = 2;  // at its level: warned
  Module1::dats = 5, Module1::datsc = 3;    // above: not warned
  Module1::casss = 1, Module1::casssc = 4;  // below: warned
  Module1::cds = 9, Module1::cdsc = 0;
  Module1::zips = 0, Module1::zipsc = 0;  // never entered: warned
  // The names are the ones the preferences hold in this run.
  kv::prefswindow().adatname().setText("Two Inch");

  main().clientname().setText("Jo");
  answer([](win::SaveChanges& d) { d.PushButton1().click(); });
  EXPECT_TRUE(quit());
  EXPECT_TRUE(hs->messages.empty()) << "a cancelled quit warns of nothing";

  answer([](win::SaveChanges& d) { d.DontSave().click(); });
  EXPECT_TRUE(quit());
  EXPECT_EQ(hs->messages, (std::vector<std::string>{"Two Inch" + tail, "cass" + tail, "Dvd" + tail}));
  EXPECT_EQ(hs->beeps, 3);
  EXPECT_TRUE(hs->quitRequested);
}

TEST_F(Quitting, StockWarningsOffShowNothing) {
  for (const char* sw : {"no", ""}) {
    SCOPED_TRACE(sw);
    fresh();
    startQuietly();
    Module1::sw = sw;
    EXPECT_TRUE(quit());
    EXPECT_TRUE(hs->messages.empty());
    EXPECT_TRUE(hs->quitRequested);
  }
}

}  // namespace
}  // namespace kv::testing
