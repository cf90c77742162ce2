#pragma once
// The session as a whole on paper: the song list, the time sheet, the cue sheet of every song and a blank
// take sheet of numbered track boxes. Each draws on the page given; without one it draws nothing and
// shows its own message (the cue sheet none).
#include "platform/graphics.h"
#include "printing/pagelayout.h"

namespace kv {

void printsonglist(Graphics* g, printing::PageLayout& layout);
void printtimesheet(Graphics* g, printing::PageLayout& layout);
void printcuesheet(Graphics* g, printing::PageLayout& layout);
void printblanksheet(Graphics* g, printing::PageLayout& layout);

}  // namespace kv
