// Every printed document with the longest values the program holds, drawn on PDF pages and read back as
// text boxes: nothing may stand outside the printable area, and no two texts may be drawn over each other.
#include <QColor>
#include <QImage>
#include <array>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/module1.h"
#include "app_fixture.h"
#include "fixture_support.h"
#include "pdf_support.h"
#include "platform/qt/qtpage.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/diarypages.h"
#include "printing/invoice.h"
#include "printing/sessionsheets.h"
#include "printing/songpages.h"
#include "printing/textpages.h"
#include "printing/tracksheet.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace {

namespace fs = std::filesystem;
namespace Module1 = kv::Module1;

// A name of words, as long as a field holds (255 bytes).
std::string longName(const std::string& tag) {
  // Whole eight-byte steps overshoot the limit by up to seven bytes, so the cut below brings the
  // text to exactly 255. "Song1" grows from 5 bytes to 253 after 31 steps and to 261 after 32, and
  // ends in " W". The tag stays in front, and the spaces leave places where a line can wrap.
  std::string s = tag;
  while (s.size() < 255) s += " Wexford";
  return s.substr(0, 255);
}

class PagesPdf : public testing::Test {
 protected:
  void SetUp() override {
    kvtest::startProgram({.session = true});
    fillLongValues();
  }
  // The logo is dropped while the program still stands, before the app is reset. The scratch
  // directory is a member, so each test has its own, made before SetUp runs and deleted here with
  // the PDF inside it.
  void TearDown() override {
    kv::cuswindow().logo.reset();
    kv::app().reset();
    fs::remove_all(dir);
  }

