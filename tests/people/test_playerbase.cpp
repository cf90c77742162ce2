// The player base's files: their bytes, what a damaged file does, and the four routines that read and write
// them with the change flag and the messages they give.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "people_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::Entry;
using testing::player;
using PlayerBase = testing::PlayerBaseTest;

const std::string kSavepbFailure = "pb.dat Was nil in savepb. Please report this to me. Thanks, Tavish.";
const std::string kLoadpbFailure = "pb.dat Was nil in loadpb. Please report this to me. Thanks, Tavish.";

std::vector<Entry> workedExample() { return {player("Ann", "Bass"), player("Bo")}; }

TEST_F(PlayerBase, FilesAreWrittenByteForByte) {
  EXPECT_EQ(playerbase::compose(workedExample()), testing::readAll(testing::pbFixture("worked-example.dat")));
  // One empty entry: the number 0 and five empty texts.
  EXPECT_EQ(playerbase::compose({Entry{}}), std::string(13, '\0'));
}

TEST_F(PlayerBase, SavedValuesReadBackAsTheyWere) {
  Entry full = {"Zoë Ray", "1 High St\rLeeds\r\rLS1", "Bass", "0113 555", "Zoe@Example.org"};
  const std::vector<Entry> table = {full, Entry{}, player("Ann", "Drums")};
  EXPECT_EQ(playerbase::parse(playerbase::compose(table)), table);
}

