// The stores' files (the settings, the player base, the diary) against what else happens on the disk: a version
// that arrives while the program tells of the one it kept, a link to something that is no file, and rewrites
// with the very bytes the program wrote.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/menunames.h"
#include "people/playerbase.h"
#include "program_fixture.h"
#include "tools/diaryfile.h"

namespace kv::testing {
namespace {

// Scripted services that let a test act while a message is up, as something else may act on the disk
// while the person reads it.
class WatchedServices final : public HeadlessServices {
 public:
  // Runs once, at the next message, before it is answered.
  std::function<void()> whileUp;
  void message(const std::string& text) override {
    HeadlessServices::message(text);
    if (auto act = std::exchange(whileUp, nullptr)) act();
  }
};

struct Store {
  const char* name;
  const char* file;  // under the test's folder
  bool (*save)();
  const char* failure;  // the message of a save that fails
};

const std::vector<Store> kStores = {
    {"settings", "prefs/prefs.kvn", saveprefs, "Warning, prefs not saved"},
    {"player base", "app/pb.dat", savepb, "pb.dat Was nil in savepb. Please report this to me. Thanks, Tavish."},
    {"diary", "app/diary.dat", savediary, "diary.dat Was nil in savediary. Please report this to me. Thanks, Tavish."},
};

class StoresOnDisk : public ProgramTest {
 protected:
  // A run started afresh on the folders as they are, its messages watched.
  void startWatched() {
    fresh();
    auto s = std::make_unique<WatchedServices>();
    s->prefsDir = hs->prefsDir;
    s->appDir = hs->appDir;
    watched = s.get();
    hs = s.get();
    app().setServices(std::move(s));
    startQuietly();
  }

  void emptyFolders() {
    for (const char* folder : {"prefs", "app"}) {
      fs::remove_all(dir / folder);
      fs::create_directory(dir / folder);
    }
  }

  // Puts the bytes in the file's place as a saving program does: written beside it, then renamed over it.
  void replaceFromOutside(const fs::path& file, const std::string& bytes) {
    const fs::path beside = file.parent_path() / "incoming";
    writeAll(beside, bytes);
    fs::rename(beside, file);
  }

  // The files in the store's folder that keep a version of it.
  std::vector<std::string> keptBeside(const fs::path& file) const {
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
      const std::string name = e.path().filename().string();
      if (name.starts_with(file.filename().string() + ".")) kept.push_back(name);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
  }

  WatchedServices* watched = nullptr;
};

std::string changedMessage(const Store& s, const std::string& kept) {
  return std::string("The ") + s.name +
         " file was changed on disk since Kestrovane read it, by another program or another copy of Kestrovane. "
         "That version was kept as " +
         kept + ".";
}

// A version that reaches the disk while the message about the version kept before it is up is kept as well,
// after that message is answered: a store's write never passes over a version it has not kept.
TEST_F(StoresOnDisk, AVersionArrivingWhileTheKeptOneIsToldIsKeptToo) {
  for (const Store& s : kStores) {
    for (const bool unreadable : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (unreadable ? ", unreadable at the start" : ", changed elsewhere"));
      emptyFolders();
      const fs::path file = dir / s.file;
      const std::string name = file.filename().string();
      // A pipe in the file's place cannot be read.
      if (unreadable) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      }
      startWatched();
      if (!unreadable) {
        ASSERT_TRUE(s.save());
        replaceFromOutside(file, "the first version from outside\n");
      }
      watched->whileUp = [&] { replaceFromOutside(file, "the second version from outside\n"); };
      hs->messages.clear();
      ASSERT_TRUE(s.save());

      const std::string first = name + (unreadable ? ".unreadable" : ".changed-elsewhere");
      const std::string second = name + (unreadable ? ".changed-elsewhere" : ".changed-elsewhere-2");
      EXPECT_EQ(hs->messages,
                (std::vector<std::string>{
                    unreadable ? std::string("The ") + s.name + " file could not be read. It was kept as " + first + "."
                               : changedMessage(s, first),
                    changedMessage(s, second)}));
      if (unreadable)
        EXPECT_TRUE(fs::is_fifo(file.parent_path() / first));
      else
        EXPECT_EQ(readAll(file.parent_path() / first), "the first version from outside\n");
      EXPECT_EQ(readAll(file.parent_path() / second), "the second version from outside\n");
      EXPECT_TRUE(fs::is_regular_file(file));
      EXPECT_EQ(readAll(file).find("version from outside"), std::string::npos);
    }
  }
}

