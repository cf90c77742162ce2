#pragma once

#include <string>
#include <string_view>

namespace kv {

// Each stock item's cost from its count and unit price, then the stock total.
void calcstock();
// The amount for studio time from the total hours, hourly rate, flat fee, amount paid and and/or choice.
void calcstudiotime();
// The total recorded length of the songs, "m " minutes, the separator, seconds " s".
std::string recordedLength(std::string_view separator);
// Puts the total recorded length of the songs, with a point between minutes and seconds, into the main
// window.
void CalcSong();
// The info view: `info` swaps the song titles out for the date notes, `song` puts them back.
void info();
void song();

}  // namespace kv
