// A session file that something else changed on disk since this copy read or wrote it (another copy of the
// program, a colleague, a sync tool) is not written over unasked: Save, Save as over the same file, the save at
// quit and the wipe dialog's save ask first, and the person writes over it, saves under another name or cancels.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/changedondisk.h"
#include "app/menunames.h"
#include "app/savechanges.h"
#include "app/wipeit.h"
#include "platform/strings.h"
#include "program_fixture.h"

namespace kv::testing {
namespace {

const std::string kQuestion =
    "big.kvn was changed on disk since Kestrovane opened or saved it, by another program or another copy of "
    "Kestrovane. Write over that version, save this session under another name, or cancel?";

class SessionChangedOnDisk : public ProgramTest {
 protected:
  fs::path file() const { return dir / "big.kvn"; }
  fs::path other() const { return dir / "other.kvn"; }

  // The file as another copy saves it: the client "Alpha" renamed "Bravo", put in place by a rename.
  void anotherCopySaves() {
    std::string bytes = readAll(file());
    const auto at = bytes.find("\nAlpha\n");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 7, "\nBravo\n");
    writeAll(dir / "incoming", bytes);
    fs::rename(dir / "incoming", file());
  }

  // Answers the question with the button named, or with its close box, and keeps what was asked.
  void answer(const std::string& button) {
    hs->onModal([this, button](Window& w) {
      auto& d = windowAs<win::ChangedOnDisk>(w);
      asked.push_back(d.StaticText1().caption());
      if (button == "close box")
        d.closeBox();
      else
        d.get<PushButton>(button).push();
    });
  }