TEST_F(PlayerBase, ReadsWhatTheFilesHold) {
  struct Case {
    const char* file;
    std::vector<Entry> table;
  };
  const std::vector<Case> cases = {
      {"worked-example.dat", workedExample()},
      {"one-empty-entry.dat", {Entry{}}},
      // 2.9 counts as 2: three entries.
      {"count-with-fraction.dat", {{"Cy", "1 Road\rTown", "Drums", "555", "cy@example.org"}, Entry{}, Entry{}}},
      // Texts written on classic Mac OS are Mac OS Roman.
      {"mac-roman.dat", {player("José", "Flöte")}},
      {"utf8.dat", {{"Zoë", "Straße 1\rKöln", "Bassoon", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(playerbase::parse(testing::readAll(testing::pbFixture(c.file))), c.table);
  }
}

TEST_F(PlayerBase, DamagedFilesAreRejectedWhole) {
  // The count is always the 8-byte form: read so, the 4-byte form leaves bytes over after a garbage entry.
  for (const char* file : {"negative-count.dat", "count-too-large.dat", "cut-short.dat", "nan-count.dat",
                           "short-number.dat", "four-byte-count.dat", "bytes-after-last-text.dat"}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(playerbase::parse(testing::readAll(testing::pbFixture(file))).has_value());
  }
  EXPECT_FALSE(playerbase::parse("").has_value());
  // A count far beyond what the file holds is refused before anything is made for it.
  std::string huge = playerbase::compose({Entry{}});
  huge.replace(0, 8, std::string("\x43\xE0\x00\x00\x00\x00\x00\x00", 8));  // 2^63
  EXPECT_FALSE(playerbase::parse(huge).has_value());
}

TEST_F(PlayerBase, LongValuesAreCutAtACharacterBoundary) {
  // 200 two-byte characters: 400 bytes, cut to the 127 whole characters that fit in 255 bytes.
  std::string longName;
  for (int i = 0; i < 200; ++i) longName += "é";
  const auto back = playerbase::parse(playerbase::compose({player(longName)}));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)[0][0].size(), 254u);
  EXPECT_EQ((*back)[0][0], longName.substr(0, 254));
}

TEST_F(PlayerBase, LoadingReplacesTheTableAndClearsTheFlag) {
  fs::copy_file(testing::pbFixture("worked-example.dat"), pbFile());
  Module1::playerbasehaschanged = true;
  Module1::current = 7;
  loadpb();
  EXPECT_EQ(Module1::peoplebase, workedExample());
  EXPECT_EQ(Module1::records, 1);
  EXPECT_FALSE(Module1::playerbasehaschanged);
  EXPECT_EQ(Module1::current, 7);  // the window wraps it when it next shows an entry
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(PlayerBase, LoadingWithoutAFileChangesNothingSilently) {
  Module1::peoplebase = {player("Ann")};
  Module1::playerbasehaschanged = true;
  loadpb();
  EXPECT_EQ(Module1::peoplebase, std::vector<Entry>{player("Ann")});
  EXPECT_TRUE(Module1::playerbasehaschanged);
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_EQ(hs->beeps, 0);
}

TEST_F(PlayerBase, ADamagedOrUnreadableFileLeavesThePlayerBaseAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"cut short", [](const fs::path& p) { fs::copy_file(testing::pbFixture("cut-short.dat"), p); }},
      {"count too large", [](const fs::path& p) { fs::copy_file(testing::pbFixture("count-too-large.dat"), p); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      // Opened to be read, a pipe would wait for a writer for ever.
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(pbFile());
    c.make(pbFile());
    hs->messages.clear();
    playerbase::replaceTable({player("Ann"), player("Bo")});
    Module1::playerbasehaschanged = true;
    loadpb();
    EXPECT_EQ(Module1::peoplebase, (std::vector<Entry>{player("Ann"), player("Bo")}));
    EXPECT_EQ(Module1::records, 1);
    EXPECT_TRUE(Module1::playerbasehaschanged);
    EXPECT_EQ(hs->messages, std::vector<std::string>{kLoadpbFailure});
    EXPECT_EQ(hs->beeps, 0);
  }
}

TEST_F(PlayerBase, TheBackupIsReadOnlyWhenThereIsOne) {
  playerbase::replaceTable({player("Ann")});
  EXPECT_FALSE(loadpbbakup());
  EXPECT_EQ(hs->beeps, 1);
  EXPECT_EQ(hs->messages, std::vector<std::string>{"Can't find the Player Base backup file!"});
  EXPECT_EQ(Module1::peoplebase, std::vector<Entry>{player("Ann")});

  fs::copy_file(testing::pbFixture("worked-example.dat"), backupFile());
  Module1::playerbasehaschanged = true;
  EXPECT_TRUE(loadpbbakup());
  EXPECT_EQ(Module1::peoplebase, workedExample());
  EXPECT_FALSE(Module1::playerbasehaschanged);

  testing::writeAll(backupFile(), "\x3f");
  EXPECT_FALSE(loadpbbakup());
  EXPECT_EQ(hs->messages.back(), "pbbak.dat Was nil in loadpbbackup. Please report this to me. Thanks, Tavish.");
  EXPECT_EQ(Module1::peoplebase, workedExample());
}

TEST_F(PlayerBase, SavingWritesThePlayerBaseAndClearsTheFlag) {
  playerbase::replaceTable(workedExample());
  Module1::playerbasehaschanged = true;
  EXPECT_TRUE(savepb());
  EXPECT_EQ(testing::readAll(pbFile()), testing::readAll(testing::pbFixture("worked-example.dat")));
  EXPECT_FALSE(Module1::playerbasehaschanged);
  EXPECT_FALSE(fs::exists(backupFile()));

  // A smaller player base replaces the file whole.
  playerbase::replaceTable({Entry{}});
  EXPECT_TRUE(savepb());
  EXPECT_EQ(testing::readAll(pbFile()), std::string(13, '\0'));
}

TEST_F(PlayerBase, TheBackupIsWrittenAloneAndLeavesTheFlag) {
  testing::writeAll(pbFile(), "older");
  playerbase::replaceTable(workedExample());
  for (bool flag : {true, false}) {
    Module1::playerbasehaschanged = flag;
    EXPECT_TRUE(savepbbakup());
    EXPECT_EQ(Module1::playerbasehaschanged, flag);
  }
  EXPECT_EQ(testing::readAll(backupFile()), testing::readAll(testing::pbFixture("worked-example.dat")));
  EXPECT_EQ(testing::readAll(pbFile()), "older");
}

TEST_F(PlayerBase, AFailedWriteKeepsTheOldFileAndTheFlagAndSaysSo) {
  // A folder in place of the temporary file's folder: the write fails even for root.
  testing::writeAll(pbFile(), "older");
  playerbase::replaceTable(workedExample());
  Module1::playerbasehaschanged = true;
  hs->appDir = dir / "not a folder" / "app";
  testing::writeAll(dir / "not a folder", "");
  EXPECT_FALSE(savepb());
  EXPECT_TRUE(Module1::playerbasehaschanged);
  EXPECT_EQ(hs->messages, std::vector<std::string>{kSavepbFailure + "\rNot a directory"});
  EXPECT_EQ(hs->beeps, 0);

  EXPECT_FALSE(savepbbakup());
  EXPECT_EQ(hs->messages.back(), "Backup not saved... beats me!\rNot a directory");
  EXPECT_EQ(hs->beeps, 1);

  hs->appDir.clear();  // no folder to be had at all
  EXPECT_FALSE(savepb());
  EXPECT_EQ(hs->messages.back(), "PlayerBase data NOT saved... beats me!");
  EXPECT_EQ(hs->beeps, 2);
  EXPECT_TRUE(Module1::playerbasehaschanged);
  EXPECT_EQ(testing::readAll(pbFile()), "older");
}

TEST_F(PlayerBase, AWriteProtectedFileIsLeftAndTheMessageSaysWhy) {
  testing::writeAll(pbFile(), "older");
  fs::permissions(pbFile(), fs::perms::owner_read);
  playerbase::replaceTable(workedExample());
  Module1::playerbasehaschanged = true;
  EXPECT_FALSE(savepb());
  EXPECT_EQ(hs->messages, std::vector<std::string>{kSavepbFailure + "\rPermission denied"});
  EXPECT_TRUE(Module1::playerbasehaschanged);
  EXPECT_EQ(testing::readAll(pbFile()), "older");
}

// What a file that could not be read held is never lost: before the first write over it in the same run it is
// kept beside it, under a name no earlier kept file has, and the person is told so once.
TEST_F(PlayerBase, AFileThatCouldNotBeReadIsKeptBesideItBeforeItIsWrittenOver) {
  // Three players cut by 7 bytes: two of them are still there to be rescued from the file.
  const std::string three = playerbase::compose({player("Ann", "Bass"), player("Bo", "Drums"), player("Cy")});
  const std::string cut = three.substr(0, three.size() - 7);
  struct Case {
    const char* file;
    const char* what;
    std::function<void()> load;
    std::function<bool()> save;
  };
  const std::vector<Case> cases = {
      {"pb.dat", "player base", [] { loadpb(); }, [] { return savepb(); }},
      {"pbbak.dat", "player base backup", [] { loadpbbakup(); }, [] { return savepbbakup(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = dir / c.file;
    const std::string kept = std::string(c.file) + ".unreadable";
    testing::writeAll(file, cut);
    hs->messages.clear();
    c.load();
    ASSERT_EQ(hs->messages.size(), 1u);
    playerbase::replaceTable({player("Dee", "Oboe")});
    Module1::playerbasehaschanged = true;

    ASSERT_TRUE(c.save());
    EXPECT_EQ(hs->messages.back(),
              std::string("The ") + c.what + " file could not be read. It was kept as " + kept + ".");
    EXPECT_EQ(testing::readAll(dir / kept), cut);
    EXPECT_EQ(playerbase::parse(testing::readAll(file)), std::vector<Entry>{player("Dee", "Oboe")});

    // Said once: from then on the file is the program's own.
    hs->messages.clear();
    ASSERT_TRUE(c.save());
    EXPECT_TRUE(hs->messages.empty());

    // The next run that cannot read its file keeps it under the next free name.
    testing::writeAll(file, "\x3f");
    c.load();
    ASSERT_TRUE(c.save());
    EXPECT_EQ(testing::readAll(dir / (kept + "-2")), "\x3f");
    EXPECT_EQ(testing::readAll(dir / kept), cut);
  }
  // A file that was read is written over as it is.
  fs::copy_file(testing::pbFixture("worked-example.dat"), pbFile(), fs::copy_options::overwrite_existing);
  loadpb();
  hs->messages.clear();
  ASSERT_TRUE(savepb());
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_FALSE(fs::exists(dir / "pb.dat.unreadable-3"));
}

// A version changed elsewhere is kept once, however often the write after it fails; a later change is kept
// anew. The messages name the store, also once a file that could not be read was kept.
TEST_F(PlayerBase, AVersionChangedElsewhereIsKeptOnceAndTheMessagesNameTheStore) {
  const auto changedElsewhere = [](const std::string& kept) {
    return "The player base file was changed on disk since Kestrovane read it, by another program or another copy "
           "of Kestrovane. That version was kept as " +
           kept + ".";
  };
  testing::writeAll(pbFile(), "\x3f");
  loadpb();
  playerbase::replaceTable(workedExample());
  ASSERT_TRUE(savepb());
  EXPECT_EQ(testing::readAll(dir / "pb.dat.unreadable"), "\x3f");

  // Changed elsewhere and write-protected: kept, and the write refused, at the first try only.
  const std::string other = playerbase::compose({player("Other", "Copy")});
  testing::writeAll(pbFile(), other);
  fs::permissions(pbFile(), fs::perms::owner_read);
  for (int tries = 0; tries < 3; ++tries) {
    SCOPED_TRACE(tries);
    hs->messages.clear();
    EXPECT_FALSE(savepb());
    std::vector<std::string> told;
    if (tries == 0) told.push_back(changedElsewhere("pb.dat.changed-elsewhere"));
    told.push_back(kSavepbFailure + "\rPermission denied");
    EXPECT_EQ(hs->messages, told);
  }
  EXPECT_FALSE(fs::exists(dir / "pb.dat.changed-elsewhere-2"));
  EXPECT_EQ(testing::readAll(dir / "pb.dat.changed-elsewhere"), other);

  // Writable again: written over, the kept version being the one this run saw last.
  fs::permissions(pbFile(), fs::perms::owner_read | fs::perms::owner_write);
  hs->messages.clear();
  ASSERT_TRUE(savepb());
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_EQ(playerbase::parse(testing::readAll(pbFile())), workedExample());

  // Changed again: that version is kept too.
  testing::writeAll(pbFile(), other + "x");
  ASSERT_TRUE(savepb());
  EXPECT_EQ(hs->messages, std::vector<std::string>{changedElsewhere("pb.dat.changed-elsewhere-2")});
  EXPECT_EQ(testing::readAll(dir / "pb.dat.changed-elsewhere-2"), other + "x");
}

TEST_F(PlayerBase, AWriteThatFailsHalfwayLeavesTheOldFile) {
  // pb.dat is a folder that holds a file: the rename over it fails after the bytes were written.
  fs::create_directory(pbFile());
  testing::writeAll(pbFile() / "keep", "x");
  playerbase::replaceTable(workedExample());
  EXPECT_FALSE(savepb());
  EXPECT_EQ(testing::readAll(pbFile() / "keep"), "x");
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "pb.dat");
}

}  // namespace
}  // namespace kv
