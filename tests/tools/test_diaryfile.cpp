// The diary files: their byte layout, the round trip of the whole grid, damaged files and failed writes,
// and the start-up's read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../app/program_fixture.h"
#include "fixture_support.h"
#include "tools/diaryfile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::readAll;
using testing::writeAll;

constexpr const char* kLoadFailure = "diary.dat Was nil in loaddiary. Please report this to me. Thanks, Tavish.";

class DiaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = testing::resetProgram();
    dir = testing::makeScratchDir("diary");
    hs->appDir = dir;
  }
  void TearDown() override {
    Application::instance().reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path diaryFile() const { return dir / diaryfile::kFileName; }
  fs::path backupFile() const { return dir / diaryfile::kBackupName; }

  HeadlessServices* hs = nullptr;
  fs::path dir;
};

// A distinct text for every element, so that a shifted or swapped entry shows.
void fillGrid() {
  for (int m = 0; m < 12; ++m)
    for (int d = 0; d < 31; ++d)
      for (int l = 0; l < 16; ++l)
        Module1::diary[m][d][l] = std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(l);
}

TEST_F(DiaryFile, EmptyGridIsOneZeroByteAnEntry) {
  savediary();
  EXPECT_EQ(readAll(diaryFile()), std::string(5952, '\0'));
}

TEST_F(DiaryFile, EntriesStandAtTheirPlaceMonthOutermostLineInnermost) {
  Module1::diary[0][0][0] = "A";
  Module1::diary[2][2][5] = "X";  // March the 3rd, line 5
  Module1::diary[11][30][15] = "Zz";
  savediary();
  const std::string bytes = readAll(diaryFile());
  ASSERT_EQ(bytes.size(), 5952u + 1 + 1 + 2);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x01"
                                            "A"));
  // 1029 = (2 x 31 + 2) x 16 + 5 entries stand before it, all empty but the first, which is one byte longer.
  EXPECT_EQ(bytes.substr(1029 + 1, 2), std::string("\x01"
                                                   "X"));
  EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\x02"
                                                        "Zz"));
}

TEST_F(DiaryFile, EveryElementRoundTripsAlsoTheDaysAMonthLacks) {
  fillGrid();
  Module1::diary[1][28][3] = "leap day café";
  const auto written = Module1::diary;
  savediary();
  Module1::diary = {};
  loaddiary();
  EXPECT_EQ(Module1::diary, written);
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(DiaryFile, DamagedFilesLeaveTheGridAsItWas) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"one entry short", std::string(5951, '\0')},
      {"last entry cut short", std::string(5951, '\0') + "\x05"
                                                         "abc"},
      {"length running past the end",
       "\xff"
       "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hs->messages.clear();
    fillGrid();
    const auto before = Module1::diary;
    writeAll(diaryFile(), c.bytes);
    loaddiary();
    EXPECT_EQ(Module1::diary, before);
    EXPECT_EQ(hs->messages, std::vector<std::string>{kLoadFailure});
    EXPECT_EQ(hs->beeps, 0);
  }
}

TEST_F(DiaryFile, BytesAfterTheLastEntryAreIgnored) {
  writeAll(diaryFile(), std::string(5951, '\0') +
                            "\x01"
                            "L" +
                            "\x03"
                            "xyz");
  loaddiary();
  EXPECT_EQ(Module1::diary[11][30][15], "L");
  EXPECT_TRUE(hs->messages.empty());

  // However long the tail: more than the largest grid there can be.
  Module1::diary[3][4][5] = "kept";
  savediary();
  Module1::diary[3][4][5].clear();
  writeAll(diaryFile(), readAll(diaryFile()) + std::string(2 << 20, '\xff'));
  loaddiary();
  EXPECT_EQ(Module1::diary[3][4][5], "kept");
  EXPECT_TRUE(hs->messages.empty());
}

