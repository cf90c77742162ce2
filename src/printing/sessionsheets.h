#pragma once
// The session as a whole on paper: the song list, the time sheet, the cue sheet of every song and a blank
// take sheet of numbered track boxes. Each draws on the page given; without one it draws nothing and
// shows its own message (the cue sheet none).
#include "platform/graphics.h"

namespace kv {

void printsonglist(Graphics* g);
void printtimesheet(Graphics* g);
void printcuesheet(Graphics* g);
void printblanksheet(Graphics* g);

// Asks the print dialog for a page and, when one comes back, draws the routine on it.
void printfromdialog(void (*routine)(Graphics*));

}  // namespace kv
