#include "printing/textpages.h"

#include <algorithm>

#include "printing/pagelayout.h"

namespace kv {

namespace {
// The note's blocks run from y 50 down to the footer's rule at 770, and from x 50 to the right margin.
constexpr int kNoteWidth = printing::kRightMargin - 50, kNoteBlock = 720;
// Narrower than the page's usual 540; the topic's name stands above each block.
constexpr int kHelpWidth = 475, kHelpBlock = 648;
}  // namespace

void printnote(Graphics* g, const StyledText& note) {
  if (!g) return;
  StyledTextPrinter printer = g->styledTextPrinter(note, kNoteWidth);
  while (!printer.atEnd()) {
    printer.drawBlock(50, 50, kNoteBlock);
    if (printer.atEnd()) break;
    printfooter(g);
    g->nextPage();
  }
  // Every page has its one footer, an empty note's only page too.
  printfooter(g);
}

void printhelptopic(Graphics* g, const std::string& topic, const StyledText& text) {
  // An empty topic has no page to draw, not even its name.
  if (!g || std::ranges::all_of(text, [](const StyledRun& run) { return run.text.empty(); })) return;
  StyledTextPrinter printer = g->styledTextPrinter(text, kHelpWidth);
  while (!printer.atEnd()) {
    // A topic's name is a line of the topic list, of any length.
    printing::drawCut(*g, topic, 50, 50);
    printer.drawBlock(50, 60, kHelpBlock);
    if (!printer.atEnd()) g->nextPage();
  }
}

}  // namespace kv
