#pragma once
// What every printed page shares: the print layout state that a page routine sets and moves while it
// draws, the studio's page heading and the page footer. Pages arrive from the print dialog through the
// services; a routine given no page (nullptr) draws nothing.
#include <string>

#include "platform/graphics.h"
#include "platform/services.h"

namespace kv::printing {

// The print layout state. Plain module data that outlives a print job: nothing resets it between jobs.
inline int lleft = 0;  // x of the left end of the heading's texts
inline int ttop = 0;   // y of the baseline of the next text
inline int rright = 0, gap = 0, indent = 0, tab = 0, count = 0;
inline std::string heading;  // a page title handed from one routine to the pages it draws
// The currency prefix, and the total of the last invoice or receipt printed as a plain number, exact to
// the cent ("141", "11.87").
inline std::string pcs, printinvoicetotal;
// The tax amount of the last invoice or receipt printed with tax. It has a value of its own so that the
// tax rate `at`, which the prefs file stores, always stays a rate.
inline double taxamount = 0;

// The logo picture the customise window holds, or nullptr when none is loaded.
const Picture* logo();

// The logo's x for the logo position `logop`, and the left margin of the first lines: "left" puts the logo
// at x 20 and the lines at `leftMargin`, "right" the logo at x 420, the empty text no logo; both of the
// latter put the lines at `plainMargin`. Any other text draws the logo at x 0 and leaves `lleft` alone.
int placeLogo(int leftMargin, int plainMargin);
// The size the logo is drawn at, on the pages and in the customise window: exactly 150 by 100 when it is
// larger either way, else its own.
Size logoSize(const Picture& picture);
// Draws the picture (the logo) at `logoSize` with its top left at (x, 20) when there is one and `path` and
// `logop` are set.
void drawLogo(Graphics& g, int x, const Picture* picture = logo());

}  // namespace kv::printing

namespace kv {

// The studio's heading: the logo, the studio's name and the page's title, optionally the studio's
// address, a rule, and the project line with a second rule. Leaves `lleft` at 50 and `ttop` below it.
void printheading(const std::string& title, Graphics* g);
// A rule and the program's credit line at the foot of the page; leaves the text size at 8.
void printfooter(Graphics* g);

}  // namespace kv
