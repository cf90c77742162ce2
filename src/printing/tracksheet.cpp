#include "printing/tracksheet.h"

#include <string>
#include <vector>

#include "app/module1.h"
#include "app/surewindow.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/pagelayout.h"
#include "printing/songwalk.h"
#include "printing/windowprints.h"
#include "session/kvwindow.h"

namespace kv {

using printing::drawCut;
using printing::drawLogo;
using printing::drawTitle;
using printing::kRightMargin;
using printing::PageLayout;
using printing::studioAddressLines;

namespace {

const std::string kDots107(107, '.');

std::string dots(int n) { return std::string(static_cast<std::size_t>(n), '.'); }

// A header value after its caption when it is set and its switch is on, otherwise the dotted placeholder.
std::string valueOr(const char* caption, const EditField& f, const CheckBox& box, int placeholder) {
  if (!f.text().empty() && box.value()) return caption + f.text();
  return caption + dots(placeholder);
}

// The comment keeps its line breaks as Chr(177); each of its lines gets a line of its own.
std::vector<std::string> commentLines(const std::string& comment) {
  std::string s = ReplaceAll(comment, "\xC2\xB1", "\r");
  s = ReplaceAll(s, "\n", "\r");
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = s.find('\r', from);
    lines.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return lines;
}

// The studio's name with its owner and address beside the logo, and the rule under them.
void sheetHeading(Graphics& g, PageLayout& layout, int logoX) {
  auto& p = kv::prefswindow();
  g.textSize = 24;
  g.bold = true;
  g.italic = true;
  const int right = layout.headingRight(logoX);
  drawTitle(g, p.mystudioname().text(), layout.lleft, 40, right);
  g.bold = false;
  g.italic = false;
  g.textSize = 10;

  if (TextEquals(Module1::pits, "yes")) {
    drawCut(g, p.myname().text(), layout.lleft, 60, right);
    int y = 80;
    for (const std::string& line : studioAddressLines()) {
      drawCut(g, line, layout.lleft, y, right);
      y += 20;
    }
  }

  layout.lleft = 20;
  g.drawLine(20, 140, 530, 140);
}

// The project's name and the song's title, each a dotted line to fill in when it is not there.
void projectAndTitle(Graphics& g) {
  auto& c = kv::cuswindow();
  g.drawString("project name: ", 20, 160);
  const std::string& project = kv::kvwindow().projectname().text();
  if (!project.empty()) {
    g.textSize = 16;
    g.bold = true;
    drawCut(g, project, 150, 160);
    g.bold = false;
    g.textSize = 12;
  } else {
    g.drawString(kDots107, 150, 163);
  }
  g.drawLine(20, 170, 530, 170);

  g.drawString("Song title:", 20, 190);
  if (!c.songtitlefield().text().empty() && c.pssbutt().value()) {
    g.textSize = 16;
    drawCut(g, c.songtitlefield().text(), 150, 190);
    g.textSize = 12;
  } else {
    g.drawString(kDots107, 150, 193);
  }
}

// The song's 32 track names, numbered, in two columns of 16.
void trackListing(Graphics& g, std::size_t song) {
  g.underline = true;
  g.drawString("Track Listing.", 20, 210);
  g.underline = false;

  for (int i = 0; i < 16; ++i) {
    const int y = 230 + 15 * i;
    for (int half = 0; half < 2; ++half) {
      const int k = i + 16 * half;
      const int x = half == 0 ? 50 : 300;
      g.textSize = 10;
      g.bold = false;
      g.drawString(std::to_string(k + 1), x, y);
      g.textSize = 14;
      g.bold = true;
      drawCut(g, Module1::td[static_cast<std::size_t>(k)][song], x + 20, y, half == 0 ? 295 : kRightMargin);
    }
  }
}

// The song's facts and crew from the header fields, each value or its dotted placeholder, between two rules.
void songFacts(Graphics& g) {
  auto& c = kv::cuswindow();
  g.textSize = 12;
  g.bold = false;
  g.drawLine(20, 470, 530, 470);
  struct Item {
    int x, y, right;  // each value keeps short of the next one on its line
    const char* caption;
    EditField& field;
    CheckBox& box;
    int dots;
  };
  const std::vector<Item> items = {
      {41, 485, 175, "Tempo: ", c.tempoField(), c.pssbutt(), 20},
      {180, 485, 295, "Key: ", c.keyfield(), c.pssbutt(), 20},
      {300, 485, 415, "Meter: ", c.meterfield(), c.pssbutt(), 20},
      {420, 485, kRightMargin, "Smpte: ", c.smptefield(), c.pssbutt(), 20},
      {10, 500, 259, "Sample Rate: ", c.srfield(), c.psrbutt(), 20},
      {264, 500, kRightMargin, "Tape length: ", c.tlfield(), c.ptlbutt(), 20},
      {31, 515, 278, "Producer: ", c.prodfield(), c.pnbutt(), 44},
      {283, 515, kRightMargin, "Engineer: ", c.engfield(), c.pnbutt(), 56},
      {30, 530, kRightMargin, "Assistant: ", c.assistfield(), c.pnbutt(), 45},
  };
  for (const Item& it : items) {
    // The dotted placeholders are laid out to fit; only a value can be too long.
    if (!it.field.text().empty() && it.box.value())
      drawCut(g, valueOr(it.caption, it.field, it.box, it.dots), it.x, it.y, it.right);
    else
      g.drawString(valueOr(it.caption, it.field, it.box, it.dots), it.x, it.y);
  }
  g.drawLine(20, 535, 530, 535);
}

// The song's cue list beside its effects, ten rows.
void cueAndFxLists(Graphics& g, std::size_t song) {
  g.drawString("Cue list...", 20, 550);
  g.drawString("Fx List...", 160, 550);
  g.textSize = 10;
  for (int k = 0; k < 10; ++k) {
    const auto row = static_cast<std::size_t>(k);
    const int y = 565 + 10 * k;
    drawCut(g, Module1::sqc[row][song], 20, y, 76);
    drawCut(g, Module1::sqt[row][song], 80, y, 156);
    for (int j = 0; j < 12; ++j) {
      const int x = 160 + 33 * j;
      drawCut(g, Left(Module1::fxdata[row][static_cast<std::size_t>(j)][song], 5), x, y, x + 31);
    }
  }
  g.textSize = 12;
}

// The song's comment from y on, each of its lines on a line of its own as long as the page has room.
void comments(Graphics& g, std::size_t song, int y) {
  g.drawString("Comments...", 20, y);
  g.textSize = 10;
  y += 15;
  for (const std::string& line : commentLines(Module1::ct[song])) {
    if (y > 785) break;
    drawCut(g, line, 30, y);
    y += 12;
  }
}

}  // namespace

void printtracksheet(Graphics* g, PageLayout& layout) {
  const int logoX = layout.placeLogo(200, 20);
  layout.ttop = 40;
  if (!g) {
    services().beep();
    services().message(kPrintFailure);
    return;
  }
  const auto song = static_cast<std::size_t>(Module1::sid);
  drawLogo(*g, logoX);
  sheetHeading(*g, layout, logoX);
  projectAndTitle(*g);
  trackListing(*g, song);
  songFacts(*g);
  // The comments move down below the cue and effects lists when those are printed.
  const bool cues = kv::cuswindow().pqbutt().value();
  if (cues) cueAndFxLists(*g, song);
  comments(*g, song, cues ? 680 : 565);
}

bool printsongtracksheet(const std::string& title, bool askPrinter) {
  // Ended past the header's guard: a job that fails is told once the header is the defaults again.
  std::shared_ptr<Graphics> page;
  {
    const HeaderGuard header;
    copySongToHeader(Module1::sid, title, true);
    page = askPrinter ? services().printerDialog() : services().defaultPrinter();
    PageLayout layout;
    if (page) printtracksheet(page.get(), layout);
  }
  // The header is the defaults again before the person is told anything.
  if (!page) {
    services().beep();
    services().message("Sorry, can't find the printer...");
    return false;
  }
  endPrint(page);
  return true;
}

void printcurrenttracksheet() {
  const HeaderGuard header;
  copySongToHeader(Module1::sid, kv::kvwindow().realTitle(Module1::sid), true);
  auto page = services().defaultPrinter();
  PageLayout layout;
  printtracksheet(page.get(), layout);
  endPrint(page);
}

void tracksheetbatch(Graphics& g, PageLayout& layout) {
  const HeaderGuard header;
  forEachTitledSong(&g, [&](int slot, const std::string& title) {
    putHeader(header.saved());
    copySongToHeader(slot, title, true);
    printtracksheet(&g, layout);
  });
}

void printalltracksheets() {
  if (!confirmed("Print track sheets for all songs?")) return;
  if (!anyTitledSong()) {
    services().beep();
    return;
  }
  auto page = services().printerDialog();
  if (!page) {
    services().beep();
    services().message("Sorry, can't find the printer...");
    return;
  }
  {
    const SidGuard guard;
    PageLayout layout;
    tracksheetbatch(*page, layout);
  }
  endPrint(page);
}

}  // namespace kv
