#include "printing/diarypages.h"

#include <algorithm>

#include "printing/pagelayout.h"

namespace kv {

using printing::drawCut;
using printing::kRightMargin;
using printing::PageLayout;

namespace {
// Every diary page's body ends above the footer's rule.
constexpr int kBodyEnd = 760;
}  // namespace

void printday(Graphics* g, const std::string& title, const std::array<std::string, 16>& lines, PageLayout& layout) {
  if (!g) return;
  printheading(title, g, layout);
  g->textSize = 14;
  // Below whatever the heading took, however tall the studio's address made it.
  int y = std::max(150, layout.ttop + 20);
  for (const std::string& line : lines) {
    if (y > kBodyEnd) {
      printfooter(g);
      g->nextPage();
      printheading(title, g, layout);
      g->textSize = 14;
      y = std::max(150, layout.ttop + 20);
    }
    if (!line.empty()) drawCut(*g, line, 50, y);
    y += 20;
  }
  printfooter(g);
}

void printmonth(Graphics* g, const std::string& title, const std::string& text, PageLayout& layout) {
  if (!g) return;
  layout.heading = title;
  printheading(layout.heading, g, layout);
  StyledTextPrinter printer = g->styledTextPrinter({StyledRun{text, Font{"System", 12}, kBlack}}, kRightMargin - 50);
  while (!printer.atEnd()) {
    const int top = std::max(140, layout.ttop + 10);
    printer.drawBlock(50, top, kBodyEnd - top);
    if (printer.atEnd()) break;
    printfooter(g);
    g->nextPage();
    printheading(layout.heading, g, layout);
  }
  printfooter(g);
}

void printday(Graphics* g, const std::string& title, const std::array<std::string, 16>& lines) {
  PageLayout layout;
  printday(g, title, lines, layout);
}

void printmonth(Graphics* g, const std::string& title, const std::string& text) {
  PageLayout layout;
  printmonth(g, title, text, layout);
}

}  // namespace kv
