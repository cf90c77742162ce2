#pragma once
// The diary files "diary.dat" and its backup "diarybak.dat" in the data folder: the whole grid as 5,952
// Pascal strings (month outermost, entry line innermost), with no header. Texts are written as UTF-8;
// strings that are not UTF-8 (as written on classic Mac OS) are read as Mac OS Roman.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "app/module1.h"

namespace kv {

// Writes the grid to "diary.dat" and clears Module1::dihaschanged; false, after saying why, when it could not.
bool savediary();
// Writes the grid to "diarybak.dat". The flag stays as it is: only "diary.dat" is what quitting saves, so a
// backup alone must not make quitting think the diary is saved.
void savediarybackup();
// Start-up: replaces the grid by "diary.dat"; no file changes nothing, silently. A file that cannot be read
// is copied to "diary.dat.unreadable" (numbered when that name is taken) before the first save writes over it.
void loaddiary();
// Replaces the grid by "diarybak.dat"; without one, "No backup exists". The result says whether the grid
// was replaced.
bool loaddiarybackup();

namespace diaryfile {

using Grid = decltype(Module1::diary);

inline constexpr const char* kFileName = "diary.dat";
inline constexpr const char* kBackupName = "diarybak.dat";
inline constexpr int kMonths = 12, kDays = 31, kLines = 16;
inline constexpr int kEntries = kMonths * kDays * kLines;
// The most that 5,952 entries can take, every one 255 bytes long: the reader looks no further.
inline constexpr std::size_t kMaxFileBytes = std::size_t{kEntries} * 256;

// The grid as the file's bytes.
std::string compose(const Grid& grid);
// Replaces the grid's entries by a file's when its bytes hold 5,952 complete entries (bytes after the last
// are ignored); otherwise answers false and leaves the grid as it was.
bool read(std::string_view bytes, Grid& grid);
// A whole grid from a file's bytes (on the heap: it is large), or null when read() refuses them.
std::unique_ptr<Grid> parse(std::string_view bytes);

}  // namespace diaryfile

}  // namespace kv
