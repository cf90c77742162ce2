#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/strings.h"
#include "platform/textfile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(DecodeText, KeepsUtf8AndConvertsMacRoman) {
  struct Case {
    const char* what;
    std::string in;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"ASCII", "plain\r\ntext", "plain\r\ntext"},
      {"UTF-8", "café € 😀", "café € 😀"},
      {"UTF-8 with byte order mark",
       "\xEF\xBB\xBF"
       "café",
       "café"},
      {"byte order mark only", "\xEF\xBB\xBF", ""},
      {"byte order mark later is content", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"Mac Roman",
       "caf\x8E cr\x8F"
       "me br\x9Fl\x8E"
       "e",
       "café crème brülée"},
      {"Mac Roman table ends", "\x80\xFF", "Ä\u02C7"},
      {"Mac Roman symbols", "\xA5\xB1\xCA\xD2\xD3\xD5\xDB\xE5\xF0",
       "\u2022\u00B1\u00A0\u201C\u201D\u2019\u20AC\u00C2\uF8FF"},
      {"byte order mark then Mac Roman", "\xEF\xBB\xBF\x8E", "é"},
      // One malformed sequence makes its own line Mac Roman, and only that line.
      {"UTF-8 bytes in a Mac Roman line", "\xC3\xA9\x8E", "\u221A\u00A9\u00E9"},
      {"one Mac Roman line among UTF-8 ones", "Café Ørsted £25\nCaf\x8E\r\n£25\rOK",
       "Café Ørsted £25\nCafé\r\n£25\rOK"},
      {"Mac Roman lines with CR ends", "Caf\x8E\r\xAF\xA3\r", "Café\rØ£\r"},
      {"a stray byte at the end of a line", "ok\n\xC3\nok \xE2\x82\xAC", "ok\n\u221A\nok €"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeText(c.in), c.want) << c.what;
}

