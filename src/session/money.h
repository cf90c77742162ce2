#pragma once
// Money as the main window works it: whole cents in a 64-bit integer, so that no amount a studio bills
// loses a cent, and every sum saturates instead of overflowing. Amounts are held to kMaxCents either way:
// a price of 1e300 or sixty digits is damage, and shows as the largest amount rather than as garbage.
#include <cstdint>
#include <string>

namespace kv::money {

// 999,999,999,999.99: far above any bill, and small enough that a double holds every cent of it exactly.
inline constexpr std::int64_t kMaxCents = 99'999'999'999'999;

// An amount in whole cents, rounded half away from zero; beyond the limit (infinities included) it is held
// to it, and a value that is not a number is 0.
std::int64_t toCents(double amount);

// cents x factor, rounded to the cent and held to the limit the same way (a count may carry a fraction).
std::int64_t times(std::int64_t cents, double factor);

// a + b and a - b, held to the limit.
std::int64_t add(std::int64_t a, std::int64_t b);
std::int64_t subtract(std::int64_t a, std::int64_t b);

// The hours charge of a number of minutes at an hourly rate in cents, rounded to the cent.
std::int64_t forMinutes(double minutes, std::int64_t ratePerHour);

// `rate` percent of an amount (a tax), rounded to the cent half away from zero. The rate counts as the
// decimal it was typed as (17.5, not the binary double just below it), and the product is worked exactly,
// so a tax of exactly half a cent always rounds up. Held to the limit; a rate that is not a number gives 0.
std::int64_t percentOf(std::int64_t cents, double rate);

// The amount written out exactly: at least minWholeDigits digits before the point (with leading zeros),
// two after it, a minus sign in front of a negative amount ("-0050.00" for -5000 cents with 4).
std::string text(std::int64_t cents, int minWholeDigits);

// The amount as a plain number: no leading zeros, no trailing zeros after the point, and no point for
// whole amounts ("141", "11.8", "-0.05").
std::string plain(std::int64_t cents);

}  // namespace kv::money