// A diary file that could not be read, a pipe among them (which must not stop the start), is kept beside
// itself before the first save writes over it, and the person is told so once.
TEST_F(DiaryFile, AFileThatCouldNotBeReadIsKeptBesideItBeforeItIsWrittenOver) {
  const std::string damaged = std::string(100, '\0');
  writeAll(diaryFile(), damaged);
  loaddiary();
  EXPECT_EQ(hs->messages, std::vector<std::string>{kLoadFailure});
  Module1::diary[0][0][0] = "typed";
  EXPECT_TRUE(savediary());
  EXPECT_EQ(hs->messages.back(), "The diary file could not be read. It was kept as diary.dat.unreadable.");
  EXPECT_EQ(readAll(dir / "diary.dat.unreadable"), damaged);
  EXPECT_EQ(readAll(diaryFile()).substr(0, 6), "\x05typed");
  hs->messages.clear();
  EXPECT_TRUE(savediary());
  EXPECT_TRUE(hs->messages.empty());

  fs::remove(diaryFile());
  ASSERT_EQ(::mkfifo(diaryFile().c_str(), 0600), 0);
  loaddiary();
  EXPECT_EQ(hs->messages, std::vector<std::string>{kLoadFailure});
  EXPECT_EQ(Module1::diary[0][0][0], "typed");
  EXPECT_TRUE(savediary());
  EXPECT_EQ(hs->messages.back(), "The diary file could not be read. It was kept as diary.dat.unreadable-2.");
  EXPECT_TRUE(fs::is_fifo(dir / "diary.dat.unreadable-2"));
  EXPECT_EQ(readAll(dir / "diary.dat.unreadable"), damaged);
}

TEST_F(DiaryFile, OldProgramsMacRomanEntriesAreReadAndLongTextsCutAtACharacter) {
  // 255 bytes of Mac Roman "é" become 510 bytes of UTF-8, which a string cannot hold: 127 of them remain.
  std::string bytes = std::string(
                          "\x04"
                          "Caf\x8E") +
                      "\xff" + std::string(255, '\x8E');
  bytes += std::string(5952 - 2, '\0');
  writeAll(diaryFile(), bytes);
  loaddiary();
  EXPECT_EQ(Module1::diary[0][0][0], "Café");
  std::string cut;
  for (int i = 0; i < 127; ++i) cut += "é";
  EXPECT_EQ(Module1::diary[0][0][1], cut);

  // What was read is written back as UTF-8 and reads back the same.
  savediary();
  const auto read = Module1::diary;
  Module1::diary = {};
  loaddiary();
  EXPECT_EQ(Module1::diary, read);
}

TEST_F(DiaryFile, EveryEntryIsDecodedOnItsOwnAmongPlainAsciiOnes) {
  // Plain ASCII entries are taken as stored, the rest decoded: entries of every kind side by side, with
  // the length byte of a long entry above 0x7F, read over a grid that already holds other texts.
  struct Case {
    std::string stored, read;
  };
  const std::string longAscii(200, 'x');
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"Caf\x8E", "Café"},
      {"after Mac Roman", "after Mac Roman"},
      {longAscii, longAscii},
      {"Crème brûlée", "Crème brûlée"},
      {std::string(40, 'y') + "\x8E", std::string(40, 'y') + "é"},
      {"", ""},
      {"\xA5 bullet", "• bullet"},
      // UTF-8 from the first byte, a byte order mark, and UTF-8 that a Mac Roman byte further on makes Mac
      // Roman throughout.
      {"Éclair", "Éclair"},
      {"\xEF\xBB\xBFmarked", "marked"},
      {"Cr\xC3\xA8me \x8E", "Cr√®me é"},
      {std::string(33, 'z'), std::string(33, 'z')},
      // Lines are decided apart, whether the entry starts in ASCII or not.
      {"ok\rCaf\x8E", "ok\rCafé"},
      {"Crème\rCaf\x8E", "Crème\rCafé"},
      {"\x8E\rÉ", "é\rÉ"},
      {"\xEF\xBB\xBF\x8E\rÉ", "é\rÉ"},
  };
  // The cases over and over, so that each falls at every place within the words the search reads.
  std::string bytes;
  for (std::size_t e = 0; e < diaryfile::kEntries; ++e) {
    const Case& c = cases[e % cases.size()];
    bytes += static_cast<char>(c.stored.size());
    bytes += c.stored;
  }
  fillGrid();
  ASSERT_TRUE(diaryfile::read(bytes, Module1::diary));
  std::size_t e = 0;
  for (const auto& month : Module1::diary)
    for (const auto& day : month)
      for (const auto& entry : day) {
        ASSERT_EQ(entry, cases[e % cases.size()].read) << "entry " << e;
        ++e;
      }
}

