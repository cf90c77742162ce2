/*
 * Draws the heading and footer that printed pages share and fits text into the width they leave. A
 * heading first calls placeLogo, which sets lleft from the logo position; headingRight then reads
 * lleft to find where the texts must end, and drawTitle and drawCut shorten them to that.
 * Measuring uses the font currently set on the Graphics object, so the font has to be chosen
 * before the text functions are called.
 */
#include "printing/pagelayout.h"

#include <algorithm>

#include "app/module1.h"
#include "platform/strings.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "session/kvwindow.h"

namespace kv::printing {

const Picture* logo() { return kv::cuswindow().logo.get(); }

int PageLayout::placeLogo(int leftMargin, int plainMargin) {
  const std::string& at = Module1::logop;
  if (TextEquals(at, "left")) {
    lleft = leftMargin;
    return 20;
  }
  if (TextEquals(at, "right")) {
    lleft = plainMargin;
    return 420;
  }
  if (at.empty()) lleft = plainMargin;
  return 0;
}

Size logoSize(const Picture& picture) {
  if (picture.width() > 150 || picture.height() > 100) return {150, 100};
  return {picture.width(), picture.height()};
}

void drawLogo(Graphics& g, int x, const Picture* picture) {
  if (!picture || Module1::path.empty() || Module1::logop.empty()) return;
  const Size size = logoSize(*picture);
  g.drawPicture(*picture, x, 20, size.width, size.height);
}

// Tests the same three conditions as drawLogo and has to stay in step with it, or headings would
// leave room for a logo that is not drawn. A picture 60 high gives 20 + 60 = 80.
int logoFoot(const Picture* picture) {
  if (!picture || Module1::path.empty() || Module1::logop.empty()) return 0;
  return 20 + logoSize(*picture).height;
}

// With the logo at x 420 and lleft 50 the texts end at 410; with it at x 20 and lleft 200 they run
// to the right margin. It reads lleft, so placeLogo has to come first.
int PageLayout::headingRight(int logoX) const { return logoFoot() > 0 && logoX > lleft ? logoX - 10 : kRightMargin; }

namespace {

// The most characters between `fits` (known to fit) and `over` (known not to) for which `fit` holds,
// found by halving: a text's width grows with its length.
template <typename Fit>
int mostThatFit(int fits, int over, Fit fit) {
  // Here fits keeps a count that passes and over one that does not, so the search is done once
  // they are neighbours. From 0 and 8 it tries 4, then 6 if 4 passed or 2 if not.
  while (over - fits > 1) {
    const int mid = (fits + over) / 2;
    (fit(mid) ? fits : over) = mid;
  }
  return fits;
}

}  // namespace

std::array<std::string, 3> studioAddressLines() {
  auto& p = kv::prefswindow();
  return {p.mystreet().text() + " - " + p.mycity().text() + " - " + p.mycounty().text() + " - " + p.mycode().text() +
              " - " + p.mycountry().text(),
          "Phone: " + p.myphone().text() + " - " + " Mobile: " + p.mymobile().text(),
          "e-mail: " + p.myemail().text() + " - " + " Web site: " + p.mywebsite().text()};
}

std::string cutToWidth(Graphics& g, const std::string& text, double width) {
  if (g.stringWidth(text) <= width) return text;
  // The longest start of the text that fits with the dots after it.
  const int fits =
      mostThatFit(0, Len(text), [&](int n) { return g.stringWidth(RTrim(Left(text, n)) + "...") <= width; });
  // Trimmed just as in the search, so the string returned is the one that was measured; if no
  // character fits, only the dots are left.
  return RTrim(Left(text, fits)) + "...";
}

void drawCut(Graphics& g, const std::string& text, int x, int y, int right) {
  g.drawString(cutToWidth(g, text, right - x), x, y);
}

void drawTitle(Graphics& g, const std::string& text, int x, int y, int right) {
  const int size = g.textSize;
  while (g.textSize > 12 && g.stringWidth(text) > right - x) --g.textSize;
  drawCut(g, text, x, y, right);
  g.textSize = size;
}

std::vector<std::string> wrapLines(Graphics& g, const std::string& text, int width) {
  const Font font{g.textFont, g.textSize, g.bold, g.italic, g.underline};
  std::vector<std::string> lines;
  for (const LaidLine& laid : g.layOut({StyledRun{text, font, g.foreColor}}, width)) {
    // The layout has already broken a word wider than the whole width where it meets the edge.
    std::string line;
    for (const LaidLine::Piece& piece : laid.pieces) line += piece.text;
    lines.push_back(line);
  }
  return lines;
}

void drawLines(Graphics& g, const std::vector<std::string>& lines, int x, int& y, int step) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) y += step;
    g.drawString(lines[k], x, y);
  }
}

std::vector<std::string> wrapLines(Graphics& g, const std::string& text, int width, int& room, int step) {
  std::vector<std::string> lines = wrapLines(g, text, width);
  // The first line is free and a negative room counts as 0. With room 30 and step 12, 1 + 30 / 12
  // keeps 3 lines; of 5 wrapped lines the last two are joined to the third, which is cut to the
  // width, and room drops by 24 to 6.
  const std::size_t keep = std::min(lines.size(), static_cast<std::size_t>(1 + std::max(room, 0) / step));
  if (keep == 0) return lines;
  room -= static_cast<int>(keep - 1) * step;
  if (keep < lines.size()) {
    std::string rest = lines[keep - 1];
    for (std::size_t k = keep; k < lines.size(); ++k) rest += " " + lines[k];
    lines.resize(keep);
    lines.back() = cutToWidth(g, rest, width);
  }
  return lines;
}

}  // namespace kv::printing

namespace kv {

using printing::drawCut;
using printing::drawLogo;
using printing::drawTitle;
using printing::kFooterRule;
using printing::PageLayout;

void printheading(const std::string& title, Graphics* g, PageLayout& layout) {
  const int logoX = layout.placeLogo(200, 50);
  layout.ttop = 40;
  if (!g) return;
  drawLogo(*g, logoX);

  auto& p = kv::prefswindow();
  g->textSize = 24;
  g->bold = true;
  g->italic = true;
  const int right = layout.headingRight(logoX);
  drawTitle(*g, p.mystudioname().text() + " - " + title, layout.lleft, layout.ttop, right);
  g->bold = false;
  g->italic = false;
  g->textSize = 10;
  layout.ttop += 20;

  if (TextEquals(Module1::pits, "yes")) {
    for (const std::string& line : printing::studioAddressLines()) {
      drawCut(*g, line, layout.lleft, layout.ttop, right);
      layout.ttop += 20;
    }
  } else {
    // Puts the first rule at 60 + 80 = 140, against 60 + 3 * 20 = 120 with the address; neither is
    // above the lowest logo foot, 20 + 100 = 120.
    layout.ttop += 80;
  }

  layout.lleft = 50;
  g->drawLine(50, layout.ttop, 500, layout.ttop);
  layout.ttop += 20;

  auto& w = kv::kvwindow();
  // The text size is left at 18 with a project name and at 10 without, so callers set their own
  // before drawing more.
  if (!w.projectname().text().empty()) {
    g->textSize = 18;
    drawCut(*g, w.project().caption() + ": " + w.projectname().text(), 50, layout.ttop);
    layout.ttop += 10;
    g->drawLine(50, layout.ttop, 500, layout.ttop);
  }
}

void printfooter(Graphics* g) {
  if (!g) return;
  g->drawLine(10, kFooterRule, 576, kFooterRule);
  g->textSize = 8;
  g->drawString("Kestrovane software - by Tavish Vesk", 10, 780);
}

}  // namespace kv
