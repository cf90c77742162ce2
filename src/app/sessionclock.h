#pragma once

#include <string>

namespace kv {

// A clock part ("7", "30") as the program shows it: with at least two characters.
std::string twoDigits(std::string part);

// Adds up the twenty date rows' totals into the main window's total hours and has the studio-time
// amount recomputed.
void timecalc();

// Puts the current time of day into Module1::time, a twelve-hour system text turned into 24-hour
// "hh.mm"; any other system text is kept as it is.
void timer();

}  // namespace kv
