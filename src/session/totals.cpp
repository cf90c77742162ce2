#include "session/totals.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/module1.h"
#include "platform/strings.h"
#include "session/kvwindow.h"
#include "session/money.h"

namespace kv {

void calcstock() {
  auto& w = kv::kvwindow();
  std::int64_t total = 0;
  for (int k = 0; k < win::kvwindow::kStockItems; ++k) {
    // The price is read as the number it is ("15", "7.", "7.5", "12.50" alike) and the count may carry a
    // fraction; the cost is rounded to the cent only once, at the end.
    const std::int64_t price = money::toCents(Val(w.stockCost(k).text()));
    const std::int64_t cost = money::times(price, Val(w.stockCount(k).text()));
    w.stockCostTotal(k).setText(money::text(cost, 3));
    total = money::add(total, cost);
  }
  w.showtotalstock().setText(money::text(total, 2));
}

void calcstudiotime() {
  auto& w = kv::kvwindow();
  const std::int64_t paid = money::toCents(Val(w.paidfield().text()));
  // Charged at the rate the field shows once it is left, to the cent: 7.50 an hour is 7.50, not 7.
  const std::int64_t rate = money::toCents(Val(w.hourlyrate().text()));

  // Any number of hour digits before the point, the minutes after it; a damaged file may hold any number
  // here, so the minutes are worked in a double and the charge is held to the largest amount.
  const std::string h = w.showtotalhours().text();
  const int p = InStr(h, ".");
  const double minutes = std::trunc(Val(Left(h, p - 1)) * 60) + std::trunc(Val(Mid(h, p + 1, 3)));
  const std::int64_t charge = money::forMinutes(minutes, rate);
  w.showstudiotime().setText(money::text(charge, 4));

  // Everything in whole cents, so that an amount of a million still shows its cents.
  const std::int64_t fee = money::toCents(Val(w.flatfee().text()));
  const std::int64_t billed = w.andbutt().value() ? money::add(fee, charge) : fee;
  w.showstudiotime().setText(money::text(money::subtract(billed, paid), 4));
}

std::string recordedLength(std::string_view separator) {
  auto& w = kv::kvwindow();
  double minutes = 0, seconds = 0;
  for (int i = 0; i < Module1::kSongs; ++i) {
    const std::string& len = w.songlen(i).text();
    if (len.empty()) continue;  // adds nothing either way
    minutes = std::trunc(minutes + Val(Left(len, 2)));
    seconds = std::trunc(seconds + Val(Right(len, 2)));
  }
  if (seconds >= 60) {
    const double carry = std::trunc(seconds / 60);
    seconds -= 60 * carry;
    minutes += carry;
  }
  return "m " + Str(minutes) + std::string(separator) + Str(seconds) + " s";
}

void CalcSong() { kv::kvwindow().showtotalrecorded().setText(recordedLength(".")); }

void info() {
  auto& w = kv::kvwindow();
  for (int i = 0; i < Module1::kSongs; ++i) {
    if (!Module1::songflag) {
      Module1::temp[i] = w.songtitle(i).text();
      w.savedTitles[static_cast<std::size_t>(i)] = w.songtitle(i).text();
    }
    w.songtitle(i).setText(Module1::inf[i]);
  }
}

void song() {
  if (!Module1::songflag) return;
  auto& w = kv::kvwindow();
  // The titles come back from the window's own copy: other windows use the first entries of temp as
  // scratch while the notes are shown.
  for (int i = 0; i < Module1::kSongs; ++i) w.songtitle(i).setText(w.savedTitles[static_cast<std::size_t>(i)]);
  Module1::songflag = false;
}

}  // namespace kv
