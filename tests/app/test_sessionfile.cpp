/*
 * Saves sessions to a temporary folder, loads them back and compares window fields, Module1 arrays
 * and notes with what went in. Most tests fill the session or write a file by hand, call
 * savefile() or loadafile(), then check the messages and beeps the faked host collected, the
 * project in use and the changed flag. The program state is global, so a test puts something
 * different in place before loading, to prove that the values came from the file. Other tests pin
 * the line number of each kind of value, the memory used for long values, and what a failed,
 * refused or shortened file may change.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/sessionfile.h"
#include "file_size_limit.h"
#include "platform/textfile.h"
#include "session/totals.h"
#include "session_fixture.h"

namespace kv {
namespace {

using testing::SessionTest;
using testing::Snapshot;
namespace fs = std::filesystem;

// The expected message is the file name followed by this text; a failed save then adds a CR and
// the system's reason, while a failed load adds nothing.
const std::string kSaveFailed = " Was nil in savefile. Please report this to me. Thanks, Tavish.";
const std::string kLoadFailed = " Was nil in loadafile. Please report this to me. Thanks, Tavish.";
const std::string kNotOurs = "Sorry, this is not a Kestrovane file...";

// The lines of a file as written: LF ends, and a last line without one counts.
std::vector<std::string> fileLines(const fs::path& p) { return splitLines(testing::readAll(p)); }

// A version 1 or 2 file whose value lines are "v<line number>", so that any misplaced read shows.
std::string numberedFile(const std::string& magic, int lastLine, const std::string& eol = "\n") {
  std::string s = magic + eol;
  for (int n = 2; n <= lastLine; ++n) s += "v" + std::to_string(n) + eol;
  return s;
}

using SessionFile = SessionTest;

// The loaded session is checked twice: against a snapshot of the values, and by saving it again
// and comparing bytes, which also catches a difference that the snapshot does not hold.
TEST_F(SessionFile, FullyPopulatedSessionRoundTripsAndSavesAgainByteForByte) {
  testing::populateSession();
  const Snapshot saved = testing::snapshot();
  const fs::path file = dir / "blue album.kvn";
  Module1::project = file;
  Module1::Title = "blue album.kvn";
  // Set by hand so that the save is seen to clear it.
  Module1::TextHasChanged = true;

  savefile(Module1::project);
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_EQ(kvwindow().title(), "blue album.kvn");

  // Open it in a program that holds something else entirely.
  testing::freshProgram();
  testing::markEverything();
  Module1::project.reset();
  Module1::Title = "other";
  // Left on before the load, which has to end the info view as well as replace the values.
  Module1::songflag = true;
  loadafile(file);

  EXPECT_TRUE(hs->messages.empty());
  EXPECT_EQ(hs->beeps, 0);
  testing::expectSameSession(saved, testing::snapshot());
  EXPECT_EQ(Module1::project, file);
  EXPECT_EQ(Module1::Title, "blue album.kvn");
  EXPECT_EQ(kvwindow().title(), "blue album.kvn");
  EXPECT_EQ(Module1::version, "KVAN2");
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_FALSE(Module1::songflag);

  const fs::path again = dir / "again.kvn";
  savefile(again);
  EXPECT_EQ(testing::readAll(again), testing::readAll(file));
}

// A value megabytes long (a paste, a damaged file) is saved and read back whole, byte for byte, wherever it
// stands.
TEST_F(SessionFile, LongValuesComeBackWhole) {
  // Long values stand at the start (a title), in the middle (a track name, lyrics) and at the end
  // (the notes), with ordinary short values between them that would show a shift.
  testing::populateSession();
  std::string title;
  // The literals are split because a hex escape takes in each hex digit that follows: \xA9 with an
  // "e" behind it would be read as one escape. The text mixes characters of one, two and four
  // bytes, so that cuts at a fixed size are likely to fall inside one.
  while (title.size() < (std::size_t{12} << 20))
    title +=
        "Cr\xC3\xA8"
        "me br\xC3\xBB"
        "l\xC3\xA9"
        "e \xF0\x9F\x8E\xB8 take ";
  std::string track(std::size_t{3} << 20, 'k');
  // The three bytes of the euro sign stand right behind the 3145728 plain ones, so the value ends
  // in a character that must not be split or dropped.
  track += "\xE2\x82\xAC";
  std::string lyrics;
  while (lyrics.size() < (std::size_t{2} << 20)) lyrics += "a line of the song\r";
  std::string notes;
  while (notes.size() < (std::size_t{2} << 20)) notes += "a line of notes\r";
  kvwindow().songtitle(0).setText(title);
  Module1::td[31][19] = track;
  Module1::lyrics[7] = lyrics;
  notepad::text = notes;

  // Composing turns the breaks in the lyrics into stars in the session itself, so they must be
  // turned back before it returns. The text kept here is also what both saved files are compared
  // with.
  const std::string text = sessionfile::compose();
  EXPECT_TRUE(Module1::lyrics[7] == lyrics) << "the lyrics were not put back after composing";

  const fs::path file = dir / "long.kvn";
  ASSERT_TRUE(savefile(file));
  // EXPECT_TRUE on a comparison, not EXPECT_EQ, so that a failure does not print megabytes of
  // text.
  EXPECT_TRUE(testing::readAll(file) == text);
  EXPECT_TRUE(Module1::lyrics[7] == lyrics) << "the lyrics were not put back after saving";
  testing::freshProgram();
  loadafile(file);
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_TRUE(kvwindow().songtitle(0).text() == title);
  EXPECT_TRUE(Module1::td[31][19] == track);
  EXPECT_TRUE(Module1::lyrics[7] == lyrics);
  EXPECT_TRUE(notepad::text == notes);
  // The title after the long one still has its own value, so the long line was read as exactly one
  // line.
  EXPECT_EQ(kvwindow().songtitle(1).text(), "Song Title 2");

  const fs::path again = dir / "again.kvn";
  ASSERT_TRUE(savefile(again));
  EXPECT_TRUE(testing::readAll(again) == text);
}

#ifndef __SANITIZE_ADDRESS__
// Saving a long value takes little memory besides the value itself: the text goes to the file as it is
// composed, not built whole first. Tried in a child process held to 32 MB more address space than it uses
// (which the sanitizers' own reservations rule out).
TEST_F(SessionFile, SavingALongValueTakesLittleMoreMemoryThanTheSessionHolds) {
  // The title is larger than the 32 MB of room the child gets, so a save that made one more full
  // copy of it would run out of address space.
  const std::size_t length = std::size_t{48} << 20;
  kvwindow().songtitle(0).setText(std::string(length, 't'));
  const fs::path file = dir / "roomy.kvn";
  // The first number in statm is the size of the address space in pages; times the page size, plus
  // 32 MB, it becomes the limit. The limit stays with the child, and _Exit ends it at once with
  // the result of the save, without running destructors under that limit.
  EXPECT_EXIT(
      {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + (32 << 20));
        ::setrlimit(RLIMIT_AS, &cap);
        std::_Exit(savefile(file) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The child wrote to the same folder, so the parent can check its file. It must be longer than
  // the title alone, because the other lines are in it too.
  EXPECT_GT(fs::file_size(file), length);
}

// The resident memory of the process now, or at its peak since it was last started afresh, in bytes.
long long residentBytes(const std::string& which) {
  // A line reads like "VmHWM:     1234 kB". atoll skips the blanks after the name and stops at the
  // unit, and 1024 turns the kilobytes into bytes.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(which, 0) == 0) return std::atoll(line.c_str() + which.size()) * 1024;
  // Reached when the file cannot be opened or has no such line, so a negative result means
  // unknown.
  return -1;
}

// Starts the resident peak afresh from what is resident now; false where the system cannot.
bool resetResidentPeak() {
  // Writing 5 to clear_refs sets the process's peak resident size back to its present size. The
  // flush makes a refused write show in the stream's state, which the return value tests.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5" << std::flush;
  return static_cast<bool>(clear) && residentBytes("VmHWM:") >= 0;
}

// Reading a long file holds its bytes and the values read from them little more than once at any moment, so
// that a long file opened over a long session, while the save question waits and then as the one replaces
// the other, takes memory for two sessions and no more. Tried in a child process, whose peak is its own.
TEST_F(SessionFile, ReadingALongFileHoldsItsTextLittleMoreThanOnce) {
  const std::size_t length = std::size_t{40} << 20;
  kvwindow().songtitle(0).setText(std::string(length, 't'));
  const fs::path file = dir / "long read.kvn";
  ASSERT_TRUE(savefile(file));
  // Frees the long title before the child is started, so that what the child measures is the
  // reading and not a session already held.
  kvwindow().songtitle(0).setText("");
  // Tried in the parent first, because a skip has to be reported here; the child then does it
  // again for its own peak.
  if (!resetResidentPeak()) GTEST_SKIP() << "no resident peak to start afresh here";
  // The peak is measured as a multiple of the file size. For this file of a little over 40 MB the
  // bound of 1.5 allows about 60 MB of growth, while the whole text and a full copy of its values
  // together would come to about 2.
  const auto size = static_cast<double>(fs::file_size(file));
  EXPECT_EXIT(
      {
        resetResidentPeak();
        const long long before = residentBytes("VmRSS:");
        const auto doc = sessionfile::read(file);
        const double peak = static_cast<double>(residentBytes("VmHWM:") - before) / size;
        std::fprintf(stderr, "peak %.2f times the file\n", peak);
        std::_Exit(doc && doc->fields.at(0).size() == length && peak < 1.5 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

// The opposite button and some notes are set before loading, so both the choice and the emptiness
// must come from the file: empty notes have to replace old ones.
TEST_F(SessionFile, AndChoiceAndEmptyNotesRoundTrip) {
  testing::populateSession();
  kvwindow().andbutt().setValue(true);
  notepad::text.clear();
  const Snapshot saved = testing::snapshot();
  const fs::path file = dir / "and.kvn";
  savefile(file);

  testing::freshProgram();
  kvwindow().orbutt().setValue(true);
  notepad::text = "left over";
  loadafile(file);
  testing::expectSameSession(saved, testing::snapshot());
  EXPECT_TRUE(kvwindow().andbutt().value());
}

TEST_F(SessionFile, LayoutPutsEachValueOnItsLine) {
  testing::populateSession();
  auto& w = kvwindow();
  const fs::path file = dir / "layout.kvn";
  // Field texts are taken as the fields hold them after their change handling.
  const std::vector<std::pair<int, std::string>> checkpoints = {
      {1, "KVAN2"},
      {2, w.songtitle(0).text()},
      {3, w.songlen(0).text()},
      {4, w.date1(0).text()},
      {5, w.starttime1(0).text()},
      {6, w.stoptime1(0).text()},
      {7, w.total1(0).text()},
      {2 + 6 * 7, w.songtitle(7).text()},
      {5 + 6 * 12, w.starttime1(12).text()},
      {2 + 6 * 19, w.songtitle(19).text()},
      {121, w.total1(19).text()},
      {122, w.showtotalrecorded().text()},
      {123, w.showtotalhours().text()},
      {124, w.projectname().text()},
      {125, w.companyname().text()},
      {131, w.clientcountry().text()},
      {135, w.clientwebsite().text()},
      {136, w.adatcount().text()},
      {137, w.adatcost().text()},
      {144, w.zipcount().text()},
      {145, w.zipcost().text()},
      {146, w.adatcosttotal().text()},
      {150, w.zipcosttotal().text()},
      {151, w.showtotalstock().text()},
      {152, w.hourlyrate().text()},
      {153, w.flatfee().text()},
      {154, w.showstudiotime().text()},
      {155, "Tape 2in"},
      {159, "Zip"},
      {160, "Band"},
      {161, "State"},
      {162, "Zip code"},
      {163, "sqc 0 0"},
      {164, "sqt 0 0"},
      {163 + 20 * 3 + 2 * 4, "sqc 4 3"},
      {164 + 20 * 3 + 2 * 4, "sqt 4 3"},
      {562, "sqt 9 19"},
      {563, "si 0 0"},
      {563 + 4 * 6 + 2, "si 2 6"},
      {642, "si 3 19"},
      {643 + 32 * 5 + 7, "td 7 5"},
      {1282, "td 31 19"},
      {1283, "comment" + Chr(177) + "line two 0"},
      {1302, "comment" + Chr(177) + "line two 19"},
      {1303, ""},
      {1303 + 5, "verse 5*chorus**end"},
      {1322, "verse 19*chorus**end"},
      {1323, "?"},
      {1324, ""},
      {1323 + 7, "inf 7"},
      {1343, "player 0 0"},
      {1344, "inst 0 0"},
      {1345, "hours 0 0"},
      {1346, "date 0 0"},
      {1343 + 80 * 2 + 4 * 3 + 1, "inst 3 2"},
      {2942, "date 19 19"},
      {2943, "crew 0 0"},
      {2943 + 3 * 4 + 1, "crew 1 4"},
      {3002, "crew 2 19"},
      {3003, "fx 0 0 0"},
      {3003 + 240 * 2 + 20 * 5 + 7, "fx 2 5 7"},
      {5402, "fx 9 11 19"},
      {5403, "midi 0 0 0"},
      {5403 + 240 * 7 + 20 * 3 + 11, "midi 7 3 11"},
      {10202, "midi 19 11 19"},
      {10203, w.paidfield().text()},
      {10204, "And button is false"},
      {10205, "Notes: caf\xC3\xA9"},
      {10206, ""},
      {10207, "second paragraph"},
      {10208, "last line"},
  };
  savefile(file);
  const auto lines = fileLines(file);
  // 10204 fixed lines and four lines of notes. An ASSERT, because the loop below indexes by line
  // number and would run past the end of a shorter file.
  ASSERT_EQ(lines.size(), 10208u);
  for (const auto& [line, want] : checkpoints) EXPECT_EQ(lines[line - 1], want) << "line " << line;
}

// The notes are written as they are, with no line end added: "abc" and "abc" with a break both
// make 10205 lines and differ only in the last byte. That byte is how the reader can tell them
// apart.
TEST_F(SessionFile, LineCountAndTheNotesLastLine) {
  struct Case {
    std::string notes;
    std::size_t lines;
    std::string ending;
  };
  const std::vector<Case> cases = {
      {"", 10204, "And button is true\n"},
      {"abc", 10205, "And button is true\nabc"},
      {"abc\r", 10205, "And button is true\nabc\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("notes \"" + c.notes + "\"");
    notepad::text = c.notes;
    kvwindow().andbutt().setValue(true);
    const fs::path file = dir / "count.kvn";
    savefile(file);
    const std::string bytes = testing::readAll(file);
    EXPECT_EQ(splitLines(bytes).size(), c.lines);
    EXPECT_TRUE(bytes.ends_with(c.ending));
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "line ends are LF only";
  }
}

TEST_F(SessionFile, NotesLineBreaksSurvive) {
  // Breaks at the start, at the end, in a row and alone are the ones a line-by-line reader loses
  // most easily. The last case is a single empty line after the and/or line.
  const std::vector<std::string> notes = {"one line", "\rstarts with a break", "ends with two\r\r", "a\r\r\rb", "\r"};
  for (const auto& text : notes) {
    SCOPED_TRACE(text);
    notepad::text = text;
    const fs::path file = dir / "notes.kvn";
    savefile(file);
    notepad::text = "something else";
    loadafile(file);
    EXPECT_EQ(notepad::text, text);
  }
}

// A value has one line, so a break inside it must be replaced or the values after it would all
// move down. Lyrics get a star, other values a blank, and CR with LF counts as one break, not two.
TEST_F(SessionFile, LineBreaksInsideValuesKeepTheLayout) {
  Module1::lyrics[0] = "cr\rlf\ncrlf\r\nend";
  Module1::td[0][0] = "pasted\rtrack\nname";
  Module1::fxdata[0][0][0] = "a\r\nb";
  const fs::path file = dir / "breaks.kvn";
  savefile(file);
  const auto lines = fileLines(file);
  // Still the count of a session without notes, although three values held six breaks between
  // them.
  ASSERT_EQ(lines.size(), 10204u);
  EXPECT_EQ(lines[1303 - 1], "cr*lf*crlf*end");
  EXPECT_EQ(lines[643 - 1], "pasted track name");
  EXPECT_EQ(lines[3003 - 1], "a b");
  EXPECT_EQ(lines[10204 - 1], "And button is true");

  loadafile(file);
  // The stars come back as CR whatever kind of break was there before, so the first save settles
  // the line ends.
  EXPECT_EQ(Module1::lyrics[0], "cr\rlf\rcrlf\rend");
}

// A star in the file stands for a line break, and nothing marks one that the user typed.
// convertlyrics() leaves a typed star as it is, and unconvertlyrics() then makes it a break like
// the others.
TEST_F(SessionFile, LyricsStarsAreLineBreaks) {
  Module1::lyrics[0] = "one\rtwo";
  Module1::lyrics[1] = "typed * star";
  convertlyrics();
  EXPECT_EQ(Module1::lyrics[0], "one*two");
  EXPECT_EQ(Module1::lyrics[1], "typed * star");
  unconvertlyrics();
  EXPECT_EQ(Module1::lyrics[0], "one\rtwo");
  EXPECT_EQ(Module1::lyrics[1], "typed \r star");

  // The writer converts back in memory, so a typed "*" is a line break from the next save on.
  Module1::lyrics[1] = "typed * star";
  const fs::path file = dir / "lyrics.kvn";
  savefile(file);
  EXPECT_EQ(Module1::lyrics[0], "one\rtwo");
  EXPECT_EQ(Module1::lyrics[1], "typed \r star");
  const auto lines = fileLines(file);
  EXPECT_EQ(lines[1303 - 1], "one*two");
  EXPECT_EQ(lines[1304 - 1], "typed * star");
}

// In the info view the title fields show the notes, so saving straight from them would write the
// notes as titles. The save has to swap them back first, and both the fields and the file are
// checked for it.
TEST_F(SessionFile, SaveEndsTheInfoViewAndWritesTheTitles) {
  auto& w = kvwindow();
  for (int i = 0; i < 20; ++i) {
    w.songtitle(i).setText("Title " + std::to_string(i));
    Module1::inf[i] = "note " + std::to_string(i);
  }
  // The info view as the "i" label leaves it: the notes shown in the titles' place.
  info();
  Module1::songflag = true;
  // Makes sure that the notes really stand in the title fields; otherwise the checks after the
  // save would pass without a swap.
  ASSERT_EQ(w.songtitle(4).text(), "note 4");
  const fs::path file = dir / "info.kvn";
  savefile(file);

  EXPECT_FALSE(Module1::songflag);
  const auto lines = fileLines(file);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(w.songtitle(i).text(), "Title " + std::to_string(i));
    EXPECT_EQ(lines[2 + 6 * i - 1], "Title " + std::to_string(i));
    // The notes have lines of their own from 1323 on, so the swap must not leave the titles there
    // either.
    EXPECT_EQ(lines[1323 + i - 1], "note " + std::to_string(i));
  }
}

TEST_F(SessionFile, SaveWithNoProjectWritesNothing) {
  auto& w = kvwindow();
  w.songtitle(3).setText("Kept Title");
  Module1::inf[3] = "a date note";
  info();
  Module1::songflag = true;
  Module1::TextHasChanged = true;

  // With no file to write, the save reports it and leaves the changed flag set, so the session
  // still counts as unsaved.
  savefile(std::nullopt);
  EXPECT_EQ(hs->messages, std::vector<std::string>{"No Project to save"});
  EXPECT_TRUE(Module1::TextHasChanged);
  // The info view ends all the same.
  EXPECT_FALSE(Module1::songflag);
  EXPECT_EQ(w.songtitle(3).text(), "Kept Title");
  EXPECT_TRUE(fs::is_empty(dir));
}

using testing::FileSizeLimit;

TEST_F(SessionFile, FailedSaveKeepsThePreviousFileAndTheFlag) {
  testing::populateSession();
  const fs::path file = dir / "keep.kvn";
  // Not a complete session, which does not matter here: it is only compared byte for byte and is
  // not loaded.
  const std::string previous = "KVAN2\nthe previous session\n";
  testing::writeAll(file, previous);
  // The new file dies part-way through: in its first write, or, with a long title that goes to the file in
  // writes of its own, after some of it is on disk.
  struct Case {
    rlim_t limit;
    std::size_t title;
  };
  // A title of 10 bytes leaves a session that passes 4096 bytes through its many short lines. With
  // 300 KB allowed, the 2 MB title fails after part of it has been written, so there is something
  // to clean up.
  for (const Case c : {Case{4096, 10}, Case{4096, 2 << 20}, Case{300 << 10, 2 << 20}}) {
    SCOPED_TRACE(std::to_string(c.limit) + " bytes allowed, a title of " + std::to_string(c.title));
    kvwindow().songtitle(3).setText(std::string(c.title, 'T'));
    hs->messages.clear();
    Module1::TextHasChanged = true;
    {
      // The limit lives in a block of its own, so that it covers the save alone and not the checks
      // that follow.
      FileSizeLimit limit(c.limit);
      EXPECT_FALSE(savefile(file));
    }
    EXPECT_EQ(hs->messages, std::vector<std::string>{"keep.kvn" + kSaveFailed + "\rFile too large"});
    EXPECT_EQ(testing::readAll(file), previous);
    EXPECT_TRUE(Module1::TextHasChanged);
    // Only keep.kvn may be in the folder. A second entry would be the remains of the new file, and
    // each failed case would add to them.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) ++entries, (void)e;
    EXPECT_EQ(entries, 1) << "the half-written file is left behind";
  }

  hs->messages.clear();
  // Here the new file cannot even be created, a different way to fail that must give the same kind
  // of message with its own reason.
  savefile(dir / "no such folder" / "new.kvn");
  EXPECT_EQ(hs->messages, std::vector<std::string>{"new.kvn" + kSaveFailed + "\rNo such file or directory"});
  EXPECT_TRUE(Module1::TextHasChanged);
}

// A save that does not happen says so and keeps the session marked changed, with the file as it was.
TEST_F(SessionFile, RefusedSavesKeepTheFileAndTheFlag) {
  testing::populateSession();
  const fs::path locked = dir / "locked.kvn";
  testing::writeAll(locked, "KVAN2\nthe protected session\n");
  // Readable, so that its bytes can be compared afterwards, but writable by no one.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path big = dir / "big.kvn";

  struct Case {
    const char* what;
    fs::path file;
    std::function<void()> arrange;
    std::string message;
  };
  // Notes of kMaxFileBytes alone reach the limit, and the fixed lines in front of them take the
  // file past it. This file does not exist beforehand, so the refusal must not create it.
  const std::vector<Case> cases = {
      {"write-protected", locked, [] {}, "locked.kvn" + kSaveFailed + "\rPermission denied"},
      // The reader would refuse the file, so the writer does not write it.
      {"too large to open again", big, [] { notepad::text.assign(sessionfile::kMaxFileBytes, 'n'); },
       "This session is too large to save: a Kestrovane session file holds at most 64 MB. Shorten its longest "
       "texts and save again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool existed = fs::exists(c.file);
    const std::string before = existed ? testing::readAll(c.file) : "";
    // Runs after the old bytes are read and just before the save, so what it changes concerns this
    // case and the ones after it.
    c.arrange();
    hs->messages.clear();
    Module1::TextHasChanged = true;
    EXPECT_FALSE(savefile(c.file));
    EXPECT_EQ(hs->messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(Module1::TextHasChanged);
    EXPECT_EQ(fs::exists(c.file), existed);
    if (existed) {
      EXPECT_EQ(testing::readAll(c.file), before);
    }
  }
}

// The first line must be the magic and nothing else. Loading has to decide that before it touches
// the session, since a rejected file must leave the values, the title, the project and the changed
// flag as they were.
TEST_F(SessionFile, RejectedFilesChangeNothing) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The binary case gives its length, 10, because the text starts with a zero byte and would
  // otherwise end there. It contains KVAN2, but not at the start of the line.
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"wrong magic", numberedFile("KVAN3", 10204)},
      {"magic not on the first line", "\n" + numberedFile("KVAN2", 10204)},
      {"magic with a blank after it", numberedFile("KVAN2 ", 10204)},
      {"a prefs file", "24\nyes\nno\n"},
      {"binary", std::string("\0\x01\xFF\xFEKVAN2\n", 10)},
  };
  testing::populateSession();
  const fs::path inUse = dir / "in use.kvn";
  Module1::project = inUse;
  Module1::Title = "in use.kvn";
  Module1::TextHasChanged = true;
  const Snapshot before = testing::snapshot();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hs->messages.clear();
    hs->beeps = 0;
    const fs::path file = dir / "other.kvn";
    testing::writeAll(file, c.bytes);
    loadafile(file);
    EXPECT_EQ(hs->beeps, 1);
    EXPECT_EQ(hs->messages, std::vector<std::string>{kNotOurs});
    EXPECT_EQ(Module1::project, inUse);
    EXPECT_EQ(Module1::Title, "in use.kvn");
    EXPECT_TRUE(Module1::TextHasChanged);
    testing::expectSameSession(before, testing::snapshot());
  }

  // The next save still goes to the file in use.
  hs->messages.clear();
  // Had a rejected file become the project, this save would overwrite it. The last bytes written
  // to other.kvn must still be there.
  savefile(Module1::project);
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_TRUE(fs::exists(inUse));
  EXPECT_EQ(testing::readAll(dir / "other.kvn"), cases.back().bytes);
}

TEST_F(SessionFile, UnreadableFilesReportAndChangeNothing) {
  testing::populateSession();
  Module1::project = dir / "in use.kvn";
  Module1::Title = "in use.kvn";
  const Snapshot before = testing::snapshot();

  const fs::path huge = dir / "huge.kvn";
  testing::writeAll(huge, "KVAN2\n");
  // One byte over the limit, and the first line is a valid magic, so only the size can be the
  // reason for refusing it.
  fs::resize_file(huge, sessionfile::kMaxFileBytes + 1);  // sparse: costs no disk
  struct Case {
    fs::path file;
    std::string message;
  };
  // A missing file and a folder get the general message with the name in front. The folder's name
  // is taken from the path because it is temporary and differs between runs.
  const std::vector<Case> cases = {
      {dir / "missing.kvn", "missing.kvn" + kLoadFailed},
      {dir, fs::path(dir).filename().string() + kLoadFailed},
      // A file refused for its size says so in plain words.
      {huge, "This file is too large to be a Kestrovane session."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    hs->messages.clear();
    loadafile(c.file);
    EXPECT_EQ(hs->messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(kvwindow().visible());
    EXPECT_EQ(Module1::project, dir / "in use.kvn");
    EXPECT_EQ(Module1::Title, "in use.kvn");
    testing::expectSameSession(before, testing::snapshot());
  }

  hs->messages.clear();
  // Loading no file does nothing and says nothing, unlike saving to none, which shows a message.
  loadafile(std::nullopt);
  EXPECT_TRUE(hs->messages.empty());
}

// Version 1 has the same lines up to 10202 but another order at the end: notes on 10203, amount
// paid on 10204, and/or on 10205. Version 2 has the amount on 10203, and/or on 10204 and the notes
// last, where they can take any number of lines.
TEST_F(SessionFile, VersionOneTail) {
  // Lines 2 to 10202 as in version 2; then the notes as one line, the amount paid, the and/or line, and
  // nothing after that is read.
  std::string bytes = numberedFile("KVAN", 10202);
  bytes += "old notes on one line\n12.50\nAnd button is false\nnot the notes\nnor this\n";
  const fs::path file = dir / "old.kvn";
  testing::writeAll(file, bytes);
  loadafile(file);

  auto& w = kvwindow();
  EXPECT_EQ(Module1::version, "KVAN");
  EXPECT_EQ(notepad::text, "old notes on one line");
  EXPECT_EQ(w.paidfield().text(), "12.50");
  EXPECT_TRUE(w.orbutt().value());
  EXPECT_FALSE(w.andbutt().value());
  // Each value carries its line number, so these three, from near the start, the middle and the
  // end of the shared part, show that nothing was shifted.
  EXPECT_EQ(w.songtitle(0).text(), "v2");
  EXPECT_EQ(Module1::sqc[0][0], "v163");
  EXPECT_EQ(Module1::mididata[19][11][19], "v10202");
  EXPECT_EQ(Module1::project, file);
  EXPECT_FALSE(Module1::TextHasChanged);
}

// Only the exact text "And button is false", in any case, chooses Or. Anything else chooses And,
// including an empty line and the same text with a blank after it.
TEST_F(SessionFile, AndOrLine) {
  struct Case {
    std::string line;
    bool orChosen;
  };
  const std::vector<Case> cases = {
      {"And button is false", true}, {"AND BUTTON IS FALSE", true},  // the program's one text comparison ignores case
      {"And button is true", false}, {"And button is false ", false}, {"", false}, {"no", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Both starting positions are tried, so a load that left the buttons alone would fail in one
    // of them.
    for (const bool orBefore : {false, true}) {
      kvwindow().orbutt().setValue(orBefore);
      kvwindow().andbutt().setValue(!orBefore);
      const fs::path file = dir / "andor.kvn";
      testing::writeAll(file, numberedFile("KVAN2", 10203) + c.line + "\n");
      loadafile(file);
      EXPECT_EQ(kvwindow().orbutt().value(), c.orChosen);
      EXPECT_EQ(kvwindow().andbutt().value(), !c.orChosen);
    }
  }
}

TEST_F(SessionFile, ShortFileReadsMissingLinesAsEmpty) {
  testing::populateSession();
  const fs::path file = dir / "short.kvn";
  testing::writeAll(file, "KVAN2\nOnly Song\n04.20");
  loadafile(file);
  auto& w = kvwindow();
  EXPECT_EQ(hs->messages, std::vector<std::string>{"short.kvn" + std::string(sessionfile::kCutShort)});
  EXPECT_EQ(w.songtitle(0).text(), "Only Song");
  EXPECT_EQ(w.songlen(0).text(), "04.20");
  EXPECT_EQ(w.songtitle(1).text(), "");
  EXPECT_EQ(w.projectname().text(), "");
  EXPECT_EQ(Module1::td[0][1], "");
  EXPECT_EQ(Module1::mididata[19][11][19], "");
  EXPECT_EQ(notepad::text, "");
  // The missing and/or line reads as empty, and an empty line means And.
  EXPECT_TRUE(w.andbutt().value());
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(w.t(i).visible());
    EXPECT_FALSE(w.led(i).visible());
    EXPECT_FALSE(w.num(i).font().bold);
  }
  EXPECT_EQ(Module1::project, file);
  EXPECT_EQ(Module1::Title, "short.kvn");
  EXPECT_FALSE(Module1::TextHasChanged);
}

// A file that ends before the last line its version always holds says so; one that holds it is whole,
// whatever comes after it.
TEST_F(SessionFile, AFileCutShortIsToldApart) {
  std::string saved;
  {
    testing::populateSession();
    const fs::path full = dir / "full.kvn";
    ASSERT_TRUE(savefile(full));
    saved = testing::readAll(full);
  }
  const std::string andOr = "And button is false\n";
  // The position just behind the line end of the and/or line. The cases cut relative to it: minus
  // 1 drops only the line end, minus 6 cuts into the text, plus 3 cuts into the notes.
  const std::size_t andOrEnd = saved.find(andOr) + andOr.size();
  ASSERT_NE(saved.find(andOr), std::string::npos);
  struct Case {
    const char* what;
    std::string bytes;
    bool cutShort;
  };
  // In version 2 the and/or line needs its line end to count as whole. In version 1 it is the last
  // line read and may end the file without one. A cut in the notes cannot be noticed, because
  // their length is not fixed.
  const std::vector<Case> cases = {
      {"a saved session", saved, false},
      {"a saved session without its notes", saved.substr(0, andOrEnd), false},
      {"a saved session cut in its notes", saved.substr(0, andOrEnd + 3), false},
      {"the and/or line without its line end", saved.substr(0, andOrEnd - 1), true},
      {"cut inside the and/or line", saved.substr(0, andOrEnd - 6), true},
      {"cut half way", saved.substr(0, saved.size() / 2), true},
      {"no more than the magic line", "KVAN2\n", true},
      {"CR line ends, whole", ReplaceAll(saved.substr(0, andOrEnd), "\n", "\r"), false},
      {"CR line ends, the and/or line without its line end", ReplaceAll(saved.substr(0, andOrEnd - 1), "\n", "\r"),
       true},
      {"version 1, whole", numberedFile("KVAN", 10204) + "And button is true", false},
      {"version 1, whole with a line end", numberedFile("KVAN", 10205), false},
      {"version 1 without its and/or line", numberedFile("KVAN", 10204), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::freshProgram();
    hs->messages.clear();
    const fs::path file = dir / "cut.kvn";
    testing::writeAll(file, c.bytes);
    loadafile(file);
    EXPECT_EQ(hs->messages, c.cutShort ? std::vector<std::string>{"cut.kvn" + std::string(sessionfile::kCutShort)}
                                       : std::vector<std::string>{});
    // Read as far as it goes, and the file in use, so that the user decides where the session goes next.
    EXPECT_EQ(Module1::project, file);
    EXPECT_EQ(kvwindow().title(), "cut.kvn");
    EXPECT_FALSE(Module1::TextHasChanged);
    // Checks the title only where the file holds it between LF line ends. The CR cases do not
    // match, and neither do the numbered files or the lone magic line.
    if (c.bytes.find("\nSong Title 1\n") != std::string::npos) {
      EXPECT_EQ(kvwindow().songtitle(0).text(), "Song Title 1");
    }
  }
}

// A saved file has LF only, so replacing each LF gives the same session with other line ends and
// no mixture. All of them must load to the same values without the message about a short file.
TEST_F(SessionFile, ReadsCrAndCrlfFiles) {
  testing::populateSession();
  const Snapshot saved = testing::snapshot();
  const fs::path lf = dir / "lf.kvn";
  savefile(lf);
  const std::string written = testing::readAll(lf);

  struct Case {
    const char* what;
    std::string eol;
  };
  for (const Case& c : {Case{"CR", "\r"}, Case{"CRLF", "\r\n"}}) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / (std::string(c.what) + ".kvn");
    testing::writeAll(file, ReplaceAll(written, "\n", c.eol));
    testing::freshProgram();
    testing::markEverything();
    loadafile(file);
    EXPECT_TRUE(hs->messages.empty());
    testing::expectSameSession(saved, testing::snapshot());
  }
}

// The encoding is decided line by line: files written on classic Mac OS (CR line ends, Mac OS Roman throughout) read
// as they always did, and one stray byte in a UTF-8 file makes only its own line Mac OS Roman.
TEST_F(SessionFile, ReadsMacRomanLinesAndFiles) {
  struct Case {
    const char* what;
    std::string eol, title, client, notes;
    std::string wantTitle, wantClient, wantNotes;
  };
  // In Mac OS Roman 8E is é, 8F is è and 9F is ü. None of these bytes forms valid UTF-8 where it
  // stands, and that is what gives the line away. In the second case the title and the notes
  // around the stray byte are real UTF-8 and must stay so.
  const std::vector<Case> cases = {
      {"a classic Mac OS file", "\r", "Caf\x8E Song", "Jos\x8E M\x9Fller",
       "Cr\x8Fme\rbr\x9Fl\x8E"
       "e",
       "Café Song", "José Müller", "Crème\rbrülée"},
      {"a stray byte in a UTF-8 file", "\n", "Café Ørsted £25", "Jos\x8E", "Crème brûlée", "Café Ørsted £25", "José",
       "Crème brûlée"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = numberedFile("KVAN2", 10204, c.eol);
    bytes = ReplaceAll(bytes, c.eol + "v2" + c.eol, c.eol + c.title + c.eol);
    bytes = ReplaceAll(bytes, c.eol + "v126" + c.eol, c.eol + c.client + c.eol);
    // The numbered lines end with 10204, so the notes start on 10205. That line reads "v10204"
    // before them, which is not the text for Or, and so it does not matter here.
    bytes += c.notes;
    const fs::path file = dir / "encoded.kvn";
    testing::writeAll(file, bytes);
    loadafile(file);
    EXPECT_EQ(kvwindow().songtitle(0).text(), c.wantTitle);
    EXPECT_EQ(kvwindow().clientname().text(), c.wantClient);
    EXPECT_EQ(notepad::text, c.wantNotes);
  }
}

}  // namespace
}  // namespace kv
