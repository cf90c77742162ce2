#include "app/stores.h"

#include <map>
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

}  // namespace

void unreadable(const fs::path& file, std::string what) {
  unreadableFiles()[key(file)] = {std::move(what), "could not be read"};
}

void cutShort(const fs::path& file, std::string what) {
  unreadableFiles()[key(file)] = {std::move(what), "was cut short"};
}

void readWell(const fs::path& file) { unreadableFiles().erase(key(file)); }

bool write(const fs::path& file, std::string_view bytes, std::error_code& why) {
  auto& files = unreadableFiles();
  if (const auto it = files.find(key(file)); it != files.end()) {
    const auto kept = keepBeside(file, ".unreadable", why);
    if (why) return false;
    if (kept)
      services().message("The " + it->second.what + " file " + it->second.fault + ". It was kept as " +
                         kept->filename().string() + ".");
    files.erase(it);
  }
  return writeFileAtomic(file, bytes, why);
}

std::string withReason(std::string message, const std::error_code& why) {
  // The line break of the program's texts.
  if (why) message += "\r" + why.message();
  return message;
}

bool savedForQuit(bool changed, bool (*save)(), const std::string& what) {
  return !changed || save() ||
         confirmed("Quit anyway? The changes to the " + what + " will be lost.", "Quit", "Cancel");
}

void reset() { unreadableFiles().clear(); }

}  // namespace kv::stores
