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

// A store's file as this run last read, wrote or kept it: whether it was there, which file it was with its size
// and time of change, and a digest of its bytes. The time alone misses a file written over within its
// resolution (a second or two on some file systems) or given its old time back (cp -p, rsync -t, touch -r);
// the bytes do not. The digest guards against accidents, not against a file made to pass for another, so
// a quick one does.
struct Version {
  bool exists = false;
  bool regular = false;  // a file, not a folder or a pipe
  FileStamp stamp;
  std::uint64_t digest = 0;
  std::size_t length = 0;  // the bytes the digest covers: a reader may take only a file's start

  bool sameAs(const Version& o) const {
    if (exists != o.exists) return false;
    return !exists || (regular == o.regular && stamp == o.stamp && digest == o.digest);
  }
};

Version readVersion(std::string_view bytes, const FileStamp& stamp) {
  return {true, true, stamp, bytesDigest(bytes), bytes.size()};
}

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
  return readVersion(*bytes, stamp);
}

// A store's file as this run knows it.
struct Store {
  std::string what;             // what it holds ("player base"), for the messages
  const char* fault = nullptr;  // what went wrong when it was read, until it is kept
  std::optional<Version> seen;  // none when this run cannot tell what it last saw
};

std::map<fs::path, Store>& storeFiles() {
  static std::map<fs::path, Store> files;
  return files;
}

Store& store(const fs::path& file, std::string what) {
  Store& s = storeFiles()[file.lexically_normal()];
  s.what = std::move(what);
  return s;
}

// Keeps the file before it is written over when it could not be read in this run, or when something else
// changed it since this run last saw it, and tells the person. Only a file is kept for a change: a folder or a
// pipe in its place makes the write fail as it would anyway, and a file taken away leaves nothing to keep. The
// kept version is then the one this run has seen, so a write that fails does not keep it again at the next try.
bool keptBeforeWriting(const fs::path& file, Store& s, std::error_code& why) {
  // A version read only in part is compared as far as it was read.
  const bool part = s.seen && s.seen->exists && s.seen->length < static_cast<std::size_t>(s.seen->stamp.size);
  const auto now = look(file, part ? s.seen->length : kLookedBytes);
  std::string told;
  const char* suffix = nullptr;
  if (s.fault) {
    suffix = ".unreadable";
    told = "The " + s.what + " file " + s.fault + ". It was kept as ";
  } else if (s.seen && now && now->regular && !now->sameAs(*s.seen)) {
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
  if (kept) services().message(told + kept->filename().string() + ".");
  s.fault = nullptr;
  s.seen = now;
  return true;
}

// The file is kept before the first write over it, whatever it holds by then.
void keepBeforeWriting(const fs::path& file, std::string what, const char* fault) {
  Store& s = store(file, std::move(what));
  s.fault = fault;
  s.seen.reset();
}

}  // namespace

void unreadable(const fs::path& file, std::string what) {
  keepBeforeWriting(file, std::move(what), "could not be read");
}

void cutShort(const fs::path& file, std::string what) { keepBeforeWriting(file, std::move(what), "was cut short"); }

void damaged(const fs::path& file, std::string what) { keepBeforeWriting(file, std::move(what), "was damaged"); }

void readWell(const fs::path& file, std::string what, std::string_view bytes, const FileStamp& stamp) {
  Store& s = store(file, std::move(what));
  s.fault = nullptr;
  s.seen = readVersion(bytes, stamp);
}

void missing(const fs::path& file, std::string what) {
  Store& s = store(file, std::move(what));
  s.fault = nullptr;
  s.seen = Version{};
}

bool write(const fs::path& file, std::string_view bytes, std::error_code& why) {
  auto& files = storeFiles();
  const auto it = files.find(file.lexically_normal());
  if (it != files.end() && !keptBeforeWriting(file, it->second, why)) return false;
  FileStamp stamp;
  if (!writeFileAtomic(file, bytes, why, &stamp)) return false;
  Store& s = files[file.lexically_normal()];
  if (s.what.empty()) s.what = file.filename().string();
  s.seen = readVersion(bytes, stamp);
  return true;
}

std::string withReason(std::string message, const std::error_code& why) {
  return kv::withReason(std::move(message), why ? why.message() : std::string());
}

bool savedForQuit(bool changed, bool (*save)(), const std::string& what) {
  return !changed || save() ||
         confirmed("Quit anyway? The changes to the " + what + " will be lost.", "Quit", "Cancel");
}

void reset() { storeFiles().clear(); }

}  // namespace kv::stores
