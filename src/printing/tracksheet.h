#pragma once
// The track sheet of song `sid` on one page, with its header taken from the customise window's fields,
// and the prints that fill that header from songs first.
#include <string>

#include "platform/graphics.h"
#include "printing/pagelayout.h"

namespace kv {

// Draws the sheet in the print job whose layout is given; no footer and no new page. Given no page it beeps
// and says so.
void printtracksheet(Graphics* g, printing::PageLayout& layout);

// Prints song `sid`'s sheet on a page from the print dialog (or, with `askPrinter` false, from the default
// printer without a dialog), the title given and the song's facts and crew copied into the header first. The header
// fields are put back afterwards: they are also the defaults that songs and the prefs file take. Without a page it
// beeps and says "Sorry, can't find the printer...". Returns whether it had a page; a job that then fails is told
// as its page ends.
bool printsongtracksheet(const std::string& title, bool askPrinter);

// File > Print Track Sheet: song `sid`'s sheet on the default printer, without a dialog; its title, facts
// and crew are copied into the header first and the header is put back afterwards.
void printcurrenttracksheet();

// After "Print track sheets for all songs?" is answered Yep, prints, in one job from the print dialog, the
// sheet of every song with a title, one a page; `sid` and the header fields are put back afterwards. Used
// by the track sheet window's "Print all songs".
void printalltracksheets();

// The sheets of every song with a title, on the page given, one a page, starting no page before the first
// or after the last; sets `sid` to each song printed and leaves it at the last (the job's SidGuard puts it
// back when a page fails). The header is copied from each song over the fields as they stood before the walk, so that a
// song with an empty role prints the default name, and is put back afterwards.
void tracksheetbatch(Graphics& g, printing::PageLayout& layout);

}  // namespace kv
