/*
 * Prints the pages that take their content from a song slot or from the player base, moving down
 * the sheet by advancing layout.ttop from where the heading leaves it. The lyrics routine is
 * handed its slot, whereas the people and MIDI routines read the current song from Module1::sid,
 * which must therefore be set before they are called. The batches at the end get this from the
 * song walk, which sets sid and turns the page between songs, so a one-song routine never ends its
 * last page itself.
 */
#include "printing/songpages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/module1.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "printing/pagelayout.h"
#include "printing/songwalk.h"
#include "session/kvwindow.h"
#include "songs/midiwindow.h"

namespace kv {

using printing::drawCut;
using printing::kFooterRule;
using printing::kRightMargin;
using printing::PageLayout;
using printing::wrapLines;

namespace {

void rule(Graphics& g, int y) { g.drawLine(10, y, 576, y); }

// The lyrics are laid out in the lyrics field's own font, whatever size the window shows them in.
StyledText lyricsText(const std::string& text) { return {StyledRun{text, Font{"System", 12}, kBlack}}; }

}  // namespace

void printlyrics(const std::string& title, Graphics* g, int song, PageLayout& layout) {
  if (!g) {
    services().message("Sorry, can't find the printer");
    return;
  }
  // A slot outside the range draws nothing, not even a heading, and keeps the index into
  // Module1::lyrics valid.
  if (song < 0 || song >= Module1::kSongs) return;
  printheading("Lyrics", g, layout);
  rule(*g, layout.ttop);
  layout.ttop += 30;
  g->textSize = 18;
  drawCut(*g, title, 20, layout.ttop);
  layout.ttop += 30;

  StyledTextPrinter printer = g->styledTextPrinter(lyricsText(Module1::lyrics[static_cast<std::size_t>(song)]), 500);
  while (!printer.atEnd()) {
    printer.drawBlock(40, layout.ttop - 20, 547);
    // Asked again before the page is turned: lyrics that end exactly with this block would
    // otherwise bring out a further page with a heading and no text. The last page gets its footer
    // after the loop.
    if (printer.atEnd()) break;
    printfooter(g);
    g->nextPage();
    printheading("Lyrics", g, layout);
    layout.ttop += 30;
    drawCut(*g, title, 20, layout.ttop);
    layout.ttop += 30;
  }
  printfooter(g);
}

void printallsongs(Graphics* g, PageLayout& layout) {
  if (!g) {
    services().beep();
    services().message("Can't find the printer...");
    return;
  }
  // The lyrics take their song as it is handed to them: the walk leaves the current song as it was.
  const SidGuard guard;
  // Lyrics decide here, not the title, so an untitled song with lyrics is printed too, under an
  // empty title.
  forEachSong(
      g, [](int slot, const std::string&) { return !Module1::lyrics[static_cast<std::size_t>(slot)].empty(); },
      [g, &layout](int slot, const std::string& title) { printlyrics(title, g, slot, layout); });
}

void printnames(const std::string& title, Graphics* g, PageLayout& layout) {
  if (!g) {
    services().message("Sorry, can't find the printer!");
    return;
  }
  const auto s = static_cast<std::size_t>(Module1::sid);
  printheading(title, g, layout);
  layout.ttop += 15;
  drawCut(*g, "People on song:    " + kv::kvwindow().realTitle(Module1::sid), 50, layout.ttop);
  g->textSize = 12;
  layout.ttop += 30;
  const char* heads[] = {"Name:", "Instrument:", "Hours:", "date:"};
  for (int c = 0; c < 4; ++c) g->drawString(heads[c], 50 + 120 * c, layout.ttop);
  layout.ttop += 20;
  // Columns start 120 apart and each value is cut 5 short of the next start: the name runs from 50
  // to 165, the instrument from 170.
  for (std::size_t r = 0; r < 20; ++r) {
    // Each value keeps to its column.
    drawCut(*g, Module1::playerdata[r][s], 50, layout.ttop, 165);
    drawCut(*g, Module1::instdata[r][s], 170, layout.ttop, 285);
    drawCut(*g, Module1::hourdata[r][s], 290, layout.ttop, 405);
    drawCut(*g, Module1::datedata[r][s], 410, layout.ttop);
    layout.ttop += 20;
  }
  layout.ttop += 10;
  rule(*g, layout.ttop);
  layout.ttop += 20;
  drawCut(*g, "   Produced by: " + Module1::workers[0][s], 50, layout.ttop);
  layout.ttop += 20;
  drawCut(*g, " Engineered by: " + Module1::workers[1][s], 50, layout.ttop);
  layout.ttop += 20;
  drawCut(*g, "    Assisted by: " + Module1::workers[2][s], 50, layout.ttop);
  printfooter(g);
}

void printplayerbase(int from, int to, Graphics* g, PageLayout& layout) {
  if (!g) {
    services().message("Sorry, can't find the printer");
    return;
  }
  printheading("PlayerBase all", g, layout);
  layout.ttop += 15;
  int count = 0;  // records on the page
  // The size becomes an int before 1 is taken off, so an empty base gives -1 and the loop does not
  // run, leaving just heading and footer. A `to` past the end stops at the last record.
  const int last = std::min(to, static_cast<int>(Module1::peoplebase.size()) - 1);
  for (int r = std::max(from, 0); r <= last; ++r) {
    const auto& entry = Module1::peoplebase[static_cast<std::size_t>(r)];
    // The address keeps its own lines, each wrapped within its column.
    g->textSize = 10;
    // Wrapped after the size is set to 10, the size these lines are drawn in, because the wrapping
    // depends on the text's width.
    const std::vector<std::string> address = wrapLines(*g, entry[1], kRightMargin - 450);
    // Up to five address lines fit the usual 75 (12 * 5 + 15); a sixth makes the record 87 tall
    // and pushes the next one down.
    const int tall = std::max(75, 12 * static_cast<int>(address.size()) + 15);
    // Breaks before the ninth record, or sooner when tall addresses would bring this one too near
    // the footer. The count > 0 test keeps a record too tall for any page from leaving a page with
    // only a heading before it.
    if (count == 8 || (count > 0 && layout.ttop + tall - 15 > kFooterRule - 10)) {
      printfooter(g);
      g->nextPage();
      printheading("PlayerBase all", g, layout);
      // Further pages start below their own heading, as the first does.
      layout.ttop += 15;
      count = 0;
    }
    g->textSize = 14;
    drawCut(*g, entry[0], 30, layout.ttop, 195);
    g->textSize = 10;
    for (std::size_t k = 0; k < address.size(); ++k)
      g->drawString(address[k], 450, layout.ttop + 12 * static_cast<int>(k));
    drawCut(*g, entry[3], 200, layout.ttop, 445);
    drawCut(*g, entry[2], 80, layout.ttop + 15, 195);
    drawCut(*g, entry[4], 200, layout.ttop + 15, 445);
    layout.ttop += tall;
    ++count;
  }
  printfooter(g);
}

void printmidi(Graphics* g, PageLayout& layout) {
  if (!g) {
    services().message("Sorry, can't find the printer");
    return;
  }
  const auto s = static_cast<std::size_t>(Module1::sid);
  printheading("Midi settings", g, layout);
  rule(*g, layout.ttop);
  layout.ttop += 30;
  g->textSize = 18;
  drawCut(*g, "Song title: " + kv::kvwindow().realTitle(Module1::sid), 20, layout.ttop);
  layout.ttop += 30;
  g->textSize = 10;
  // Only the column headings come from the window's list; the cells are read from
  // Module1::mididata for the current song.
  const ListBox& grid = kv::Midiwindow().Box();
  // Columns stand 45 apart and are cut at 43, leaving a gap of 2. The twelfth starts at 515 and
  // ends by 558, inside the line that runs to 576.
  for (int c = 0; c < 12; ++c) drawCut(*g, Left(grid.heading(c), 7), 20 + 45 * c, layout.ttop, 20 + 45 * c + 43);
  layout.ttop += 5;
  g->drawLine(20, layout.ttop, 576, layout.ttop);
  layout.ttop += 20;
  for (std::size_t r = 0; r < 20; ++r) {
    for (std::size_t c = 0; c < 12; ++c)
      drawCut(*g, Left(Module1::mididata[r][c][s], 7), 20 + 45 * static_cast<int>(c), layout.ttop,
              20 + 45 * static_cast<int>(c) + 43);
    layout.ttop += 20;
  }
  printfooter(g);
}

void midibatch(Graphics& g, PageLayout& layout) {
  forEachTitledSong(&g, [&](int, const std::string&) { printmidi(&g, layout); });
  // The walk stops with sid on the last titled song, say slot 4, and this moves it on to the last
  // slot, also when no song has a title. An exception from a page skips this line, and the job's
  // guard then restores sid.
  Module1::sid = Module1::kSongs - 1;
}

void peoplebatch(Graphics& g, PageLayout& layout) {
  forEachTitledSong(&g, [&](int, const std::string&) { printnames("People List", &g, layout); });
  Module1::sid = Module1::kSongs - 1;
}

}  // namespace kv
