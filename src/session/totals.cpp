#include "session/totals.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/module1.h"
#include "platform/strings.h"
#include "session/kvwindow.h"

namespace kv {

namespace {

// Money is kept in whole cents so that no price a person types loses a cent on the way.
std::int64_t toCents(double amount) { return std::llround(amount * 100.0); }

std::string centsText(std::int64_t cents, const char* pattern) {
  return Format(static_cast<double>(cents) / 100.0, pattern);
}

}  // namespace

void calcstock() {
  auto& w = kv::kvwindow();
  std::int64_t total = 0;
  for (int k = 0; k < win::kvwindow::kStockItems; ++k) {
    // The price is read as the number it is ("15", "7.", "7.5", "12.50" alike) and the count may carry a
    // fraction; the cost is rounded to the cent only once, at the end.
    const std::int64_t priceCents = toCents(Val(w.stockCost(k).text()));
    const double count = Val(w.stockCount(k).text());
    const std::int64_t cost = std::llround(static_cast<double>(priceCents) * count);
    w.stockCostTotal(k).setText(centsText(cost, "000.00"));
    total += cost;
  }
  w.showtotalstock().setText(centsText(total, "00.00"));
}

void calcstudiotime() {
  auto& w = kv::kvwindow();
  const double paid = Val(w.paidfield().text());
  // Charged at the rate the field shows once it is left, to the cent: 7.50 an hour is 7.50, not 7.
  const double rate = static_cast<double>(toCents(Val(w.hourlyrate().text()))) / 100.0;

  const std::string h = w.showtotalhours().text();
  const int p = InStr(h, ".");
  const std::int32_t hourMinutes = ToInt32(Val(Left(h, p - 1)) * 60);
  const std::int32_t minutes = ToInt32(Val(Mid(h, p + 1, 3)));
  const std::int32_t total = hourMinutes + minutes;

  const float amount = static_cast<float>(static_cast<double>(total) / 60.0 * rate);
  w.showstudiotime().setText(Format(amount, "##.00"));

  // The hours charge is read back as the field now shows it, rounded to the cent. The fee and the charge
  // are added before the amount paid is taken off: large amounts are written with seven significant
  // digits, and the order of the sums decides how they round.
  const double fee = Val(w.flatfee().text());
  const double owed = w.andbutt().value() ? fee + Val(w.showstudiotime().text()) - paid : fee - paid;
  w.showstudiotime().setText(Str(owed));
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
