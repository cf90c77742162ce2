#include "app/stores.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <utility>

#include "app/surewindow.h"
#include "platform/application.h"
#include "platform/textfile.h"

namespace kv::stores {

namespace {

namespace fs = std::filesystem;

// A file to keep before it is written over: what it holds and what went wrong when it was read.
struct ToKeep {
  std::string what;
  const char* fault;
};

// The files that could not be read whole in this run and have not been kept since.
std::map<fs::path, ToKeep>& unreadableFiles() {
  static std::map<fs::path, ToKeep> files;
  return files;
}

fs::path key(const fs::path& file) { return file.lexically_normal(); }

// A store's file as this run last read or wrote it: whether it was there, which file it was and its size and
// time of change. A file put in its place by a rename, written in place or taken away differs.
struct Seen {
  std::string what;
  bool exists = false;
  bool regular = false;  // a file, not a folder or a pipe
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};

  bool sameFile(const Seen& o) const {
    if (exists != o.exists) return false;
    return !exists || (device == o.device && inode == o.inode && size == o.size && changed.tv_sec == o.changed.tv_sec &&
                       changed.tv_nsec == o.changed.tv_nsec);
  }
};

std::map<fs::path, Seen>& seenFiles() {
  static std::map<fs::path, Seen> files;
  return files;
}

// The file as it is now; nothing when the system cannot tell.
std::optional<Seen> look(const fs::path& file, std::string what) {
  Seen seen{std::move(what)};
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return seen;
  }
  seen.exists = true;
  seen.regular = S_ISREG(st.st_mode);
  seen.device = st.st_dev;
  seen.inode = st.st_ino;
  seen.size = st.st_size;
  seen.changed = st.st_mtim;
  return seen;
}

void note(const fs::path& file, std::string what) {
  if (auto seen = look(file, std::move(what)))
    seenFiles()[key(file)] = std::move(*seen);
  else
    seenFiles().erase(key(file));
}

// Keeps the file when something else changed it since this run last saw it. Only a file is kept: a folder or a
// pipe in its place makes the write fail as it would anyway, and a file taken away leaves nothing to keep.
bool keptIfChangedElsewhere(const fs::path& file, std::error_code& why) {
  const auto it = seenFiles().find(key(file));
  if (it == seenFiles().end()) return true;
  const auto now = look(file, it->second.what);
  if (!now || now->sameFile(it->second) || !now->regular) return true;
  const auto kept = keepBeside(file, ".changed-elsewhere", why);
  if (why) return false;
  if (kept)
    services().message("The " + it->second.what +
                       " file was changed on disk since Kestrovane read it, by another "
                       "program or another copy of Kestrovane. That version was kept as " +
                       kept->filename().string() + ".");
  return true;
}

}  // namespace

namespace {

// The file is kept before the first write over it, whatever it holds by then.
void keepBeforeWriting(const fs::path& file, std::string what, const char* fault) {
  seenFiles().erase(key(file));
  unreadableFiles()[key(file)] = {std::move(what), fault};
}

}  // namespace

void unreadable(const fs::path& file, std::string what) {
  keepBeforeWriting(file, std::move(what), "could not be read");
}

void cutShort(const fs::path& file, std::string what) { keepBeforeWriting(file, std::move(what), "was cut short"); }

void damaged(const fs::path& file, std::string what) { keepBeforeWriting(file, std::move(what), "was damaged"); }

void readWell(const fs::path& file, std::string what) {
  unreadableFiles().erase(key(file));
  note(file, std::move(what));
}

void missing(const fs::path& file, std::string what) { note(file, std::move(what)); }

bool write(const fs::path& file, std::string_view bytes, std::error_code& why) {
  auto& files = unreadableFiles();
  if (const auto it = files.find(key(file)); it != files.end()) {
    const auto kept = keepBeside(file, ".unreadable", why);
    if (why) return false;
    if (kept)
      services().message("The " + it->second.what + " file " + it->second.fault + ". It was kept as " +
                         kept->filename().string() + ".");
    files.erase(it);
  } else if (!keptIfChangedElsewhere(file, why)) {
    return false;
  }
  if (!writeFileAtomic(file, bytes, why)) return false;
  const auto seen = seenFiles().find(key(file));
  note(file, seen != seenFiles().end() ? seen->second.what : file.filename().string());
  return true;
}

std::string withReason(std::string message, const std::error_code& why) {
  return kv::withReason(std::move(message), why ? why.message() : std::string());
}

bool savedForQuit(bool changed, bool (*save)(), const std::string& what) {
  return !changed || save() ||
         confirmed("Quit anyway? The changes to the " + what + " will be lost.", "Quit", "Cancel");
}

void reset() {
  unreadableFiles().clear();
  seenFiles().clear();
}

}  // namespace kv::stores
