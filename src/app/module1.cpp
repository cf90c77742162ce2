#include "app/module1.h"

#include <string>
#include <type_traits>

#include "app/stores.h"

namespace kv::Module1 {

namespace {

std::string ordinal(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (n % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(n) + suffix;
}

// Every text of a table emptied in place: a fresh table of the larger ones would be built and torn down on
// every reset, which the tests and the fuzz targets run once per case. A text that took room of its own gives
// it back, so that a reset leaves the tables holding what they held at the start.
template <class T>
void clearAll(T& table) {
  for (auto& element : table) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(element)>, std::string>) {
      if (element.capacity() > std::string().capacity())
        std::string().swap(element);
      else
        element.clear();
    } else
      clearAll(element);
  }
}

}  // namespace

void arrayfill() {
  for (int s = 0; s < kSongs; ++s)
    for (int c = 0; c < 10; ++c) {
      sqc[c][s] = "00.00";
      sqt[c][s] = "?";
    }
  for (int s = 0; s < kSongs; ++s)
    for (int f = 0; f < 4; ++f) si[f][s] = "?";
  for (int s = 0; s < kSongs; ++s)
    for (int k = 0; k < 32; ++k) td[k][s] = "?";
  for (int i = 0; i < 20; ++i) {
    ct[i] = "comment " + std::to_string(i + 1);
    lyrics[i].clear();
    inf[i] = "?";
    temp[i].clear();
  }
  for (int d = 0; d < 31; ++d) day[d] = ordinal(d + 1);
}

void storeInSession(std::string& slot, const std::string& value) {
  if (slot == value) return;
  slot = value;
  TextHasChanged = true;
}

void reset() {
  clearAll(sqc);
  clearAll(sqt);
  clearAll(si);
  clearAll(td);
  clearAll(ct);
  clearAll(lyrics);
  clearAll(inf);
  clearAll(temp);
  clearAll(playerdata);
  clearAll(workers);
  peoplebase.assign(1, {});
  clearAll(instdata);
  clearAll(hourdata);
  clearAll(datedata);
  clearAll(fxdata);
  clearAll(mididata);
  clearAll(day);
  clearAll(diary);
  project.reset();
  Title.clear();
  version.clear();
  TextHasChanged = songflag = false;
  sid = 0;
  sure.clear();
  today.clear();
  time.clear();
  cr.clear();
  mnth = yr = da = 0;
  prefshavechanged = playerbasehaschanged = dihaschanged = false;
  stores::reset();
  records = current = 0;
  colorscheme = 0;
  hilight.clear();
  sw.clear();
  ss.clear();
  tc.clear();
  pits.clear();
  piin.clear();
  cut.clear();
  addtax.clear();
  cid.clear();
  m8.clear();
  cs.clear();
  at = 0;
  path.clear();
  logop.clear();
  adats = dats = casss = cds = zips = 0;
  adatsc = datsc = casssc = cdsc = zipsc = 0;
  screens = inputcell = totalcell = inputtext = label = Color{};
  seconds = minutes = hours = 0;
}

}  // namespace kv::Module1
