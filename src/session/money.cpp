#include "session/money.h"

#include <algorithm>
#include <cmath>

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

}  // namespace kv::money
