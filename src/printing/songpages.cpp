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

using namespace printing;

namespace {

void rule(Graphics& g) { g.drawLine(10, ttop, 576, ttop); }

// The lyrics are laid out in the lyrics field's own font, whatever size the window shows them in.
StyledText lyricsText(const std::string& text) { return {StyledRun{text, Font{"System", 12}, kBlack}}; }

}  // namespace

void printlyrics(const std::string& title, Graphics* g, int song) {
  indent = 40;
  if (!g) {
    services().message("Sorry, can't find the printer");
    return;
  }
  if (song < 0 || song >= Module1::kSongs) return;
  printheading("Lyrics", g);
  rule(*g);
  ttop += 30;
  g->textSize = 18;
  drawCut(*g, title, 20, ttop);
  ttop += 30;

  StyledTextPrinter printer = g->styledTextPrinter(lyricsText(Module1::lyrics[static_cast<std::size_t>(song)]), 500);
  while (!printer.atEnd()) {
    printer.drawBlock(indent, ttop - 20, 547);
    if (printer.atEnd()) break;
    printfooter(g);
    g->nextPage();
    printheading("Lyrics", g);
    ttop += 30;
    drawCut(*g, title, 20, ttop);
    ttop += 30;
  }
  printfooter(g);
}

void printallsongs(Graphics* g) {
  if (!g) {
    services().beep();
    services().message("Can't find the printer...");
    return;
  }
  forEachSong(
      g, [](int slot, const std::string&) { return !Module1::lyrics[static_cast<std::size_t>(slot)].empty(); },
      [g](int slot, const std::string& title) {
        heading = title;
        printlyrics(heading, g, slot);
      });
}

void printnames(const std::string& title, Graphics* g) {
  gap = 50;
  if (!g) {
    services().message("Sorry, can't find the printer!");
    return;
  }
  const auto s = static_cast<std::size_t>(Module1::sid);
  printheading(title, g);
  ttop += 15;
  drawCut(*g, "People on song:    " + kv::kvwindow().realTitle(Module1::sid), 50, ttop);
  g->textSize = 12;
  ttop += 30;
  const char* heads[] = {"Name:", "Instrument:", "Hours:", "date:"};
  for (int c = 0; c < 4; ++c) g->drawString(heads[c], 50 + 120 * c, ttop);
  ttop += 20;
  for (std::size_t r = 0; r < 20; ++r) {
    // Each value keeps to its column.
    drawCut(*g, Module1::playerdata[r][s], 50, ttop, 165);
    drawCut(*g, Module1::instdata[r][s], 170, ttop, 285);
    drawCut(*g, Module1::hourdata[r][s], 290, ttop, 405);
    drawCut(*g, Module1::datedata[r][s], 410, ttop);
    ttop += 20;
  }
  ttop += 10;
  rule(*g);
  ttop += 20;
  drawCut(*g, "   Produced by: " + Module1::workers[0][s], 50, ttop);
  ttop += 20;
  drawCut(*g, " Engineered by: " + Module1::workers[1][s], 50, ttop);
  ttop += 20;
  drawCut(*g, "    Assisted by: " + Module1::workers[2][s], 50, ttop);
  printfooter(g);
}

void printplayerbase(int from, int to, Graphics* g) {
  if (!g) {
    services().message("Sorry, can't find the printer");
    return;
  }
  printheading("PlayerBase all", g);
  ttop += 15;
  count = 0;
  const int last = std::min(to, static_cast<int>(Module1::peoplebase.size()) - 1);
  for (int r = std::max(from, 0); r <= last; ++r) {
    const auto& entry = Module1::peoplebase[static_cast<std::size_t>(r)];
    // The address keeps its own lines, each wrapped within its column.
    g->textSize = 10;
    const std::vector<std::string> address = wrapLines(*g, entry[1], kRightMargin - 450);
    const int tall = std::max(75, 12 * static_cast<int>(address.size()) + 15);
    if (count == 8 || (count > 0 && ttop + tall - 15 > kFooterRule - 10)) {
      printfooter(g);
      g->nextPage();
      printheading("PlayerBase all", g);
      // Further pages start below their own heading, as the first does.
      ttop += 15;
      count = 0;
    }
    g->textSize = 14;
    drawCut(*g, entry[0], 30, ttop, 195);
    g->textSize = 10;
    for (std::size_t k = 0; k < address.size(); ++k) g->drawString(address[k], 450, ttop + 12 * static_cast<int>(k));
    drawCut(*g, entry[3], 200, ttop, 445);
    drawCut(*g, entry[2], 80, ttop + 15, 195);
    drawCut(*g, entry[4], 200, ttop + 15, 445);
    ttop += tall;
    ++count;
  }
  printfooter(g);
}

void printmidi(Graphics* g) {
  indent = 20;
  if (!g) {
    services().message("Sorry, can't find the printer");
    return;
  }
  const auto s = static_cast<std::size_t>(Module1::sid);
  printheading("Midi settings", g);
  rule(*g);
  ttop += 30;
  g->textSize = 18;
  drawCut(*g, "Song title: " + kv::kvwindow().realTitle(Module1::sid), 20, ttop);
  ttop += 30;
  g->textSize = 10;
  const ListBox& grid = kv::Midiwindow().Box();
  for (int c = 0; c < 12; ++c) drawCut(*g, Left(grid.heading(c), 7), 20 + 45 * c, ttop, 20 + 45 * c + 43);
  ttop += 5;
  g->drawLine(20, ttop, 576, ttop);
  ttop += 20;
  for (std::size_t r = 0; r < 20; ++r) {
    for (std::size_t c = 0; c < 12; ++c)
      drawCut(*g, Left(Module1::mididata[r][c][s], 7), 20 + 45 * static_cast<int>(c), ttop,
              20 + 45 * static_cast<int>(c) + 43);
    ttop += 20;
  }
  printfooter(g);
}

void midibatch(Graphics& g) {
  forEachTitledSong(&g, [&g](int, const std::string&) { printmidi(&g); });
  Module1::sid = Module1::kSongs - 1;
}

void peoplebatch(Graphics& g) {
  forEachTitledSong(&g, [&g](int, const std::string&) { printnames("People List", &g); });
  Module1::sid = Module1::kSongs - 1;
}

}  // namespace kv
