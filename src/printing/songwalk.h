#pragma once
// The walk of a print over the songs: one song after another on the same job, a new page between two
// songs, with `sid` on the song being printed so that the routines of one song print it.
#include <functional>
#include <string>

#include "platform/graphics.h"

namespace kv {

// Made at the start of a print job that walks over the songs, puts `sid` back when the job ends to what it
// was when the guard was made: a walk moves it, and a page that fails part way must not leave another song
// current. A job whose walks leave `sid` on the last song on purpose (the print selector's batches) puts it back
// only when a page fails.
class SidGuard {
 public:
  enum class Restore { Always, OnFailure };
  explicit SidGuard(Restore when = Restore::Always);
  ~SidGuard();
  SidGuard(const SidGuard&) = delete;
  SidGuard& operator=(const SidGuard&) = delete;

 private:
  int saved_;
  Restore when_;
  int failing_;  // exceptions already under way when the guard was made
};

// For every song slot 0 to 19 that `counts` (given the slot and its title), in order: `sid` set to the slot, then
// `print` with the slot and the song's title (which may be empty), a new page on `page` before every song but the
// first. `sid` is left on the last song printed; the job's SidGuard puts it back. Without a page the first song that
// counts is handed to `print` all the same (its routine says there is no printer) and the walk ends there. Returns the
// last slot printed, or -1 when no song counts.
int forEachSong(Graphics* page, const std::function<bool(int slot, const std::string& title)>& counts,
                const std::function<void(int slot, const std::string& title)>& print);
// The same for every song with a title: any text counts, blanks too.
int forEachTitledSong(Graphics* page, const std::function<void(int slot, const std::string& title)>& print);

}  // namespace kv