  void fillLongValues() {
    auto& p = kv::prefswindow();
    p.mystudioname().setText("The Long Thirty Character Name");
    for (kv::EditField* f : {&p.mystreet(), &p.mycity(), &p.mycounty(), &p.mycode(), &p.mycountry(), &p.myphone(),
                             &p.mymobile(), &p.myemail(), &p.mywebsite(), &p.myname(), &p.addtext()})
      f->setText(longName("Studio"));
    p.abnfield().setText("53 004 085 616");
    p.addtaxfield().setText("17.5");
    Module1::pits = Module1::piin = Module1::addtax = Module1::cut = "yes";
    Module1::tc = "24";

    auto& w = kv::kvwindow();
    w.projectname().setText(longName("Project"));
    w.companyname().setText(longName("Company"));
    w.clientname().setText(longName("Client"));
    for (kv::EditField* f :
         {&w.clientstreet(), &w.clientcity(), &w.clientcounty(), &w.clientcode(), &w.clientcountry()})
      f->setText(longName("Client"));
    // Three rows of 10.00 to 12.30 make 2.30 each, which agrees with the 7.30 hours set below. The
    // stock agrees in the same way: 4 at 2.50 is 10.00. These totals are put in as text, so a
    // changed row needs its total changed by hand.
    for (int r = 0; r < 3; ++r) {
      w.date1(r).setText("01/12/26");
      w.starttime1(r).setText("10.00");
      w.stoptime1(r).setText("12.30");
      w.total1(r).setText("02.30");
      // Notes of 80 characters.
      Module1::inf[static_cast<std::size_t>(r)] =
          "Tracking drums and bass for the second album, then vocals until late in the day";
    }
    w.stockCost(3).setText("002.50");
    w.stockCount(3).setText("4");
    w.showtotalhours().setText("7.30");
    w.hourlyrate().setText("015.00");
    w.showstudiotime().setText("0100.00");
    w.showtotalstock().setText("0010.00");

    // The song is the last index of these tables, so each pass fills one song's slice through
    // every row and column.
    for (int s = 0; s < Module1::kSongs; ++s) {
      const auto song = static_cast<std::size_t>(s);
      w.songtitle(s).setText(longName("Song" + std::to_string(s + 1)));
      w.songlen(s).setText("03.45");
      for (std::size_t c = 0; c < 10; ++c) {
        Module1::sqc[c][song] = longName("00.00");
        Module1::sqt[c][song] = longName("Cue");
        for (std::size_t j = 0; j < 12; ++j) Module1::fxdata[c][j][song] = longName("Fx");
      }
      for (std::size_t k = 0; k < 32; ++k) Module1::td[k][song] = longName("Track");
      for (std::size_t r = 0; r < 20; ++r) {
        Module1::playerdata[r][song] = longName("Player");
        Module1::instdata[r][song] = longName("Instrument");
        Module1::hourdata[r][song] = longName("12");
        Module1::datedata[r][song] = longName("01/12/26");
        for (std::size_t c = 0; c < 12; ++c) Module1::mididata[r][c][song] = "Wexford";
      }
      for (std::size_t role = 0; role < 3; ++role) Module1::workers[role][song] = longName("Worker");
      // The two bytes between the halves are the UTF-8 form of the plus-minus sign, which makes
      // the comment 255 + 2 + 255 = 512 bytes.
      Module1::ct[song] = longName("Comment") + "\xC2\xB1" + longName("Second");
      // Carriage returns separate three lines. The middle one is 255 letters without a space, so a
      // layout that wraps only between words finds no place to break it.
      Module1::lyrics[song] = longName("Lyrics") + "\r" + std::string(255, 'L') + "\r" + longName("More");
    }
    Module1::peoplebase.assign(3, {});
    for (auto& entry : Module1::peoplebase) {
      entry = {longName("Name"), "12 Long Road\rWidcombe\rBath\rBA2 4AA\r" + longName("Somerset"), longName("Guitar"),
               longName("01225"), longName("player@example")};
    }
    // With three entries in the table, 2 is the index of the last one, the same upper bound the
    // test passes to printplayerbase.
    Module1::records = 2;

    auto& c = kv::cuswindow();
    for (kv::EditField* f : {&c.songtitlefield(), &c.tempoField(), &c.keyfield(), &c.meterfield(), &c.smptefield(),
                             &c.srfield(), &c.tlfield(), &c.prodfield(), &c.engfield(), &c.assistfield()})
      f->setText(longName("Value"));
    for (kv::CheckBox* b : {&c.pssbutt(), &c.psrbutt(), &c.ptlbutt(), &c.pnbutt()}) b->setValue(true);
    c.pqbutt().setValue(true);

    // The picture is made in memory, so the logo needs no image file on disk.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    c.logo = std::make_shared<kv::qt::QtPicture>(image);
    Module1::path = "/pictures/logo.png";
  }

  fs::path dir = kv::testing::makeScratchDir("pagespdf");
};

