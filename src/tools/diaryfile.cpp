#include "tools/diaryfile.h"

#include <filesystem>
#include <optional>

#include "platform/application.h"
#include "platform/binstream.h"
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

void failure(const char* file, const char* routine) {
  services().message(std::string(file) + " Was nil in " + routine + ". Please report this to me. Thanks, Tavish.");
}

bool writeGrid(const char* file, const char* routine, const char* notSaved) {
  const auto item = diaryItem(file);
  if (!item) {
    services().beep();
    services().message(notSaved);
    return false;
  }
  if (!writeFileAtomic(*item, diaryfile::compose(Module1::diary))) {
    failure(file, routine);
    return false;
  }
  return true;
}

// Takes the file's grid whole or leaves the grid as it is. Returns false when there is no such file.
bool readGrid(const char* file, const char* routine, bool& taken) {
  taken = false;
  const auto item = diaryItem(file);
  std::error_code ec;
  if (!item || !fs::exists(*item, ec)) return false;
  const auto bytes = readFileBytes(*item, diaryfile::kMaxFileBytes);
  // Parsed into a scratch grid of its own so that a damaged file changes nothing.
  const auto grid = bytes ? diaryfile::parse(*bytes) : nullptr;
  if (!grid) {
    failure(file, routine);
    return true;
  }
  Module1::diary = std::move(*grid);
  taken = true;
  return true;
}

}  // namespace

namespace diaryfile {

std::string compose(const Grid& grid) {
  BinaryWriter w;
  for (const auto& month : grid)
    for (const auto& day : month)
      for (const auto& entry : day) w.writePString(entry);
  return w.bytes();
}

std::unique_ptr<Grid> parse(std::string_view bytes) {
  BinaryReader r(bytes);
  auto grid = std::make_unique<Grid>();
  for (auto& month : *grid)
    for (auto& day : month)
      for (auto& entry : day) {
        auto text = r.readText();
        if (!text) return nullptr;
        entry = std::move(*text);
      }
  return grid;
}

}  // namespace diaryfile

void savediary() {
  if (writeGrid(diaryfile::kFileName, "savediary", "Diary NOT saved... beats me!")) Module1::dihaschanged = false;
}

void savediarybackup() { writeGrid(diaryfile::kBackupName, "savediarybackup", "Diary Backup NOT saved... beats me!"); }

void loaddiary() {
  bool taken = false;
  readGrid(diaryfile::kFileName, "loaddiary", taken);
}

bool loaddiarybackup() {
  bool taken = false;
  if (!readGrid(diaryfile::kBackupName, "loaddiarybackup", taken)) services().message("No backup exists");
  return taken;
}

}  // namespace kv
