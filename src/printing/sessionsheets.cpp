#include "printing/sessionsheets.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/module1.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "printing/pagelayout.h"
#include "session/kvwindow.h"

namespace kv {

using printing::drawCut;
using printing::drawLines;
using printing::kRightMargin;
using printing::PageLayout;
using printing::wrapLines;

void printsonglist(Graphics* g, PageLayout& layout) {
  constexpr int kLengths = 430;  // the song lengths' column; the total stands a little left of it
  if (!g) {
    services().message("Sorry, can't find the printer!");
    return;
  }
  auto& w = kv::kvwindow();
  printheading("Song List", g, layout);
  g->textSize = 12;
  layout.ttop += 20;
  const auto titles = w.songTitles();
  for (int i = 0; i < Module1::kSongs; ++i) {
    const std::string& title = titles[static_cast<std::size_t>(i)];
    if (!title.empty()) {
      drawCut(*g, std::to_string(i + 1) + ". " + title, 50, layout.ttop, 420);
      g->drawString(w.songlen(i).text(), kLengths, layout.ttop);
    }
    layout.ttop += 20;
  }
  layout.ttop += 20;
  g->drawLine(10, layout.ttop, 576, layout.ttop);
  layout.ttop += 20;
  g->drawString("Total time recorded: ", 280, layout.ttop);
  g->drawString(w.showtotalrecorded().text(), kLengths - 15, layout.ttop);
  layout.ttop += 15;
  g->drawLine(10, layout.ttop, 576, layout.ttop);
  layout.ttop += 25;
  printfooter(g);
}

void printtimesheet(Graphics* g, PageLayout& layout) {
  if (!g) {
    services().message("No times to print!");
    return;
  }
  auto& w = kv::kvwindow();
  printheading("Time Sheet", g, layout);
  layout.ttop = 190;
  layout.lleft = 40;
  g->textSize = 12;
  g->drawString("Date", 40, 190);
  g->drawString("Start", 100, 190);
  g->drawString("Ended", 150, 190);
  g->drawString("Total", 200, 190);
  g->drawString("Comments", 240, 190);
  g->drawLine(10, 195, 576, 195);
  layout.ttop = 215;
  g->textSize = 10;
  // A comment too long for its line goes on below it while the rows take no more room than a full sheet of
  // one-line rows; after that comments are cut.
  int room = 0;
  for (int i = 0; i < Module1::kDateRows; ++i)
    if (w.starttime1(i).text().empty()) room += 20;
  for (int i = 0; i < Module1::kDateRows; ++i) {
    if (w.starttime1(i).text().empty()) continue;
    g->drawString(w.date1(i).text(), 40, layout.ttop);
    g->drawString(w.starttime1(i).text(), 100, layout.ttop);
    g->drawString(w.stoptime1(i).text(), 150, layout.ttop);
    g->drawString(w.total1(i).text(), 200, layout.ttop);
    drawLines(*g, wrapLines(*g, Module1::inf[static_cast<std::size_t>(i)], kRightMargin - 240, room, 12), 240,
              layout.ttop, 12);
    layout.ttop += 20;
  }
  g->textSize = 12;
  g->drawLine(10, layout.ttop - 5, 576, layout.ttop - 5);
  layout.ttop += 20;
  g->drawString("Total ", 150, layout.ttop);
  g->drawString(w.showtotalhours().text(), 200, layout.ttop);
  layout.ttop += 15;
  g->drawLine(10, layout.ttop, 576, layout.ttop);
  layout.ttop += 25;
  printfooter(g);
}

void printcuesheet(Graphics* g, PageLayout& layout) {
  layout.lleft = 20;
  if (!g) return;
  auto& w = kv::kvwindow();
  g->textSize = 16;
  g->drawString("Kestrovane software - by Tavish Vesk", 162, 20);
  g->textSize = 12;
  g->drawString("Song Cues printout", 240, 40);
  g->drawLine(10, 45, 576, 45);
  drawCut(*g, w.projectname().text(), 20, 65);
  layout.ttop = 85;

  // A titled song takes its title line and five cue lines; a song whose block would run past the last cue
  // line's place goes to a new page, whichever slot it stands in. The page label stands between the last
  // cue line and the footer's rule, clear of both.
  constexpr int kBlock = 50, kLastCue = 745, kPageLabel = 762;
  int page = 1;
  const auto titles = w.songTitles();
  for (int i = 0; i < Module1::kSongs; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const std::string& title = titles[s];
    if (!title.empty()) {
      if (layout.ttop + kBlock > kLastCue) {
        g->textSize = 12;
        g->drawString("page " + std::to_string(page), 288, kPageLabel);
        g->nextPage();
        ++page;
        layout.ttop = 20;
      }
      g->textSize = 10;
      drawCut(*g, title, 20, layout.ttop);
      layout.ttop += 10;
      g->textSize = 8;
      for (int c = 0; c < 10; c += 2) {
        // Two cues a line, each its time and then its text 40 further right, the second cue 170 right of the
        // first; each value ends short of the next one.
        for (int k = 0; k < 2; ++k) {
          const int time = 40 + k * 170, text = time + 40;
          const auto cue = static_cast<std::size_t>(c + k);
          drawCut(*g, Module1::sqc[cue][s], time, layout.ttop, text - 4);
          drawCut(*g, Module1::sqt[cue][s], text, layout.ttop, k == 0 ? time + 170 - 4 : kRightMargin);
        }
        layout.ttop += 10;
      }
    }
    layout.ttop += 5;
  }
  if (page > 1) {
    g->textSize = 12;
    g->drawString("page " + std::to_string(page), 288, kPageLabel);
  }
  printfooter(g);
}

namespace {

struct BlankLayout {
  const char* tc;
  int blocks, rows;
};

constexpr std::array<BlankLayout, 4> kBlankLayouts = {{{"32", 3, 4}, {"24", 4, 3}, {"16", 5, 2}, {"8", 8, 1}}};

}  // namespace

void printblanksheet(Graphics* g, PageLayout& layout) {
  if (!g) {
    services().message("Cant find the printer!");
    return;
  }
  printheading("Blank Sheet", g, layout);
  layout.lleft = 50;
  // The heading leaves its size behind (18 after a project line), at which the title line would run off
  // the page; the sheet is written in 10.
  g->textSize = 10;
  const BlankLayout* sheet = nullptr;
  for (const BlankLayout& l : kBlankLayouts)
    if (TextEquals(Module1::tc, l.tc)) sheet = &l;
  if (sheet) {
    // The first title stands 15 below the heading's last rule. The rows keep their 40 points unless that
    // would run into the footer (24 tracks under a heading with a project line), when they close up just
    // enough.
    layout.ttop -= 5;
    const int fixed = sheet->blocks * 35;
    const int rowsInAll = sheet->blocks * sheet->rows;
    const int step = std::min(40, (765 - layout.ttop - fixed) / rowsInAll);
    for (int b = 0; b < sheet->blocks; ++b) {
      int n = 1;  // each block numbers its boxes afresh
      layout.ttop += 20;
      g->drawString(
          "Title________________________________________________________   Reel#_____  Clock#_____  Take#_____", 50,
          layout.ttop);
      layout.ttop += 15;
      for (int r = 0; r < sheet->rows; ++r) {
        for (int k = 0; k < 8; ++k) {
          const int x = 60 + 60 * k;
          g->drawString(std::to_string(n++), x, layout.ttop);
          g->drawRect(x, layout.ttop + 2, 50, 25);
        }
        layout.ttop += step;
      }
      g->drawLine(50, layout.ttop, 530, layout.ttop);
    }
  }
  printfooter(g);
}

}  // namespace kv
