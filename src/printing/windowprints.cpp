/*
 * Runs each print as one job: services().printerDialog() gives the page, a page routine draws on
 * it with a PageLayout made for that job, and endPrint closes it. Prints of every song first ask
 * for confirmation and then look for something to print, so that the dialog opens only for a job
 * with content. printfromdialog skips its routine when there is no page, while the people, player
 * base and every-song prints pass the null page on.
 */
#include "printing/windowprints.h"

#include <algorithm>

#include "app/module1.h"
#include "app/surewindow.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "printing/songpages.h"
#include "printing/songwalk.h"
#include "session/kvwindow.h"

namespace kv {

void printfromdialog(const std::function<void(Graphics*, printing::PageLayout&)>& routine) {
  printing::PageLayout layout;
  auto page = services().printerDialog();
  if (page) routine(page.get(), layout);
  endPrint(page);
}

bool anyTitledSong() {
  return std::ranges::any_of(kv::kvwindow().songTitles(), [](const std::string& t) { return !t.empty(); });
}

bool anySongLyrics() {
  return std::ranges::any_of(Module1::lyrics, [](const std::string& l) { return !l.empty(); });
}

void printeverysong(const std::string& question, const std::function<void(Graphics*, printing::PageLayout&)>& print) {
  if (!confirmed(question)) return;
  // Nothing to print is told by a beep: a print dialog would end in a blank sheet.
  if (!anyTitledSong()) {
    services().beep();
    return;
  }
  auto page = services().printerDialog();
  {
    // The guard's scope ends before endPrint, so `sid` is already back when the job is closed.
    const SidGuard guard;
    printing::PageLayout layout;
    forEachTitledSong(page.get(), [&](int, const std::string&) { print(page.get(), layout); });
  }
  endPrint(page);
}

void printmidisong() { printfromdialog(printmidi); }

void printmidiall() { printeverysong("Print midi data for all songs?", printmidi); }

void printpeoplesong() {
  printing::PageLayout layout;
  auto page = services().printerDialog();
  printnames("People List", page.get(), layout);
  endPrint(page);
}

void printpeopleall() {
  printeverysong("Print the names in all songs?",
                 [](Graphics* g, printing::PageLayout& layout) { printnames("People List", g, layout); });
}

void printlyricssong(int song) {
  printfromdialog([song](Graphics* g, printing::PageLayout& layout) {
    // The title is looked up once the dialog has given a page, not when the button is pressed.
    printlyrics(kv::kvwindow().realTitle(song), g, song, layout);
  });
}

void printlyricsall(const std::function<void()>& beforePrinting) {
  if (!confirmed("Print the lyrics of all songs?")) return;
  // Runs ahead of the lyrics check, so that lyrics it stores still count as something to print.
  if (beforePrinting) beforePrinting();
  if (!anySongLyrics()) {
    services().beep();
    return;
  }
  printfromdialog(printallsongs);
}

// A cancelled dialog hands the page routine no page, so that it says it found no printer.
void printplayers(int from, int to) {
  printing::PageLayout layout;
  auto page = services().printerDialog();
  printplayerbase(from, to, page.get(), layout);
  endPrint(page);
}

}  // namespace kv
