#pragma once

namespace kv {

// Each stock item's cost from its count and unit price, then the stock total.
void calcstock();
// The amount for studio time from the total hours, hourly rate, flat fee, amount paid and and/or choice.
void calcstudiotime();
// The total recorded length of the songs.
void CalcSong();
// The info view: `info` swaps the song titles out for the date notes, `song` puts them back.
void info();
void song();

}  // namespace kv