TEST_F(DiaryFile, OnlySavingTheDiaryClearsTheChangeFlag) {
  Module1::diary[4][4][4] = "backup";
  Module1::dihaschanged = true;
  savediarybackup();
  EXPECT_TRUE(Module1::dihaschanged);
  EXPECT_FALSE(fs::exists(diaryFile()));
  savediary();
  EXPECT_FALSE(Module1::dihaschanged);
  EXPECT_EQ(readAll(backupFile()), readAll(diaryFile()));
}

TEST_F(DiaryFile, BackupRestoresTheWholeGridAndAMissingOneSaysSo) {
  EXPECT_FALSE(loaddiarybackup());
  EXPECT_EQ(hs->messages, std::vector<std::string>{"No backup exists"});
  EXPECT_EQ(hs->beeps, 0);

  fillGrid();
  const auto saved = Module1::diary;
  savediarybackup();
  Module1::diary = {};
  EXPECT_TRUE(loaddiarybackup());
  EXPECT_EQ(Module1::diary, saved);
}

TEST_F(DiaryFile, FailedWritesKeepTheFileAndTheFlag) {
  Module1::diary[0][0][0] = "old";
  savediary();
  const std::string before = readAll(diaryFile());

  // A folder standing where the temporary file is renamed to makes the write fail after the data went out.
  Module1::diary[0][0][0] = "new";
  Module1::dihaschanged = true;
  fs::create_directory(backupFile());
  savediarybackup();
  EXPECT_EQ(hs->messages,
            std::vector<std::string>{
                "diarybak.dat Was nil in savediarybackup. Please report this to me. Thanks, Tavish.\rIs a directory"});

  hs->messages.clear();
  fs::rename(diaryFile(), dir / "kept");
  fs::create_directory(diaryFile());
  savediary();
  EXPECT_EQ(hs->messages,
            std::vector<std::string>{
                "diary.dat Was nil in savediary. Please report this to me. Thanks, Tavish.\rIs a directory"});
  EXPECT_TRUE(Module1::dihaschanged);
  EXPECT_EQ(readAll(dir / "kept"), before);

  // Without a data folder there is no file to be had at all.
  hs->messages.clear();
  hs->appDir.clear();
  savediary();
  savediarybackup();
  EXPECT_EQ(hs->beeps, 2);
  EXPECT_EQ(hs->messages,
            (std::vector<std::string>{"Diary NOT saved... beats me!", "Diary Backup NOT saved... beats me!"}));
  EXPECT_TRUE(Module1::dihaschanged);
}

using DiaryAtStart = testing::ProgramTest;

TEST_F(DiaryAtStart, TheSplashReadsTheDiaryAndWithoutOneStaysQuiet) {
  startQuietly();
  EXPECT_EQ(Module1::diary[2][2][5], "");
  EXPECT_TRUE(hs->messages.empty());

  Module1::diary[2][2][5] = "X";
  savediary();
  fresh();
  startQuietly();
  EXPECT_EQ(Module1::diary[2][2][5], "X");
  EXPECT_FALSE(Module1::dihaschanged);
}

}  // namespace
}  // namespace kv