TEST_F(PagesPdf, EveryDocumentKeepsItsTextsInsideThePageAndApart) {
  std::array<std::string, 16> dayLines;
  dayLines.fill(longName("Session"));
  using Layout = kv::printing::PageLayout;
  // One signature lets a single loop print everything. Printers that need more arguments are
  // wrapped in lambdas, and the note and help printers take no layout, so theirs is ignored. The
  // diary lambda holds dayLines by reference, which must therefore outlive the list.
  const std::vector<std::function<void(kv::Graphics*, Layout&)>> documents = {
      kv::printoutinvoice,  // with its counterfoil
      kv::printreceipt,
      kv::printsonglist,
      kv::printtimesheet,
      kv::printcuesheet,
      kv::printblanksheet,
      [](kv::Graphics* g, Layout& layout) { kv::printlyrics(longName("Title"), g, 0, layout); },
      [](kv::Graphics* g, Layout& layout) { kv::printnames("People List", g, layout); },
      [](kv::Graphics* g, Layout& layout) { kv::printplayerbase(0, 2, g, layout); },
      kv::printmidi,
      kv::printtracksheet,
      [&](kv::Graphics* g, Layout& layout) {
        kv::printday(g, "Diary for Thursday 17th December 2026", dayLines, layout);
      },
      [](kv::Graphics* g, Layout& layout) {
        kv::printmonth(g, "Diary - whole year", longName("Month") + "\r" + longName("Day"), layout);
      },
      // The note pad's and the help viewer's fields: "times" 14 and Geneva 12.
      [](kv::Graphics* g, Layout&) {
        kv::printnote(g, {{longName("Note") + "\r" + std::string(255, 'N'), {"times", 14}}});
      },
      [](kv::Graphics* g, Layout&) {
        kv::printhelptopic(g, longName("Topic"), {{longName("Help") + "\r" + std::string(255, 'H'), {"Geneva", 12}}});
      },
  };

  const fs::path pdf = dir / "pages.pdf";
  {
    // The page lives only in this inner block, so the job is ended and the page object destroyed
    // before the PDF is copied or read back.
    auto page = kv::qt::pdfPage(pdf);
    ASSERT_TRUE(page);
    bool first = true;
    // Every document is printed once for each logo side, since moving the logo can push it or the
    // texts beside it into others.
    for (const char* logo : {"left", "right"}) {
      Module1::logop = logo;
      for (const auto& print : documents) {
        // The new page comes before each document but the first, so the PDF doesn't open with a
        // blank page. Fifteen documents on two sides make 29 of these calls.
        if (!first) page->nextPage();
        first = false;
        Layout layout;  // each document a print job of its own
        print(page.get(), layout);
      }
    }
    std::string why;
    EXPECT_TRUE(page->endJob(why)) << why;
  }
  // The copy is taken before the checks, so the PDF of a failing run can still be looked at after
  // TearDown deletes the original. The directory named must already exist.
  if (const char* keep = std::getenv("KV_SCREENSHOT_DIR"))
    fs::copy_file(pdf, fs::path(keep) / "pages.pdf", fs::copy_options::overwrite_existing);

  const kvtest::PdfWords read = kvtest::pdfWords(pdf);
  // Without this floor, a PDF that read back as empty would pass both checks below, as there would
  // be no box to find fault with.
  ASSERT_GT(read.words.size(), 1000u);
  // The page's printable area: a quarter inch all round. A box's edges come from the font's own ascent and
  // descent, so a hair's breadth is allowed.
  constexpr double kMargin = 18, kHair = 0.5;
  // Findings are gathered as text and compared with nothing at the end, so one run reports every
  // misplaced word instead of stopping at the first.
  std::ostringstream outside, overlapping;
  // PDF units are 72 to the inch, so 18 is the quarter inch. With the allowance, a left edge at
  // 17.6 passes and one at 17.4 is reported.
  for (const auto& w : read.words)
    if (w.xMin < kMargin - kHair || w.yMin < kMargin - kHair || w.xMax > read.width - kMargin + kHair ||
        w.yMax > read.height - kMargin + kHair)
      outside << "page " << w.page << " '" << w.text << "' " << w.xMin << "," << w.yMin << " " << w.xMax << ","
              << w.yMax << "\n";
  // Lines set close together may touch with their ascent and descent; texts drawn over each other overlap
  // by more.
  constexpr double kTouch = 2.5;
  // Each pair is compared once. The inner loop ends at the first word of another page, so it
  // relies on the words of a page standing together in the list.
  for (std::size_t i = 0; i < read.words.size(); ++i)
    for (std::size_t j = i + 1; j < read.words.size() && read.words[j].page == read.words[i].page; ++j) {
      const auto &a = read.words[i], &b = read.words[j];
      // The shared width is the nearer right edge less the farther left edge: boxes from 10 to 50
      // and from 45 to 80 share 5. A gap between them gives a negative number.
      const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
      const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
      // Both directions must exceed their allowance. Lines that share 2 in height pass however
      // much width they share, and neighbours on one line pass while they share no more than 0.5
      // across.
      if (across > kHair && down > kTouch)
        overlapping << "page " << a.page << " '" << a.text << "' (" << a.xMin << "," << a.yMin << ") over '" << b.text
                    << "' (" << b.xMin << "," << b.yMin << ")\n";
    }
  EXPECT_EQ(outside.str(), "");
  EXPECT_EQ(overlapping.str(), "");
}

}  // namespace
