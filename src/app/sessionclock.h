#pragma once

namespace kv {

// Adds up the twenty date rows' totals into the main window's total hours and has the studio-time
// amount recomputed.
void timecalc();

// Puts the current time of day into Module1::time, a twelve-hour system text turned into 24-hour
// "hh.mm"; any other system text is kept as it is.
void timer();

}  // namespace kv