// A store's name that is a link to a pipe or a device is refused with a reason, and neither what it leads to
// nor the link is replaced; nothing is kept of it either. So is the session's file.
TEST_F(StoresOnDisk, ALinkToSomethingThatIsNoFileIsRefused) {
  struct Target {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false when this machine cannot make one
    std::function<bool(const fs::path&)> still;
  };
  const std::vector<Target> targets = {
      {"a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      // A device of its own, like the null device, made where only the test can reach it (only the superuser
      // may make one).
      {"a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       [](const fs::path& p) { return fs::is_character_file(p); }},
  };
  for (const Target& t : targets) {
    emptyFolders();
    const fs::path probe = dir / "probe";
    if (!t.make(probe)) {
      std::cout << "[ SKIPPED  ] " << t.what << ": none can be made here\n";
      continue;
    }
    fs::remove(probe);
    for (const Store& s : kStores) {
      SCOPED_TRACE(std::string(s.name) + " through a link to " + t.what);
      emptyFolders();
      startWatched();
      const fs::path file = dir / s.file;
      const fs::path target = dir / "target";
      fs::remove(target);
      ASSERT_TRUE(t.make(target));
      fs::create_symlink(target, file);
      hs->messages.clear();
      EXPECT_FALSE(s.save());
      EXPECT_EQ(hs->messages, std::vector<std::string>{std::string(s.failure) + "\r" + file.filename().string() +
                                                       " is not a regular file."});
      EXPECT_TRUE(t.still(target));
      EXPECT_TRUE(fs::is_symlink(file));
      EXPECT_EQ(keptBeside(file), std::vector<std::string>{});
    }
    SCOPED_TRACE(std::string("the session through a link to ") + t.what);
    emptyFolders();
    startWatched();
    const fs::path target = dir / "target";
    fs::remove(target);
    ASSERT_TRUE(t.make(target));
    fs::remove(dir / "big.kvn");
    fs::create_symlink(target, dir / "big.kvn");
    Module1::project = dir / "big.kvn";
    main().clientname().setText("Alpha");
    hs->messages.clear();
    app().chooseMenu(kv::menu::FileSave);
    EXPECT_EQ(hs->messages, std::vector<std::string>{"big.kvn Was nil in savefile. Please report this to me. Thanks, "
                                                     "Tavish.\rbig.kvn is not a regular file."});
    EXPECT_TRUE(t.still(target));
    EXPECT_TRUE(Module1::TextHasChanged);
  }
}

// A file rewritten with the very bytes this run last wrote (a sync client fetching back its own upload) or only
// touched holds nothing to keep: each write after it keeps nothing and says nothing.
TEST_F(StoresOnDisk, ARewriteWithTheBytesThisRunWroteNeedsNoKeeping) {
  struct Rewrite {
    const char* how;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Rewrite> rewrites = {
      {"the same bytes renamed over it", [this](const fs::path& f) { replaceFromOutside(f, readAll(f)); }},
      {"touched",
       [](const fs::path& f) {
         struct stat st {};
         ASSERT_EQ(::stat(f.c_str(), &st), 0);
         const timespec later[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 100, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), later, 0), 0);
       }},
  };
  for (const Rewrite& r : rewrites) {
    emptyFolders();
    startWatched();
    for (const Store& s : kStores) {
      SCOPED_TRACE(std::string(s.name) + ", " + r.how);
      const fs::path file = dir / s.file;
      ASSERT_TRUE(s.save());
      for (int times = 0; times < 4; ++times) {
        r.make(file);
        hs->messages.clear();
        ASSERT_TRUE(s.save());
        EXPECT_EQ(hs->messages, std::vector<std::string>{});
      }
      EXPECT_EQ(keptBeside(file), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace kv::testing
