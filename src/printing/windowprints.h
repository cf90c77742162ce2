#pragma once
// What the print buttons of the song, people and player base windows do, so that each button is one call;
// and the one-document print from the print dialog that they and the other print buttons share.
#include <functional>
#include <string>

#include "platform/graphics.h"
#include "printing/pagelayout.h"

namespace kv {

// Asks the print dialog for a page and, when one comes back, draws `routine` on it as a print job.
void printfromdialog(const std::function<void(Graphics*, printing::PageLayout&)>& routine);

// Whether a print of every song finds anything: a song with a title, or (for the lyrics) one with lyrics.
bool anyTitledSong();
bool anySongLyrics();

// After `question` is answered "yes", one print job from the print dialog with `print` for every song
// with a title, `sid` set to each in turn, a new page between two songs, one layout for them all; `sid` is
// put back after, also when a page fails.
// With no song titled it only beeps: no print dialog, no job. Without a page the first titled song is
// handed no page (its routine says so) and the walk ends there.
void printeverysong(const std::string& question, const std::function<void(Graphics*, printing::PageLayout&)>& print);

// The MIDI window: song `sid`, or every song with a title after "Print midi data for all songs?".
void printmidisong();
void printmidiall();
// The people window: song `sid` as "People List", or every song with a title after "Print the names in
// all songs?".
void printpeoplesong();
void printpeopleall();
// The lyrics window: the lyrics of `song` under its title, or of every song after "Print the lyrics of all
// songs?" (with `beforePrinting` run once it is answered Yep, before the printer dialog; with no lyrics
// then, a beep and no dialog).
void printlyricssong(int song);
void printlyricsall(const std::function<void()>& beforePrinting = {});
// The player base window: records `from` to `to`; without a page the page routine says so.
void printplayers(int from, int to);

}  // namespace kv
