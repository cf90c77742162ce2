// The player base's files: their bytes, what a damaged file does, and the four routines that read and write
// them with the change flag and the messages they give.
#include <gtest/gtest.h>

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
      // Texts of the old Mac program are Mac OS Roman.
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
  EXPECT_EQ(hs->messages, std::vector<std::string>{kSavepbFailure});
  EXPECT_EQ(hs->beeps, 0);

  EXPECT_FALSE(savepbbakup());
  EXPECT_EQ(hs->messages.back(), "Backup not saved... beats me!");
  EXPECT_EQ(hs->beeps, 1);

  hs->appDir.clear();  // no folder to be had at all
  EXPECT_FALSE(savepb());
  EXPECT_EQ(hs->messages.back(), "PlayerBase data NOT saved... beats me!");
  EXPECT_EQ(hs->beeps, 2);
  EXPECT_TRUE(Module1::playerbasehaschanged);
  EXPECT_EQ(testing::readAll(pbFile()), "older");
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
