#pragma once
// What belongs to one song, to every song or to the player base on paper: lyrics, the people on a song
// with its crew, player base records and the MIDI grid. Each draws under the shared heading and above the
// footer on the page given; without one it draws nothing and shows its own message.
#include <string>

#include "platform/graphics.h"
#include "printing/pagelayout.h"

namespace kv {

// Each draws in the print job whose layout is given.

// The lyrics of song slot `song` under the title given, over as many pages as they need.
void printlyrics(const std::string& title, Graphics* g, int song, printing::PageLayout& layout);
// The lyrics of every song that has some, each song from a page of its own under its title; `sid` is left
// as it was.
void printallsongs(Graphics* g, printing::PageLayout& layout);
// The people on song `sid` and its crew, under the page title given.
void printnames(const std::string& title, Graphics* g, printing::PageLayout& layout);
// Player base records `from` to `to`, both included, eight a page.
void printplayerbase(int from, int to, Graphics* g, printing::PageLayout& layout);
// The MIDI grid of song `sid`.
void printmidi(Graphics* g, printing::PageLayout& layout);

// The one-song routine for every song with a title, on the page given, one song a page with no page before
// the first or after the last, with `sid` on the song printed; `sid` is left at 19, the walk's last slot
// (the job's SidGuard puts it back when a page fails).
void midibatch(Graphics& g, printing::PageLayout& layout);
void peoplebatch(Graphics& g, printing::PageLayout& layout);

}  // namespace kv
