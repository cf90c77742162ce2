#pragma once
// What every printed page shares: the layout state of a print job that its page routines set and move
// while they draw, the studio's page heading and the page footer. Pages arrive from the print dialog through the
// services; a routine given no page (nullptr) draws nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/services.h"

namespace kv::printing {

// Where a print job's page routines stand while they draw. One is made for every print job and handed to
// each document the job prints, so what one job leaves set never moves the pages of the next. A heading drawn
// with a logo position other than "left", "right" or none keeps the `lleft` that the document before it left.
struct PageLayout {
  int lleft = 0;  // x of the left end of the heading's texts
  int ttop = 0;   // y of the baseline of the next text

  // The logo's x for the logo position `logop`, and the left margin of the first lines: "left" puts the
  // logo at x 20 and the lines at `leftMargin`, "right" the logo at x 420, the empty text no logo; both of
  // the latter put the lines at `plainMargin`. Any other text draws the logo at x 0 and leaves `lleft` alone.
  int placeLogo(int leftMargin, int plainMargin);
  // Where the heading's texts end: short of a logo drawn at logoX on their right, else at the right margin.
  int headingRight(int logoX) const;
};

// The currency prefix, and the total of the last invoice or receipt printed as a plain number, exact to
// the cent ("141", "11.87").
inline std::string pcs, printinvoicetotal;
// The tax amount of the last invoice or receipt printed with tax. It has a value of its own so that the
// tax rate `at`, which the prefs file stores, always stays a rate.
inline double taxamount = 0;

// The logo picture the customise window holds, or nullptr when none is loaded.
const Picture* logo();

// The size the logo is drawn at, on the pages and in the customise window: exactly 150 by 100 when it is
// larger either way, else its own.
Size logoSize(const Picture& picture);
// Draws the picture (the logo) at `logoSize` with its top left at (x, 20) when there is one and `path` and
// `logop` are set.
void drawLogo(Graphics& g, int x, const Picture* picture = logo());
// The y of the foot of the logo as `drawLogo` draws it, or 0 when it draws none.
int logoFoot(const Picture* picture = logo());

// No text of any page runs past this x, and nothing below the rule of `printfooter` but its own line.
inline constexpr int kRightMargin = Graphics::kWidth - 10;
inline constexpr int kFooterRule = 770;

// The studio's address, its phone numbers and its e-mail and web site, a line each, as the headings print
// them under the studio's name when the settings ask for them.
std::array<std::string, 3> studioAddressLines();

// The text in the page's current font cut to at most width points, ending in "..." where it was cut.
std::string cutToWidth(Graphics& g, const std::string& text, double width);
// Draws the text at (x, y), cut where it would pass right.
void drawCut(Graphics& g, const std::string& text, int x, int y, int right = kRightMargin);
// Draws a title at (x, y) in the current style; one too wide to end by right is set smaller, point by point
// down to 12, and only then cut. The page's text size is left as it was.
void drawTitle(Graphics& g, const std::string& text, int x, int y, int right = kRightMargin);
// The printed lines of a text in the current font within width: each line break of the text starts a
// line, a line too wide goes on at the next word, and a word wider than the whole width breaks at the edge.
std::vector<std::string> wrapLines(Graphics& g, const std::string& text, int width);
// As wrapLines, for a table whose rows may take only so much more room on the page: each line after the first
// takes step points of room, and when room runs out the last line is cut.
std::vector<std::string> wrapLines(Graphics& g, const std::string& text, int width, int& room, int step);
// Draws the lines one below the other, step points apart, the first at (x, y); y is left on the last line.
void drawLines(Graphics& g, const std::vector<std::string>& lines, int x, int& y, int step);

}  // namespace kv::printing

namespace kv {

// The studio's heading: the logo, the studio's name and the page's title, optionally the studio's
// address, a rule, and the project line with a second rule. Leaves the layout's `lleft` at 50 and its
// `ttop` below the heading.
void printheading(const std::string& title, Graphics* g, printing::PageLayout& layout);
// A rule and the program's credit line at the foot of the page; leaves the text size at 8.
void printfooter(Graphics* g);

}  // namespace kv
