#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/strings.h"

namespace kv {

namespace {

// Unicode for Mac OS Roman bytes 0x80..0xFF; 0x00..0x7F are ASCII.
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable. Failing here does not undo the replacement,
// so the result is not reported.
void syncFolder(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

namespace {

// Text that is not well-formed UTF-8 as a whole, decided line by line: one stray byte in a line must not turn
// every other line into Mac OS Roman. A line end cannot fall inside a UTF-8 sequence, so the lines can be
// judged apart.
std::string decodeByLine(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    const std::string_view line = bytes.substr(0, end);
    if (IsValidUtf8(line)) {
      out += line;
    } else {
      for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
          out += c;
        else
          out += Chr(kMacRoman[b - 0x80]);
      }
    }
    // The line end itself, copied as it stands.
    const std::size_t next = std::min(end + 1, bytes.size());
    out += bytes.substr(end, next - end);
    bytes.remove_prefix(next);
  }
  return out;
}

}  // namespace

std::string decodeText(std::string_view bytes) {
  std::string converted;
  const std::string_view text = decodeText(bytes, converted);
  // Only text that is not UTF-8 is converted, and never to nothing.
  if (converted.empty()) return std::string(text);
  return converted;
}

std::string_view decodeText(std::string_view bytes, std::string& converted, std::size_t asciiPrefix) {
  std::string_view text = bytes;
  // Every mark, not just the first: text that kept one would lose it at its next reading, and a player base or
  // diary entry would then not read back as it was written.
  while (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  // A text that starts in ASCII has no byte order mark, so the prefix still lies at the start.
  if (IsValidUtf8(text.substr(std::min(asciiPrefix, text.size())))) return text;
  converted = decodeByLine(text);
  return converted;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

FileStamp stampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// Reads a regular file: at most `cap` bytes of it.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t cap, FileStamp* stamp) {
  // Opening a pipe to read waits for a writer, and opening a device may act on it: the type is asked
  // first, and the file opened without waiting in case something else took its place in between.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return std::nullopt;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;

  // Read straight into the result, with room for one byte more than the size seen: the file may grow while
  // it is read, so the limit is checked against what is actually read, and the room grows as needed.
  const auto room =
      static_cast<std::size_t>(std::min<unsigned long long>(static_cast<unsigned long long>(st.st_size) + 1, cap));
  std::string data = textWithRoomFor(room);
  data.resize(room);
  std::size_t used = 0;
  while (used < cap) {
    if (used == data.size()) data.resize(used + std::min(std::max<std::size_t>(used, 4096), cap - used));
    const ssize_t n = ::read(fd.get(), data.data() + used, data.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  data.resize(used);
  // The file as it was before the read: a change made while it was read then counts as one made after.
  if (stamp) *stamp = stampOf(st);
  return data;
}

}  // namespace

std::uint64_t bytesDigest(std::string_view bytes, std::uint64_t before) {
  std::uint64_t digest = before;
  for (const char c : bytes) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 0x100000001b3;
  }
  return digest;
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes, FileStamp* stamp) {
  // One byte more than allowed is read to tell a file at the limit from a longer one.
  auto data = readRegularFile(path, maxBytes + 1, stamp);
  if (data && data->size() > maxBytes) return std::nullopt;
  return data;
}

std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t maxBytes, FileStamp* stamp) {
  return readRegularFile(path, maxBytes, stamp);
}

std::string textWithRoomFor(std::size_t size) {
  std::string text;
  text.reserve(size);
  // The kernel maps new memory one 4 KiB page per fault when it is written, and for a text of megabytes
  // those faults cost many times the copying itself. Large pages where the room spans them, and the rest
  // mapped in one call, cut that to a small part. Both are advice: where the kernel takes none, only the
  // time changes.
  constexpr std::uintptr_t kPage = 4096;
  const auto start = reinterpret_cast<std::uintptr_t>(text.data());
  if (size >= 2 * kLargePage) inLargePages(text);
  if (size >= kLargePage / 2) {
    const std::uintptr_t from = start & ~(kPage - 1);
    const std::uintptr_t to = (start + size) & ~(kPage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  }
  return text;
}

void inLargePages(std::string& room) {
  const auto start = reinterpret_cast<std::uintptr_t>(room.data());
  const std::uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t to = (start + room.capacity()) & ~(kLargePage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

bool isNonTextControl(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return (c < 0x20 && (c < 0x09 || c > 0x0D)) || c == 0x7F;
}

bool holdsOnlyText(std::string_view bytes) { return std::none_of(bytes.begin(), bytes.end(), isNonTextControl); }

HandedText readHandedText(const std::filesystem::path& path, std::size_t maxBytes) {
  using P = HandedText::Problem;
  std::error_code ec;
  // Checked before the file is opened: opening a pipe or a device to read it could wait for ever.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return {{}, P::NotAFile};
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxBytes) return {{}, P::TooLarge};
  const std::optional<std::string> bytes = readFileBytes(path, maxBytes);
  if (!bytes) return {{}, P::Unreadable};
  if (!holdsOnlyText(*bytes)) return {{}, P::NotText};
  return {decodeText(*bytes), P::None};
}

std::string handedTextProblem(HandedText::Problem p) {
  switch (p) {
    case HandedText::Problem::NotAFile:
      return "Only a text file can be dropped here.";
    case HandedText::Problem::TooLarge:
      return "This file is too large to drop here.";
    case HandedText::Problem::Unreadable:
      return "This file can't be read.";
    case HandedText::Problem::NotText:
      return "This file is not text.";
    case HandedText::Problem::None:
      break;
  }
  return {};
}

bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
  std::error_code why;
  return writeFileAtomic(target, bytes, why);
}

bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::error_code& why,
                     FileStamp* stamp) {
  return writeFileAtomic(
      target, [bytes](const BytesSink& put) { return put(bytes); }, why, stamp);
}

namespace {

// The start of the names of one target's temporary files: a digest of the target's name rather than the name
// itself, which could pass the 255-byte limit of a name when the target's is close to it.
std::string temporaryPrefix(const std::filesystem::path& target) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(bytesDigest(target.filename().native())));
  return ".kv-save-" + std::string(digits) + "-";
}

