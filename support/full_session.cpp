/*
 * Fills the shared tables of Module1 and the main window's fields with fixed texts and with texts
 * numbered by row, column or song, so that a numbered entry can be traced back to its place.
 * arrayfill() runs before the tables are written.
 */
#include "full_session.h"

#include <string>

#include "app/module1.h"
#include "prefs/prefswindow.h"
#include "session/kvwindow.h"

namespace kv::testing {

void fillWholeSession() {
  using namespace Module1;
  cr = "\r";
  arrayfill();
  auto& p = kv::prefswindow();
  p.mystudioname().setText("Blue Room");
  pits = "yes";
  auto& w = kv::kvwindow();
  w.projectname().setText("Night Songs");
  // The total is typed in and not calculated: 10.00 to 12.30 is 02.30, so these three values have
  // to change together.
  for (int r = 0; r < kDateRows; ++r) {
    w.date1(r).setText(std::to_string(r + 1) + "/12/26");
    w.starttime1(r).setText("10.00");
    w.stoptime1(r).setText("12.30");
    w.total1(r).setText("02.30");
  }
  for (int s = 0; s < kSongs; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const std::string n = std::to_string(s + 1);
    w.songtitle(s).setText("Song " + n);
    w.songlen(s).setText("03.30");
    // The song is the last index in these tables, so one pass of the outer loop fills that song's
    // slot throughout.
    for (std::size_t f = 0; f < 4; ++f) si[f][i] = "fact " + std::to_string(f);
    for (std::size_t k = 0; k < 32; ++k) td[k][i] = "Track " + std::to_string(k + 1);
    for (std::size_t c = 0; c < 10; ++c) {
      sqc[c][i] = "01.2" + std::to_string(c);
      sqt[c][i] = "Cue " + std::to_string(c + 1);
      for (std::size_t j = 0; j < 12; ++j) fxdata[c][j][i] = "fx" + std::to_string(j);
    }
    for (std::size_t r = 0; r < 20; ++r) {
      for (std::size_t c = 0; c < 12; ++c) mididata[r][c][i] = "m" + std::to_string(c);
      playerdata[r][i] = "Player " + std::to_string(r + 1);
      instdata[r][i] = "Bass";
      hourdata[r][i] = "3";
      datedata[r][i] = "01/12/26";
    }
    for (std::size_t role = 0; role < 3; ++role) workers[role][i] = "Crew " + std::to_string(role);
    std::string text;
    for (int l = 0; l < 40; ++l) text += "Line " + std::to_string(l + 1) + " of song " + n + "\r";
    lyrics[i] = text;
    ct[i] = "Comment of song " + n;
  }
}

}  // namespace kv::testing