TEST(DecodeText, EveryHighMacRomanByteIsItsOwnNonAsciiCharacter) {
  std::set<std::string> seen;
  for (int b = 0x80; b <= 0xFF; ++b) {
    // A lone high byte is never valid UTF-8, so it is always read as Mac Roman.
    const std::string out = decodeText(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(Len(out), 1) << "byte " << b;
    EXPECT_GE(Asc(out), 0xA0) << "byte " << b;
    EXPECT_TRUE(IsValidUtf8(out)) << "byte " << b;
    seen.insert(out);
  }
  EXPECT_EQ(seen.size(), 128u) << "two bytes decode to the same character";
}

TEST(Lines, SplitAtEveryKindOfLineEnd) {
  struct Case {
    std::string in;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"\n", {""}},
      {"\r\n", {""}},
      {"\r", {""}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n\n", {"", ""}},
      {"a\n\r", {"a", ""}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {" x \t", {" x \t"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitLines(c.in), c.want) << testing::PrintToString(c.in);
  }
}

TEST(Lines, JoinEndsEveryLineAndSplitsBack) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {""}, {"a"}, {"a", "b"}, {"", "", "x"}, {"héllo", "", "wörld", ""},
  };
  for (const auto& lines : cases) {
    const std::string joined = joinLines(lines);
    EXPECT_EQ(std::count(joined.begin(), joined.end(), '\n'), static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_TRUE(lines.empty() || joined.back() == '\n');
    EXPECT_EQ(splitLines(joined), lines) << testing::PrintToString(joined);
  }
  EXPECT_EQ(joinLines({"a", "b"}), "a\nb\n");
}

class TextFile : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("kv-textfile-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(TextFile, ReadFileBytesReadsWholeFilesWithinTheLimit) {
  const std::string content = std::string("a\r\nb\0c\xFF", 7) + std::string(200000, 'x');
  put(dir_ / "data", content);
  put(dir_ / "empty", "");
  // A file whose size shows as 0 but which holds text, as one that grows while it is read.
  const fs::path grown = "/proc/self/mountinfo";
  const std::string grownContent = get(grown);
  ASSERT_GT(grownContent.size(), 8u);

  struct Case {
    const char* what;
    fs::path path;
    std::size_t maxBytes;
    std::optional<std::string> want;
    bool startOnly = false;  // readFileStart: what lies beyond the limit is left unread
  };
  const std::vector<Case> cases = {
      {"whole file", dir_ / "data", 1 << 20, content},
      {"exactly at the limit", dir_ / "data", content.size(), content},
      {"one byte over the limit", dir_ / "data", content.size() - 1, std::nullopt},
      {"empty file", dir_ / "empty", 0, std::string()},
      {"missing file", dir_ / "missing", 1 << 20, std::nullopt},
      {"more than its size showed", grown, 1 << 20, grownContent},
      {"more than its size showed, over the limit", grown, grownContent.size() - 1, std::nullopt},
      {"folder", dir_, 1 << 20, std::nullopt},
      // Opened to be read, a pipe without a writer would wait for ever.
      {"pipe", dir_ / "pipe", 1 << 20, std::nullopt},
      {"the start of a longer file", dir_ / "data", 4, content.substr(0, 4), true},
      {"the start of a file within the limit", dir_ / "data", 1 << 20, content, true},
      {"the start of nothing", dir_ / "data", 0, std::string(), true},
      {"the start of a folder", dir_, 1 << 20, std::nullopt, true},
      {"the start of a pipe", dir_ / "pipe", 1 << 20, std::nullopt, true},
  };
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  for (const auto& c : cases) {
    const auto got = c.startOnly ? readFileStart(c.path, c.maxBytes) : readFileBytes(c.path, c.maxBytes);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
    if (got) {
      EXPECT_TRUE(*got == *c.want) << c.what;
    }
  }
}

TEST_F(TextFile, WriteFileAtomicCreatesAndReplaces) {
  const fs::path target = dir_ / "prefs.txt";
  std::error_code why;
  FileStamp stamp;
  ASSERT_TRUE(writeFileAtomic(target, "first\n", why, &stamp));
  EXPECT_EQ(get(target), "first\n");
  // The file written, as it stands under the target's name.
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(stamp, (FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec}));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  const std::string bigger = joinLines({"second", "héllo", std::string(100000, 'z')});
  ASSERT_TRUE(writeFileAtomic(target, bigger));
  EXPECT_EQ(get(target), bigger);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  ASSERT_TRUE(writeFileAtomic(target, ""));
  EXPECT_EQ(get(target), "");
  EXPECT_EQ(entries(), std::vector<std::string>{"prefs.txt"});
}

TEST_F(TextFile, WriteFileAtomicThroughALinkReplacesTheLinkedFile) {
  put(dir_ / "real.txt", "old");
  fs::create_symlink("real.txt", dir_ / "link.txt");
  ASSERT_TRUE(writeFileAtomic(dir_ / "link.txt", "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(get(dir_ / "real.txt"), "new");
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

// In a folder anyone may write to (a shared temporary folder), a link someone else left there is not followed,
// as the system itself follows none there: a PDF printed to /tmp/invoice.pdf, where another user had put a link
// to the person's own files, would replace the file it names. The person's own link there is followed.
TEST_F(TextFile, WriteFileAtomicFollowsNoOtherUsersLinkInASharedFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs the superuser";
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  put(dir_ / "mine.txt", "the person's own");
  const uid_t other = ::getuid() == 65534 ? 65533 : 65534;
  struct Case {
    const char* what;
    uid_t owner;
    bool followed;
  };
  for (const Case& c : {Case{"another user's link", other, false}, Case{"the person's own link", ::getuid(), true}}) {
    SCOPED_TRACE(c.what);
    put(dir_ / "mine.txt", "the person's own");
    fs::remove(shared / "invoice.pdf");
    fs::create_symlink(dir_ / "mine.txt", shared / "invoice.pdf");
    ASSERT_EQ(::lchown((shared / "invoice.pdf").c_str(), c.owner, c.owner), 0);
    std::error_code why;
    EXPECT_EQ(writeFileAtomic(shared / "invoice.pdf", "%PDF", why), c.followed);
    EXPECT_EQ(get(dir_ / "mine.txt"), c.followed ? "%PDF" : "the person's own");
    EXPECT_TRUE(fs::is_symlink(shared / "invoice.pdf"));
    EXPECT_EQ(why == std::errc::permission_denied, !c.followed);
  }
}

// Only the folder has to be writable for a rename to replace a file, so a file its owner protected must be
// refused here; the superuser, whom access() lets write anything, is held to the mode bits too.
TEST_F(TextFile, WriteFileAtomicRefusesAWriteProtectedFile) {
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  put(dir_ / "locked.kvn", "keep me");
  fs::permissions(dir_ / "locked.kvn", readOnly);
  fs::create_symlink("locked.kvn", dir_ / "link.kvn");
  for (const char* name : {"locked.kvn", "link.kvn"}) {
    EXPECT_FALSE(writeFileAtomic(dir_ / name, "new")) << name;
    EXPECT_EQ(get(dir_ / "locked.kvn"), "keep me") << name;
    EXPECT_EQ(fs::status(dir_ / "locked.kvn").permissions() & fs::perms::all, readOnly) << name;
  }
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.kvn", "locked.kvn"}));
}

// Names up to the 255-byte limit of a name are written and replaced: the temporary file's name must not be
// built on the target's.
TEST_F(TextFile, WriteFileAtomicTakesNamesUpToTheLongestAllowed) {
  std::vector<std::string> names;
  for (const std::size_t length : {245, 250, 255}) {
    names.push_back(std::string(length - 4, 'n') + ".kvn");
    const fs::path target = dir_ / names.back();
    ASSERT_TRUE(writeFileAtomic(target, "first")) << length;
    ASSERT_TRUE(writeFileAtomic(target, "second")) << length;
    EXPECT_EQ(get(target), "second") << length;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(entries(), names);
}

TEST_F(TextFile, FailedWriteLeavesEverythingAsItWas) {
  // The target is a folder holding a file: the rename must fail.
  fs::create_directories(dir_ / "taken");
  put(dir_ / "taken" / "inside.txt", "keep me");
  put(dir_ / "other.txt", "untouched");

  EXPECT_FALSE(writeFileAtomic(dir_ / "taken", "new content"));
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(get(dir_ / "taken" / "inside.txt"), "keep me");

  // The target's folder does not exist: the temporary file cannot be made.
  EXPECT_FALSE(writeFileAtomic(dir_ / "missing" / "file.txt", "new content"));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  EXPECT_EQ(get(dir_ / "other.txt"), "untouched");
  EXPECT_EQ(entries(), (std::vector<std::string>{"other.txt", "taken"}));
  EXPECT_EQ(fs::directory_iterator(dir_ / "taken")->path().filename().string(), "inside.txt");
}

// A text written piece by piece replaces the file only once every piece is on disk: a producer that gives up
// or throws part-way leaves the old file and no piece of the new one.
TEST_F(TextFile, AWriteGivenUpPartWayLeavesEverythingAsItWas) {
  const fs::path target = dir_ / "session.kvn";
  put(target, "the old text\n");
  const std::string piece(300000, 'p');
  std::error_code why;
  EXPECT_TRUE(writeFileAtomic(
      target, [&](const BytesSink& write) { return write(piece) && write("\n") && write(piece); }, why));
  EXPECT_TRUE(get(target) == piece + "\n" + piece);

  put(target, "the old text\n");
  // A producer that gives up is no failure of the system's, whatever an earlier call left in errno.
  EXPECT_FALSE(writeFileAtomic(
      target,
      [&](const BytesSink& write) {
        errno = ENOENT;
        return write(piece) && false;
      },
      why));
  EXPECT_FALSE(why) << why.message();
  EXPECT_EQ(get(target), "the old text\n");
  EXPECT_THROW(writeFileAtomic(
                   target,
                   [&](const BytesSink& write) -> bool {
                     write(piece);
                     throw std::runtime_error("out of memory");
                   },
                   why),
               std::runtime_error);
  EXPECT_EQ(get(target), "the old text\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"session.kvn"});
}

// The reason a write failed is the system's, of the step that failed, so the person can act on it.
TEST_F(TextFile, AFailedWriteSaysWhy) {
  fs::create_directories(dir_ / "taken" / "inside");
  put(dir_ / "locked", "keep me");
  fs::permissions(dir_ / "locked", fs::perms::owner_read);
  put(dir_ / "plain", "");
  struct Case {
    const char* what;
    fs::path target;
    std::errc why;
  };
  const std::vector<Case> cases = {
      {"a folder in the file's place", dir_ / "taken", std::errc::is_a_directory},
      {"a write-protected file", dir_ / "locked", std::errc::permission_denied},
      {"a missing folder", dir_ / "missing" / "file", std::errc::no_such_file_or_directory},
      {"a file in the folder's place", dir_ / "plain" / "file", std::errc::not_a_directory},
  };
  for (const Case& c : cases) {
    std::error_code why;
    EXPECT_FALSE(writeFileAtomic(c.target, "new", why)) << c.what;
    EXPECT_EQ(why, std::make_error_code(c.why)) << c.what << ": " << why.message();
  }
  std::error_code why = std::make_error_code(std::errc::io_error);
  EXPECT_TRUE(writeFileAtomic(dir_ / "new", "new", why));
  EXPECT_FALSE(why);

  // A piece the system would not write gives the system's reason: a file grown past the process's limit.
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = limit;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = writeFileAtomic(
      dir_ / "new", [](const BytesSink& write) { return write(std::string(8192, 'x')); }, why);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, signal);
  EXPECT_FALSE(written);
  EXPECT_EQ(why, std::errc::file_too_large) << why.message();
  EXPECT_EQ(get(dir_ / "new"), "new");
}

// A copy of the program killed while it saved leaves its temporary file behind: the next save of that file
// removes it, and leaves those of other files and those a writer still holds.
TEST_F(TextFile, TheNextWriteRemovesWhatAKilledWriteOfTheSameFileLeft) {
  // A writer that dies half-way, as one killed does: its temporary file stays.
  const auto killedWhileWriting = [](const fs::path& target) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::error_code why;
      writeFileAtomic(
          target,
          [](const BytesSink& write) {
            write(std::string(100000, 'h'));
            ::_exit(0);
            return true;
          },
          why);
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  const fs::path target = dir_ / "session.kvn";
  put(target, "old");
  put(dir_ / ".kv-save-a1B2c3", "a name like one the program once gave");
  killedWhileWriting(dir_ / "other.kvn");
  const std::vector<std::string> others = entries();
  ASSERT_EQ(others.size(), 3u);
  killedWhileWriting(target);
  ASSERT_EQ(entries().size(), 4u);
  // A write that is killed itself has already taken away what the one before it left.
  killedWhileWriting(target);
  ASSERT_EQ(entries().size(), 4u);

  // A write still going on keeps its temporary file, while another write of the same file comes and goes.
  std::error_code why;
  ASSERT_TRUE(writeFileAtomic(
      target,
      [&](const BytesSink& write) {
        EXPECT_TRUE(write("outer "));
        EXPECT_TRUE(writeFileAtomic(target, "inner", why));
        return write("text");
      },
      why));
  EXPECT_EQ(get(target), "outer text");
  EXPECT_EQ(entries(), others);
}

TEST_F(TextFile, KeepBesideKeepsTheBytesUnderAFreeNameAndLeavesTheFile) {
  put(dir_ / "pb.dat", "first");
  std::error_code why;
  EXPECT_EQ(keepBeside(dir_ / "pb.dat", ".unreadable", why), dir_ / "pb.dat.unreadable");
  EXPECT_FALSE(why);
  // A second keeping never writes over the first; the file itself is still there to be replaced as one step.
  put(dir_ / "pb.dat.unreadable-2", "someone else's");
  EXPECT_EQ(keepBeside(dir_ / "pb.dat", ".unreadable", why), dir_ / "pb.dat.unreadable-3");
  ASSERT_TRUE(writeFileAtomic(dir_ / "pb.dat", "second"));
  EXPECT_EQ(get(dir_ / "pb.dat"), "second");
  EXPECT_EQ(get(dir_ / "pb.dat.unreadable"), "first");
  EXPECT_EQ(get(dir_ / "pb.dat.unreadable-2"), "someone else's");
  EXPECT_EQ(get(dir_ / "pb.dat.unreadable-3"), "first");

  // Through a link, the linked file's bytes are kept, not the link that the write then follows.
  put(dir_ / "real", "linked");
  fs::create_symlink("real", dir_ / "link");
  const auto kept = keepBeside(dir_ / "link", ".unreadable", why);
  ASSERT_TRUE(writeFileAtomic(dir_ / "link", "replaced"));
  ASSERT_TRUE(kept);
  EXPECT_FALSE(fs::is_symlink(*kept));
  EXPECT_EQ(get(*kept), "linked");

  EXPECT_EQ(keepBeside(dir_ / "missing", ".unreadable", why), std::nullopt);
  EXPECT_FALSE(why) << "nothing to keep is no failure";
  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(keepBeside(dir_ / "folder", ".unreadable", why), std::nullopt);
  EXPECT_EQ(why, std::errc::is_a_directory);
}

TEST_F(TextFile, HandedTextIsASmallRegularTextFile) {
  using P = HandedText::Problem;
  put(dir_ / "utf8.txt", "Grüße\nzwei 😀\r\n");
  put(dir_ / "roman.txt", "caf\x8E\r");
  put(dir_ / "limit.txt", std::string(kHandedTextMaxBytes, 'a'));
  put(dir_ / "over.txt", std::string(kHandedTextMaxBytes + 1, 'a'));
  put(dir_ / "binary.bin", std::string("ab\0cd", 5));
  put(dir_ / "escape.bin", "a\x1b[0m");
  put(dir_ / "empty.txt", "");
  fs::create_symlink(dir_ / "utf8.txt", dir_ / "link.txt");

  struct Case {
    const char* name;
    P problem;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"utf8.txt", P::None, "Grüße\nzwei 😀\r\n"},
      {"roman.txt", P::None, "café\r"},
      {"limit.txt", P::None, std::string(kHandedTextMaxBytes, 'a')},
      {"empty.txt", P::None, ""},
      {"link.txt", P::None, "Grüße\nzwei 😀\r\n"},
      {"over.txt", P::TooLarge, ""},
      {"binary.bin", P::NotText, ""},
      {"escape.bin", P::NotText, ""},
      {"missing.txt", P::NotAFile, ""},
      {".", P::NotAFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HandedText got = readHandedText(dir_ / c.name);
    EXPECT_EQ(got.problem, c.problem);
    EXPECT_TRUE(got.text == c.text);
    EXPECT_EQ(handedTextProblem(got.problem).empty(), c.problem == P::None);
  }
}

}  // namespace
}  // namespace kv
