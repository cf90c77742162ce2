#include "tools/diaryfile.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/stores.h"
#include "platform/application.h"
#include "platform/binstream.h"
#include "platform/strings.h"
#include "platform/textfile.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

// The data folder's file of that name, or nothing when there is no data folder to be had.
std::optional<fs::path> diaryItem(const char* name) {
  const fs::path folder = services().appFolder();
  if (folder.empty()) return std::nullopt;
  return folder / name;
}

void failure(const char* file, const char* routine, const std::error_code& why = {}) {
  services().message(stores::withReason(
      std::string(file) + " Was nil in " + routine + ". Please report this to me. Thanks, Tavish.", why, file));
}

bool writeGrid(const char* file, const char* routine, const char* notSaved) {
  const auto item = diaryItem(file);
  if (!item) {
    services().beep();
    services().message(notSaved);
    return false;
  }
  std::error_code why;
  if (!stores::write(*item, diaryfile::compose(Module1::diary), why)) {
    failure(file, routine, why);
    return false;
  }
  return true;
}

// Takes the file's grid whole or leaves the grid as it is. Returns false when there is no such file.
bool readGrid(const char* file, const char* what, const char* routine, bool& taken) {
  taken = false;
  const auto item = diaryItem(file);
  if (!item) return false;
  // The grid's entries are all that is read: whatever follows them is no concern of the diary's.
  FileStamp stamp;
  const auto bytes = readFileStart(*item, diaryfile::kMaxFileBytes, &stamp);
  // Whether there is a file at all is asked only when it could not be read.
  std::error_code ec;
  if (!bytes && !fs::exists(*item, ec)) {
    if (!ec) stores::missing(*item, what);
    return false;
  }
  if (!bytes || !diaryfile::read(*bytes, Module1::diary)) {
    failure(file, routine);
    stores::unreadable(*item, what);
    return true;
  }
  stores::readWell(*item, what, *bytes, stamp);
  taken = true;
  return true;
}

}  // namespace

namespace diaryfile {

std::string compose(const Grid& grid) {
  std::size_t total = 0;
  for (const auto& month : grid)
    for (const auto& day : month)
      for (const auto& entry : day) total += 1 + std::min(entry.size(), kMaxPStringBytes);
  BinaryWriter w;
  w.reserve(total);
  for (const auto& month : grid)
    for (const auto& day : month)
      for (const auto& entry : day) w.writePString(entry);
  return w.takeBytes();
}

bool read(std::string_view bytes, Grid& grid) {
  // Every entry is found whole before the first is taken, so that a damaged file changes nothing.
  BinaryReader check(bytes);
  for (int i = 0; i < kEntries; ++i)
    if (!check.readPStringBytes()) return false;
  // Then decoded in place, which cannot fail: the grid's strings keep their storage where the new text
  // fits, so reading a diary over another (the backup restored) takes next to no new memory. Most entries
  // are plain ASCII and are taken as stored; where the next byte above 0x7F lies is looked for across the
  // file, not entry by entry, since thousands of short searches cost more than the copying. An entry's
  // ASCII start is then not looked at again.
  BinaryReader r(bytes);
  std::size_t nonAscii = 0;
  for (auto& month : grid)
    for (auto& day : month)
      for (auto& entry : day) {
        const std::string_view stored = *r.readPStringBytes();
        const auto start = static_cast<std::size_t>(stored.data() - bytes.data());
        if (nonAscii < start) nonAscii = FindNonAscii(bytes, start);
        storedText(stored, std::min(nonAscii, start + stored.size()) - start, entry);
      }
  return true;
}

std::unique_ptr<Grid> parse(std::string_view bytes) {
  auto grid = std::make_unique<Grid>();
  if (!read(bytes, *grid)) return nullptr;
  return grid;
}

}  // namespace diaryfile

bool savediary() {
  if (!writeGrid(diaryfile::kFileName, "savediary", "Diary NOT saved... beats me!")) return false;
  Module1::dihaschanged = false;
  return true;
}

void savediarybackup() { writeGrid(diaryfile::kBackupName, "savediarybackup", "Diary Backup NOT saved... beats me!"); }

void loaddiary() {
  bool taken = false;
  readGrid(diaryfile::kFileName, "diary", "loaddiary", taken);
}

bool loaddiarybackup() {
  bool taken = false;
  if (!readGrid(diaryfile::kBackupName, "diary backup", "loaddiarybackup", taken))
    services().message("No backup exists");
  return taken;
}

}  // namespace kv
