#include "printing/songwalk.h"

#include <exception>

#include "app/module1.h"
#include "session/kvwindow.h"

namespace kv {

SidGuard::SidGuard(Restore when) : saved_(Module1::sid), when_(when), failing_(std::uncaught_exceptions()) {}

SidGuard::~SidGuard() {
  if (when_ == Restore::Always || std::uncaught_exceptions() > failing_) Module1::sid = saved_;
}

int forEachSong(Graphics* page, const std::function<bool(int slot, const std::string& title)>& counts,
                const std::function<void(int slot, const std::string& title)>& print) {
  // Read once: a page drawn for one song changes no title.
  const auto titles = kv::kvwindow().songTitles();
  int last = -1;
  for (int slot = 0; slot < Module1::kSongs; ++slot) {
    const std::string& title = titles[static_cast<std::size_t>(slot)];
    if (!counts(slot, title)) continue;
    if (last >= 0) {
      // Without a page the first song is told so, and the walk ends there.
      if (!page) break;
      page->nextPage();
    }
    Module1::sid = slot;
    print(slot, title);
    last = slot;
  }
  return last;
}

int forEachTitledSong(Graphics* page, const std::function<void(int slot, const std::string& title)>& print) {
  return forEachSong(
      page, [](int, const std::string& title) { return !title.empty(); }, print);
}

}  // namespace kv
