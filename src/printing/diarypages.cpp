#include "printing/diarypages.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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
  printheading(title, g, layout);
  const std::vector<LaidLine> lines = g->layOut({StyledRun{text, Font{"System", 12}, kBlack}}, kRightMargin - 50);
  std::size_t next = 0;
  while (next < lines.size()) {
    const int top = std::max(140, layout.ttop + 10);
    // The lines that fit, at least one; a day's lines end with an empty one, and the page ends after the last
    // whole day that fits so that no day is split from its entries. A text without empty lines breaks anywhere.
    std::size_t end = next;
    for (double used = 0; end < lines.size() && (end == next || used + lines[end].height <= kBodyEnd - top); ++end)
      used += lines[end].height;
    if (end < lines.size())
      for (std::size_t k = end; k > next + 1; --k)
        if (lines[k - 1].pieces.empty()) {
          end = k;
          break;
        }
    StyledTextPrinter(
        *g, {lines.begin() + static_cast<std::ptrdiff_t>(next), lines.begin() + static_cast<std::ptrdiff_t>(end)})
        .drawBlock(50, top, kBodyEnd - top);
    next = end;
    // A page starts with text, not with the empty lines between days.
    while (next < lines.size() && lines[next].pieces.empty()) ++next;
    if (next == lines.size()) break;
    printfooter(g);
    g->nextPage();
    printheading(title, g, layout);
  }
  printfooter(g);
}

}  // namespace kv
