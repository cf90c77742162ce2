#pragma once

// Reading and writing text files whole. Files are written as UTF-8 with LF line
// ends; on reading, lines of files written on classic Mac OS (Mac OS Roman, CR line ends) are
// recognised and converted, so callers only ever see UTF-8 lines.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kv {

// The text as UTF-8, decided line by line (lines end at LF, CR or CRLF, which are
// kept): a line that is well-formed UTF-8 is returned unchanged, any other line is
// taken to be Mac OS Roman and every byte of it is converted, using Apple's current
// table (0xDB is the euro sign, 0xF0 the Apple logo U+F8FF). So files written
// on classic Mac OS, Mac OS Roman throughout, read whole, and one stray byte in a UTF-8
// file spoils only its own line. Leading byte order marks are dropped.
std::string decodeText(std::string_view bytes);
// The same text, without copying it when the bytes are UTF-8 already: a view of them (less any byte order
// mark), or else of `converted`, which then holds decodeText(bytes). The first asciiPrefix bytes are known to
// be ASCII, where the caller has looked already, and are not checked again.
std::string_view decodeText(std::string_view bytes, std::string& converted, std::size_t asciiPrefix = 0);

// Lines of a text, split at LF, CRLF and lone CR. A line end at the very end does
// not start another line: "a\nb\n" and "a\nb" both give {"a", "b"}, "" gives no
// lines and "\n" one empty line.
std::vector<std::string> splitLines(std::string_view text);

// Each line followed by "\n".
std::string joinLines(const std::vector<std::string>& lines);

// Closes a descriptor on every path out of a function, or when its holder goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // The descriptor passes to the new holder; the old one holds none.
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  int get() const { return fd_; }
  // Closes now, reporting the result: on some file systems a failed write only shows up here.
  bool close();

 private:
  int fd_;
};

// Which file a read took its bytes from or a write put them in, with its size and time of last change, as
// the open file itself told them: the name may stand for another file a moment later.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// A digest of the bytes (FNV-1a, 64 bits), to tell apart texts that differ by accident; it is no guard
// against texts made to look alike. A text handed over in pieces is digested by handing each piece the digest
// of those before it: the result is the digest of the whole.
inline constexpr std::uint64_t kEmptyDigest = 0xcbf29ce484222325;
std::uint64_t bytesDigest(std::string_view bytes, std::uint64_t before = kEmptyDigest);

// The whole content of a regular file, or nullopt when it cannot be opened or read,
// is not a regular file, or holds more than maxBytes bytes. A pipe or a device in the
// file's place is refused without being opened for good, so that reading never waits.
// `stamp`, when given, is set to the file the bytes were read from, as it was before they were read: a change
// made while they were read then shows as one made after.
std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes,
                                         FileStamp* stamp = nullptr);
// The first maxBytes bytes of a regular file (the whole file when it is shorter), or nullopt
// as readFileBytes gives it; what lies beyond is neither read nor held.
std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t maxBytes,
                                         FileStamp* stamp = nullptr);

// An empty string with room for `size` bytes; for a text of megabytes the room is taken so that filling it
// costs little more than the copying.
std::string textWithRoomFor(std::size_t size);
// The size of the kernel's large pages.
inline constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// Asks that the whole large pages of a text's reserved room be mapped a large page at a time as they are first
// written, one fault a page rather than one for each of its 4 KiB parts. Only advice.
void inLargePages(std::string& room);

// Whether the bytes can be text: no NUL and no control character other than tab, line feed, vertical tab,
// form feed and carriage return (nor DEL). A byte of the others is what tells binary data from text.
bool holdsOnlyText(std::string_view bytes);
// Whether the character is one of those control characters, which no text holds.
bool isNonTextControl(char c);

// A small text file a person handed over (a file dropped on a field): its text, or why there is none.
struct HandedText {
  enum class Problem { None, NotAFile, TooLarge, Unreadable, NotText };
  std::string text;  // UTF-8, line ends as the file has them
  Problem problem = Problem::None;
};
inline constexpr std::size_t kHandedTextMaxBytes = 1024 * 1024;
// Takes only a regular file (a link to one counts) of at most maxBytes bytes whose bytes are text
// (holdsOnlyText). The text is read as UTF-8, else as Mac OS Roman (decodeText).
HandedText readHandedText(const std::filesystem::path& path, std::size_t maxBytes = kHandedTextMaxBytes);
// What to tell the person about a problem, one sentence.
std::string handedTextProblem(HandedText::Problem p);

// Replaces the target's content as one step: the bytes go to a new temporary file
// in the target's folder (".kv-save-<digest of the target's name>-XXXXXX"), which is flushed to disk and then
// renamed over the target, so a crash or full disk never leaves a half-written file.
// On any failure the temporary file is removed, the target is left as it was, and
// the result is false. The writer holds a lock on its temporary file until it is done with it, and
// temporary files of the target's own name that no writer holds (left by a copy of the program that was
// killed while it wrote) are removed before the write. An existing target that is write-protected (not writable by
// this user, or with no write permission for anyone) is refused. An existing
// target's permission bits are kept; a new file gets rw-r--r--. When the target is
// a symbolic link to an existing file, that file is replaced and the link kept; a link to anything else that
// is there and no folder (a device, a pipe) is refused (linksToNoFile), and so is a link another user left in
// a shared folder such as /tmp (sticky and writable by anyone), as the system's own protection of links does.
bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes);
// The same, telling why a write failed (the system's reason of the step that failed; none when no step of
// the system's failed). `stamp`, when given, is set to the file written, as it was before it took the
// target's name.
bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::error_code& why,
                     FileStamp* stamp = nullptr);
// The same for a text handed over piece by piece, for one too long to be built whole first: `produce` puts
// each piece in turn, and returns false (or passes on a false from a put) to give the write up.
using BytesSink = std::function<bool(std::string_view piece)>;
bool writeFileAtomic(const std::filesystem::path& target, const std::function<bool(const BytesSink&)>& produce,
                     std::error_code& why, FileStamp* stamp = nullptr);

// Whether the target is a symbolic link to something that is neither a regular file nor a folder (a device, a
// pipe): writing through it would put a regular file in that thing's place, wherever it is. `why` is then
// notARegularFile().
bool linksToNoFile(const std::filesystem::path& target, std::error_code& why);
// The reason a write through such a link was refused.
std::error_code notARegularFile();

// The path as the file system knows it, however it was spelled: links followed (to the file, or to a folder on
// its way), "." and ".." resolved, relative to the working folder made absolute, and no separator at the end.
// Where the system cannot tell, the path as spelled, tidied.
std::filesystem::path realPath(const std::filesystem::path& p);

// Keeps the file as it is under a name of its own beside it, before it is written over: "<name><suffix>",
// or "<name><suffix>-2", "-3", ... the first that is free, so that an earlier kept file is never replaced.
// The file's bytes stay under its own name as well (a second link to them, or a copy where the file system
// cannot link), so a write that fails afterwards loses nothing either. Returns the kept file's path;
// nullopt with `why` clear when there is no file to keep, nullopt with `why` set when it could not be kept.
std::optional<std::filesystem::path> keepBeside(const std::filesystem::path& file, std::string_view suffix,
                                                std::error_code& why);

}  // namespace kv