  std::vector<std::string> asked;
};

// How this copy came to know the file, and how it saves.
struct Known {
  const char* how;
  bool opened;  // opened it, else saved it first
};
struct Save {
  const char* how;
  bool quits;
};

TEST_F(SessionChangedOnDisk, EverySaveAsksBeforeWritingOverAnotherVersion) {
  const std::vector<Known> known = {{"saved by this copy", false}, {"opened by this copy", true}};
  const std::vector<Save> saves = {{"File > Save", false},
                                   {"File > Save as, the same file", false},
                                   {"Quit", true},
                                   {"the wipe dialog's Save the file first?", false}};
  const std::vector<std::string> answers = {"WriteOver", "SaveAs", "Cancel", "close box"};
  for (const Known& k : known)
    for (const Save& s : saves)
      for (const std::string& a : answers) {
        SCOPED_TRACE(std::string(k.how) + ", " + s.how + ", " + a);
        fs::remove(other());
        fresh();
        startQuietly();
        main().clientname().setText("Alpha");
        hs->saveAnswers.push_back(file());
        app().chooseMenu(kv::menu::FileSaveAs);
        if (k.opened) {
          fresh();
          startQuietly();
          loadafile(file());
          ASSERT_EQ(main().clientname().text(), "Alpha");
        }
        anotherCopySaves();
        main().clientname().setText("Charlie");
        hs->messages.clear();
        asked.clear();

        const bool wipes = std::string(s.how) == "the wipe dialog's Save the file first?";
        if (s.quits) hs->onModal([](Window& w) { windowAs<win::SaveChanges>(w).Save().push(); });
        if (wipes)
          hs->onModal([](Window& w) {
            auto& d = windowAs<win::Wipeit>(w);
            d.save().push();
            d.dontwipe().push();
          });
        answer(a);
        if (a == "SaveAs") hs->saveAnswers.push_back(other());
        if (std::string(s.how) == "File > Save")
          app().chooseMenu(kv::menu::FileSave);
        else if (wipes)
          kv::Wipeit().showModal();
        else if (s.quits)
          app().chooseMenu(kv::menu::FileQuit);
        else {
          hs->saveAnswers.push_front(file());
          app().chooseMenu(kv::menu::FileSaveAs);
        }

        EXPECT_EQ(asked, std::vector<std::string>{kQuestion});
        EXPECT_EQ(hs->messages, std::vector<std::string>{});
        EXPECT_TRUE(hs->saveAnswers.empty());
        const std::string onDisk = readAll(file());
        if (a == "WriteOver") {
          EXPECT_NE(onDisk.find("\nCharlie\n"), std::string::npos);
          EXPECT_FALSE(Module1::TextHasChanged);
          EXPECT_EQ(hs->quitRequested, s.quits);
          continue;
        }
        // Another copy's version stays as it was.
        EXPECT_NE(onDisk.find("\nBravo\n"), std::string::npos);
        if (a == "SaveAs") {
          EXPECT_NE(readAll(other()).find("\nCharlie\n"), std::string::npos);
          EXPECT_EQ(Module1::project, other());
          EXPECT_EQ(Module1::Title, "other.kvn");
          EXPECT_FALSE(Module1::TextHasChanged);
          EXPECT_EQ(hs->quitRequested, s.quits);
          continue;
        }
        // Cancelled: nothing written, the session still unsaved and the program still there.
        EXPECT_FALSE(fs::exists(other()));
        EXPECT_EQ(Module1::project, file());
        EXPECT_TRUE(Module1::TextHasChanged);
        EXPECT_FALSE(hs->quitRequested);
      }
}

// The file is the same whichever way its name is spelled: opened through a link to its folder or by a name
// relative to the working folder, and saved under its full name (as a save dialog may give it), or the other
// way round, it is still asked about.
TEST_F(SessionChangedOnDisk, AFileReachedByAnotherSpellingOfItsNameIsStillAskedAbout) {
  fs::create_directory_symlink(dir, dir.parent_path() / (dir.filename().string() + "-link"));
  const fs::path throughLink = dir.parent_path() / (dir.filename().string() + "-link") / "big.kvn";
  struct Spelling {
    const char* how;
    fs::path opened, saved;
  };
  const std::vector<Spelling> spellings = {
      {"opened through a link, saved by its own name", throughLink, file()},
      {"opened by its own name, saved through a link", file(), throughLink},
      {"opened by a relative name, saved by its own name", fs::relative(file()), file()},
  };
  for (const Spelling& s : spellings) {
    SCOPED_TRACE(s.how);
    fresh();
    startQuietly();
    main().clientname().setText("Alpha");
    hs->saveAnswers.push_back(file());
    app().chooseMenu(kv::menu::FileSaveAs);
    fresh();
    startQuietly();
    loadafile(s.opened);
    ASSERT_EQ(main().clientname().text(), "Alpha");
    anotherCopySaves();
    main().clientname().setText("Charlie");
    asked.clear();
    answer("Cancel");
    hs->saveAnswers.push_back(s.saved);
    app().chooseMenu(kv::menu::FileSaveAs);
    EXPECT_EQ(asked, std::vector<std::string>{kQuestion});
    EXPECT_NE(readAll(file()).find("\nBravo\n"), std::string::npos);
  }
  fs::remove(dir.parent_path() / (dir.filename().string() + "-link"));
}

// Written over, the file is this copy's again: the next save asks nothing. Nor does a save over a file that
// only this copy wrote, that holds the very bytes it wrote (put back by a sync tool, touched), or that is gone.
TEST_F(SessionChangedOnDisk, AFileHoldingWhatThisCopyWroteIsWrittenOverUnasked) {
  struct Change {
    const char* how;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Change> changes = {
      {"nothing", [](const fs::path&) {}},
      {"touched",
       [](const fs::path& f) {
         const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), later, 0), 0);
       }},
      {"the same bytes put back by a rename",
       [this](const fs::path& f) {
         writeAll(dir / "incoming", readAll(f));
         fs::rename(dir / "incoming", f);
       }},
      {"taken away", [](const fs::path& f) { fs::remove(f); }},
  };
  startQuietly();
  main().clientname().setText("Alpha");
  hs->saveAnswers.push_back(file());
  app().chooseMenu(kv::menu::FileSaveAs);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.how);
    for (int times = 0; times < 3; ++times) {
      c.make(file());
      main().clientname().setText("Alpha " + std::to_string(times));
      app().chooseMenu(kv::menu::FileSave);
      EXPECT_NE(readAll(file()).find("\nAlpha " + std::to_string(times) + "\n"), std::string::npos);
    }
  }
  EXPECT_EQ(std::count(hs->modalShown.begin(), hs->modalShown.end(), "ChangedOnDisk"), 0);
  EXPECT_EQ(hs->messages, std::vector<std::string>{});

  // Changed elsewhere and written over: asked once, and not again at the next save.
  main().clientname().setText("Alpha");
  app().chooseMenu(kv::menu::FileSave);
  anotherCopySaves();
  answer("WriteOver");
  app().chooseMenu(kv::menu::FileSave);
  main().clientname().setText("Delta");
  app().chooseMenu(kv::menu::FileSave);
  EXPECT_EQ(asked, std::vector<std::string>{kQuestion});
  EXPECT_NE(readAll(file()).find("\nDelta\n"), std::string::npos);
}

}  // namespace
}  // namespace kv::testing
