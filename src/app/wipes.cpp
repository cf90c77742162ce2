/*
 * Empties the open session in four independent parts by writing blank values into the main
 * window's fields and straight into Module1's tables. The blank differs by table, "?", "00.00" or
 * an empty string, and must stay as it is for each. Nothing here asks first or can be undone; the
 * caller picks the parts, and songs are wiped together with people.
 */
#include "app/wipes.h"

#include "app/module1.h"
#include "app/sessionclock.h"
#include "session/kvwindow.h"
#include "session/totals.h"

namespace kv {

namespace {

// Both callers have just set the row's inf to "?", so its number loses the marking too.
void plainRowNumber(int r) {
  auto& num = kv::kvwindow().num(r);
  num.setBold(false);
  num.setUnderline(false);
}

}  // namespace

void timewipe() {
  auto& w = kv::kvwindow();
  for (int r = 0; r < Module1::kDateRows; ++r) {
    w.date1(r).setText("");
    w.starttime1(r).setText("");
    w.stoptime1(r).setText("");
    w.total1(r).setText("");
    Module1::inf[r] = "?";
    plainRowNumber(r);
  }
  // Runs after the loop, so that it works on rows that are already empty.
  timecalc();
}

void stockwipe() {
  auto& w = kv::kvwindow();
  for (int k = 0; k < win::kvwindow::kStockItems; ++k) w.stockCount(k).setText("");
  calcstock();
}

void songwipe() {
  // The info view keeps the titles aside in temp; ending it here keeps the wiped titles from coming back
  // through "Q" or the next save.
  Module1::songflag = false;
  auto& w = kv::kvwindow();
  for (int s = 0; s < Module1::kSongs; ++s) {
    w.songtitle(s).setText("");
    w.songlen(s).setText("00.00");
    w.led(s).setVisible(false);
    w.t(s).setVisible(false);
  }
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int c = 0; c < 10; ++c) {
      Module1::sqc[c][s] = "00.00";
      Module1::sqt[c][s] = "?";
    }
  for (int s = 0; s < Module1::kSongs; ++s) {
    for (int f = 0; f < 4; ++f) Module1::si[f][s] = "?";
    for (int k = 0; k < 32; ++k) Module1::td[k][s] = "?";
  }
  // This reaches into the date rows: wiping only the songs also resets inf and the number style of
  // rows 0 to 19, while their dates and times stay.
  for (int i = 0; i < 20; ++i) {
    Module1::ct[i] = "?";
    Module1::lyrics[i].clear();
    Module1::inf[i] = "?";
    plainRowNumber(i);
  }
  for (int x = 0; x < 10; ++x)
    for (auto& column : Module1::fxdata[x])
      for (auto& cell : column) cell.clear();
  for (auto& row : Module1::mididata)
    for (auto& column : row)
      for (auto& cell : column) cell.clear();
}

void peoplewipe() {
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int p = 0; p < 20; ++p) {
      Module1::playerdata[p][s].clear();
      Module1::instdata[p][s].clear();
      Module1::hourdata[p][s].clear();
      Module1::datedata[p][s].clear();
    }
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int role = 0; role < 3; ++role) Module1::workers[role][s].clear();
}

}  // namespace kv
