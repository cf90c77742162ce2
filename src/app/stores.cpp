#include "app/stores.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "app/surewindow.h"
#include "platform/application.h"
#include "platform/textfile.h"

namespace kv::stores {

namespace {

namespace fs = std::filesystem;

// As much of a file as a store's reader takes at most.
constexpr std::size_t kLookedBytes = std::size_t{64} << 20;

// The file as it is now, its first `length` bytes digested; nothing when the system cannot tell.
std::optional<Version> look(const fs::path& file, std::size_t length) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return Version{};
  }
  if (!S_ISREG(st.st_mode)) {
    Version other;
    other.exists = true;
    return other;
  }
  FileStamp stamp;
  const auto bytes = readFileStart(file, length, &stamp);
  if (!bytes) return std::nullopt;
  return versionOf(*bytes, stamp);
}

// A store's file as this run knows it.
struct Store {
  std::string what;             // what it holds ("player base"), for the messages
  const char* fault = nullptr;  // what went wrong when it was read, until it is kept
  std::optional<Version> seen;  // none when this run cannot tell what it last saw
};

// Keyed by each file's real path, so that a file reached by another spelling of its name (through a link to it or
// to a folder on its way, or relative to the working folder) is still the file read.
std::map<fs::path, Store>& storeFiles() {
  static std::map<fs::path, Store> files;
  return files;
}

Store& store(const fs::path& file, std::string what) {
  Store& s = storeFiles()[realPath(file)];
  s.what = std::move(what);
  return s;
}

// Keeps the file before it is written over when it could not be read in this run, or when something else
// changed it since this run last saw it, and tells the person. Only a file is kept for a change: a folder or a
// pipe in its place makes the write fail as it would anyway, and a file taken away leaves nothing to keep. The
// kept version is then the one this run has seen, so a write that fails does not keep it again at the next try.
// The message waits for the person, and the file may change again meanwhile: it is looked at anew once the
// message is answered, until it stays as last kept.
bool keptBeforeWriting(const fs::path& file, Store& s, std::error_code& why) {
  for (;;) {
    std::optional<Version> now;
    std::string told;
    const char* suffix = nullptr;
    if (s.fault) {
      now = look(file, kLookedBytes);
      suffix = ".unreadable";
      told = "The " + s.what + " file " + s.fault + ". It was kept as ";
    } else if (s.seen && (now = changedOnDisk(file, *s.seen))) {
      suffix = ".changed-elsewhere";
      told = "The " + s.what +
             (s.seen->exists ? " file was changed on disk since Kestrovane read it"
                             : " file was created on disk since Kestrovane found none there") +
             ", by another program or another copy of Kestrovane. That version was kept as ";
    } else {
      return true;
    }
    const auto kept = keepBeside(file, suffix, why);
    if (why) return false;
    s.fault = nullptr;
    s.seen = now;
    if (kept) services().message(told + kept->filename().string() + ".");
  }
}

// The file is kept before the first write over it, whatever it holds by then.
void keepBeforeWriting(const fs::path& file, std::string what, const char* fault) {
  Store& s = store(file, std::move(what));
  s.fault = fault;
  s.seen.reset();
}

}  // namespace

bool Version::sameAs(const Version& o) const {
  if (exists != o.exists) return false;
  if (!exists) return true;
  if (regular != o.regular) return false;
  if (!regular) return true;
  if (digest != o.digest || length != o.length || stamp.size != o.stamp.size) return false;
  // Beyond the bytes read of a file read in part, only an unchanged file is known to hold what it held.
  return length == static_cast<std::size_t>(stamp.size) || stamp == o.stamp;
}

Version versionOf(std::string_view bytes, const FileStamp& stamp) {
  return {true, true, stamp, bytesDigest(bytes), bytes.size()};
}

std::optional<Version> changedOnDisk(const fs::path& file, const Version& seen) {
  // A version read only in part is compared as far as it was read.
  const bool part = seen.exists && seen.length < static_cast<std::size_t>(seen.stamp.size);
  auto now = look(file, part ? seen.length : kLookedBytes);
  if (!now || !now->regular || now->sameAs(seen)) return std::nullopt;
  return now;
}

void unreadable(const fs::path& file, std::string what) {
  keepBeforeWriting(file, std::move(what), "could not be read");
}

void cutShort(const fs::path& file, std::string what) { keepBeforeWriting(file, std::move(what), "was cut short"); }

void damaged(const fs::path& file, std::string what) { keepBeforeWriting(file, std::move(what), "was damaged"); }

void readWell(const fs::path& file, std::string what, std::string_view bytes, const FileStamp& stamp) {
  seen(file, std::move(what), versionOf(bytes, stamp));
}

void seen(const fs::path& file, std::string what, const Version& version) {
  Store& s = store(file, std::move(what));
  s.fault = nullptr;
  s.seen = version;
}

std::optional<Version> changedSinceSeen(const fs::path& file) {
  const auto& files = storeFiles();
  const auto it = files.find(realPath(file));
  if (it == files.end() || !it->second.seen) return std::nullopt;
  return changedOnDisk(file, *it->second.seen);
}

void missing(const fs::path& file, std::string what) {
  Store& s = store(file, std::move(what));
  s.fault = nullptr;
  s.seen = Version{};
}

bool write(const fs::path& file, std::string_view bytes, std::error_code& why) {
  why.clear();
  // Nothing is kept or written through a link to a device or a pipe.
  if (linksToNoFile(file, why)) return false;
  auto& files = storeFiles();
  const auto it = files.find(realPath(file));
  if (it != files.end() && !keptBeforeWriting(file, it->second, why)) return false;
  FileStamp stamp;
  if (!writeFileAtomic(file, bytes, why, &stamp)) return false;
  Store& s = files[realPath(file)];
  if (s.what.empty()) s.what = file.filename().string();
  s.seen = versionOf(bytes, stamp);
  return true;
}

std::string withReason(std::string message, const std::error_code& why, const fs::path& file) {
  if (why == notARegularFile() && !file.empty())
    return kv::withReason(std::move(message), file.filename().string() + " is not a regular file.");
  return kv::withReason(std::move(message), why ? why.message() : std::string());
}

bool savedForQuit(bool changed, bool (*save)(), const std::string& what) {
  return !changed || save() ||
         confirmed("Quit anyway? The changes to the " + what + " will be lost.", "Quit", "Cancel");
}

void reset() { storeFiles().clear(); }

}  // namespace kv::stores