// Whether the name is one that mkstemp makes of the prefix: six letters or digits after it.
bool isTemporaryName(std::string_view name, std::string_view prefix) {
  const auto made = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), made);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary files of the prefix in the folder that no writer holds: a writer holds a lock on its
// own until it is done with it, so an unlocked one was left by a writer that was killed. A file is removed
// only while its name still stands for the file locked here.
void removeAbandonedTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    if (!isTemporaryName(path.filename().native(), prefix)) continue;
    // Open to write where it can be, since some file systems (NFS) lock only a file open for writing.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int opened = ::open(path.c_str(), O_RDWR | kFlags);
    if (opened < 0) opened = ::open(path.c_str(), O_RDONLY | kFlags);
    FileDescriptor fd(opened);
    struct stat held {};
    struct stat named {};
    if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::lstat(path.c_str(), &named) != 0 || !sameFile(held, named))
      continue;
    ::unlink(path.c_str());
  }
}

// Makes a temporary file of the pattern and locks it, returning its descriptor (-1 when it cannot be made,
// errno telling why). Another writer's clean-up may lock and remove the file between its making and its
// locking: the name must still stand for the file once the lock is held, or another is made. Where the file
// system has no locks, the file stays unlocked, and no clean-up can lock it to remove it either.
int makeLockedTemporary(const std::string& pattern, std::string& name) {
  for (int tries = 0; tries < 100; ++tries) {
    name = pattern;
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) return fd;
    } else if (::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(held, named)) {
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

namespace {

class FileErrors final : public std::error_category {
 public:
  const char* name() const noexcept override { return "kestrovane file"; }
  std::string message(int) const override { return "The file is not a regular file."; }
};

}  // namespace

std::error_code notARegularFile() {
  static const FileErrors category;
  return {1, category};
}

std::filesystem::path realPath(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(p, ec);
  if (ec) real = p.lexically_normal();
  std::string s = real.native();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool linksToNoFile(const std::filesystem::path& target, std::error_code& why) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || ::stat(target.c_str(), &st) != 0 ||
      S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
    return false;
  why = notARegularFile();
  return true;
}

namespace {

// Whether a link met at the end of the path lies in a folder anyone may write to that keeps each one's names
// their own (sticky, as a shared temporary folder is), and belongs neither to this user nor to the folder's
// owner: someone else put it there, and following it would replace whatever of this user's it names. The
// system follows no such link itself where it is set up to protect links; the link is resolved here by name,
// which that protection does not cover.
bool someoneElsesLink(const std::filesystem::path& target) {
  std::filesystem::path link = target;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    const std::filesystem::path folder = link.parent_path().empty() ? "." : link.parent_path();
    struct stat in {};
    if (::stat(folder.c_str(), &in) == 0 && (in.st_mode & S_ISVTX) != 0 && (in.st_mode & S_IWOTH) != 0 &&
        st.st_uid != ::geteuid() && st.st_uid != in.st_uid)
      return true;
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(link, ec);
    if (ec) return false;
    link = next.is_absolute() ? next : folder / next;
  }
  return false;
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& target, const std::function<bool(const BytesSink&)>& produce,
                     std::error_code& why, FileStamp* stamp) {
  why.clear();
  if (linksToNoFile(target, why)) return false;
  if (someoneElsesLink(target)) {
    why = std::make_error_code(std::errc::permission_denied);
    return false;
  }
  std::filesystem::path finalPath = target;
  std::error_code ec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) {
    const auto resolved = std::filesystem::canonical(target, ec);
    if (!ec) finalPath = resolved;
  }

  mode_t mode = 0644;
  struct stat st {};
  if (::stat(finalPath.c_str(), &st) == 0) {
    mode = st.st_mode & 0777;
    // The rename would replace a write-protected file as readily as any other, since only the folder has
    // to be writable; a file its owner protected is left alone. The mode bits are asked too, since
    // access() lets the superuser write anything.
    if ((mode & 0222) == 0) {
      why = std::make_error_code(std::errc::permission_denied);
      return false;
    }
    if (::faccessat(AT_FDCWD, finalPath.c_str(), W_OK, AT_EACCESS) != 0) {
      why = lastError();
      return false;
    }
  }

  // A name of its own in the same folder (the rename must not cross file systems).
  const std::filesystem::path folder = finalPath.parent_path().empty() ? "." : finalPath.parent_path();
  const std::string prefix = temporaryPrefix(finalPath);
  removeAbandonedTemporaries(folder, prefix);
  std::string tempName;
  FileDescriptor fd(makeLockedTemporary((folder / (prefix + "XXXXXX")).native(), tempName));
  if (fd.get() < 0) {
    why = lastError();
    return false;
  }
  // The lock lasts as long as a descriptor of the file is open: this one keeps it past the closing below,
  // until the file has its name or is gone.
  const FileDescriptor lock(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));

  // Only a step of the system's that failed gives a reason: a producer that gives up has none.
  std::error_code putFailure;
  const BytesSink put = [&fd, &putFailure](std::string_view piece) {
    if (writeAll(fd.get(), piece)) return true;
    putFailure = lastError();
    return false;
  };
  bool written = false;
  try {
    struct stat st {};
    if (::fchmod(fd.get(), mode) != 0)
      why = lastError();
    else if (!produce(put))
      why = putFailure;
    else if (::fsync(fd.get()) != 0 || (stamp && ::fstat(fd.get(), &st) != 0) || !fd.close())
      why = lastError();
    else if (::rename(tempName.c_str(), finalPath.c_str()) != 0)
      why = lastError();
    else
      written = true;
    if (written && stamp) *stamp = stampOf(st);
  } catch (...) {
    // What the text's producer threw leaves no half-written file behind.
    ::unlink(tempName.c_str());
    throw;
  }
  if (!written) {
    ::unlink(tempName.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

std::optional<std::filesystem::path> keepBeside(const std::filesystem::path& file, std::string_view suffix,
                                                std::error_code& why) {
  why.clear();
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno != ENOENT) why = lastError();
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    why = std::make_error_code(std::errc::is_a_directory);
    return std::nullopt;
  }
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path kept = file;
    kept += std::string(suffix);
    if (n > 1) kept += "-" + std::to_string(n);
    // Through a link to the file, the file itself is kept, not the link that the write is about to follow.
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      syncFolder(kept.parent_path());
      return kept;
    }
    if (errno == EEXIST) continue;
    const bool cannotLink = errno == EXDEV || errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP ||
                            errno == EMLINK || errno == ENOSYS;
    if (!cannotLink || !S_ISREG(st.st_mode)) {
      why = lastError();
      return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::copy_file(file, kept, std::filesystem::copy_options::none, ec)) {
      syncFolder(kept.parent_path());
      return kept;
    }
    if (ec == std::errc::file_exists) continue;
    std::error_code ignored;
    std::filesystem::remove(kept, ignored);
    why = ec;
    return std::nullopt;
  }
  why = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

}  // namespace kv
