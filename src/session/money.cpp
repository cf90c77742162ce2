#include "session/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kv::money {

namespace {

std::int64_t held(std::int64_t cents) { return std::clamp(cents, -kMaxCents, kMaxCents); }

// A whole number of cents held in a double, checked before it is converted: out-of-range conversions are
// undefined behaviour.
std::int64_t fromWholeDouble(double cents) {
  if (std::isnan(cents)) return 0;
  if (cents >= static_cast<double>(kMaxCents)) return kMaxCents;
  if (cents <= -static_cast<double>(kMaxCents)) return -kMaxCents;
  return static_cast<std::int64_t>(cents);
}

}  // namespace

std::int64_t toCents(double amount) { return fromWholeDouble(std::round(amount * 100.0)); }

std::int64_t times(std::int64_t cents, double factor) {
  return fromWholeDouble(std::round(static_cast<double>(cents) * factor));
}

std::int64_t add(std::int64_t a, std::int64_t b) { return held(held(a) + held(b)); }

std::int64_t subtract(std::int64_t a, std::int64_t b) { return held(held(a) - held(b)); }

std::int64_t forMinutes(double minutes, std::int64_t ratePerHour) {
  minutes = std::trunc(minutes);
  ratePerHour = held(ratePerHour);
  if (std::isnan(minutes) || minutes == 0 || ratePerHour == 0) return 0;
  // Only amounts within the limit are worked exactly; for them both factors and their product fit easily.
  const double estimate = minutes * static_cast<double>(ratePerHour) / 60.0;
  if (std::fabs(estimate) > static_cast<double>(kMaxCents)) return estimate > 0 ? kMaxCents : -kMaxCents;
  const std::int64_t product = static_cast<std::int64_t>(minutes) * ratePerHour;
  const std::int64_t whole = product / 60, rest = product % 60;
  // Half a cent and more rounds away from zero.
  if (2 * rest >= 60) return held(whole + 1);
  if (2 * rest <= -60) return held(whole - 1);
  return held(whole);
}

std::int64_t percentOf(std::int64_t cents, double rate) {
  cents = held(cents);
  if (std::isnan(rate) || rate == 0 || cents == 0) return 0;
  const double estimate = static_cast<double>(cents) * rate / 100.0;
  if (std::fabs(estimate) > static_cast<double>(kMaxCents) + 1) return estimate > 0 ? kMaxCents : -kMaxCents;

  // The rate's shortest decimal form, digits x 10^exponent: at most 17 digits, so with an amount within the
  // limit the product stays far inside 128 bits.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(rate), std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = sci.find('e');
  unsigned __int128 digits = 0;
  int count = 0;
  for (char c : sci.substr(0, e))
    if (c != '.') {
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      ++count;
    }
  int exponent = 0;
  std::string_view expText = sci.substr(e + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  // cents x rate / 100 = cents x digits x 10^scale.
  const int scale = exponent - (count - 1) - 2;

  const bool negative = (cents < 0) != (rate < 0);
  unsigned __int128 product = static_cast<unsigned __int128>(cents < 0 ? -cents : cents) * digits;
  if (scale >= 0) {
    for (int i = 0; i < scale; ++i) product *= 10;  // the estimate above keeps this within the limit
  } else {
    // 10^38 is the largest power of ten in 128 bits; a smaller divisor than the one asked for still
    // leaves less than half a cent, so the result is 0 either way.
    if (scale < -38) return 0;
    unsigned __int128 divisor = 1;
    for (int i = 0; i < -scale; ++i) divisor *= 10;
    const unsigned __int128 rest = product % divisor;
    product /= divisor;
    if (rest >= divisor - rest) ++product;  // half a cent and more rounds away from zero
  }
  const auto magnitude = static_cast<std::int64_t>(std::min<unsigned __int128>(product, kMaxCents));
  return negative ? -magnitude : magnitude;
}

std::string text(std::int64_t cents, int minWholeDigits) {
  cents = held(cents);
  const bool negative = cents < 0;
  const std::int64_t magnitude = negative ? -cents : cents;
  std::string whole = std::to_string(magnitude / 100);
  if (static_cast<int>(whole.size()) < minWholeDigits)
    whole.insert(0, static_cast<std::size_t>(minWholeDigits) - whole.size(), '0');
  const std::int64_t fraction = magnitude % 100;
  std::string out = negative ? "-" : "";
  out += whole;
  out += '.';
  out += static_cast<char>('0' + fraction / 10);
  out += static_cast<char>('0' + fraction % 10);
  return out;
}

std::string plain(std::int64_t cents) {
  std::string out = text(cents, 1);
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

}  // namespace kv::money
