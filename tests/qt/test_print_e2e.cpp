// The print selector's All, printed to a PDF file and read back with poppler: every document in its order,
// and no empty sheet anywhere in the job. The pages and copies chosen in the print dialog, to a file and to a
// printer: only the pages chosen, as many times as asked, collated or each page's copies together.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_support.h"
#include "full_session.h"
#include "pdf_support.h"
#include "platform/qt/qtpage.h"
#include "platform/qt/qtservices.h"
#include "printing/printselect.h"
#include "printing/windowprints.h"
#include "qt_fixture.h"

namespace {

namespace fs = std::filesystem;

// The text of each page of a PDF file, in order.
std::vector<std::string> pdfPages(const fs::path& pdf) {
  std::vector<std::string> pages;
  std::stringstream in(kvtest::pdfText(pdf));
  std::string page;
  // pdftotext ends the last page with a form feed too.
  while (std::getline(in, page, '\f')) pages.push_back(page);
  return pages;
}

// What a person chooses in the print dialog: pages `from` to `to` (all when 0), `copies`, the last page first;
// and the sheets that come out, by number.
struct Choice {
  int from, to, copies;
  bool collate, reverse;
  std::string sheets;
};

// Answers the next print dialog as a person does: the PDF printer, the file's name, the pages and copies.
void answerPrintDialog(const fs::path& file, const Choice& choice) {
  QTimer::singleShot(0, [file, choice] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return answerPrintDialog(file, choice);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_TRUE(printers);
    const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
    ASSERT_GE(pdf, 0);
    printers->setCurrentIndex(pdf);
    dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(QString::fromStdString(file.string()));
    if (choice.from > 0) {
      auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
      EXPECT_TRUE(range->isEnabled()) << "the dialog offers a page range";
      range->click();
      dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(choice.to);
      dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(choice.from);
    }
    dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(choice.copies);
    dialog->findChild<QCheckBox*>(QStringLiteral("collate"))->setChecked(choice.collate);
    dialog->findChild<QCheckBox*>(QStringLiteral("reverse"))->setChecked(choice.reverse);
    dialog->accept();
  });
}

// A document of four pages, each saying which it is.
void fourSheets(kv::Graphics* g, kv::printing::PageLayout&) {
  for (int sheet = 1; sheet <= 4; ++sheet) {
    if (sheet > 1) g->nextPage();
    g->drawString("Sheet " + std::to_string(sheet), 100, 100);
  }
}

// Which sheet each page of the file says it is, in order ("?" for a page that says none or two).
std::string sheetsOf(const fs::path& pdf) {
  std::string sheets;
  for (const std::string& page : pdfPages(pdf)) {
    const std::size_t at = page.find("Sheet ");
    const bool one = at != std::string::npos && page.find("Sheet ", at + 1) == std::string::npos;
    sheets += one ? page.substr(at + 6, 1) : "?";
  }
  return sheets;
}

// The print dialog on screen, printing to a file: what is chosen there reaches the file. A printer gets what
// the dialog leaves on it the same way (here Qt's own printing to a file stands for the spooler), and is left
// to make no copies and no reversal of its own.
TEST(PrintChoices, ThePagesAndCopiesChosenReachTheFileAndThePrinter) {
  const fs::path dir = kv::testing::makeScratchDir("choices");
  struct Route {
    const char* what;
    std::function<void(const fs::path&, const Choice&)> print;
  };
  const std::vector<Route> routes = {
      {"the print dialog's PDF file",
       [](const fs::path& pdf, const Choice& c) {
         answerPrintDialog(pdf, c);
         kv::printfromdialog(fourSheets);
       }},
      {"a printer",
       [](const fs::path& pdf, const Choice& c) {
         auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
         printer->setOutputFormat(QPrinter::PdfFormat);
         printer->setOutputFileName(QString::fromStdString(pdf.string()));
         if (c.from > 0) {
           printer->setPrintRange(QPrinter::PageRange);
           printer->setFromTo(c.from, c.to);
         }
         printer->setCopyCount(c.copies);
         printer->setCollateCopies(c.collate);
         printer->setPageOrder(c.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
         const kv::qt::PrintChoice choice = kv::qt::takePrintChoice(*printer);
         EXPECT_EQ(printer->copyCount(), 1);
         EXPECT_EQ(printer->pageOrder(), QPrinter::FirstPageFirst);
         std::shared_ptr<kv::Graphics> page = std::make_shared<kv::qt::QtPage>(std::move(printer), choice);
         kv::printing::PageLayout layout;
         fourSheets(page.get(), layout);
         kv::endPrint(page);
       }},
  };
  const std::vector<Choice> choices = {
      {0, 0, 1, true, false, "1234"},   {1, 1, 1, true, false, "1"},        {2, 3, 1, true, false, "23"},
      {3, 9, 1, true, false, "34"},     {0, 0, 2, true, false, "12341234"}, {0, 0, 2, false, false, "11223344"},
      {2, 3, 3, true, false, "232323"}, {2, 3, 3, false, false, "222333"},  {0, 0, 1, true, true, "4321"},
      {2, 4, 2, true, true, "432432"},  {2, 4, 2, false, true, "443322"},
  };
  const fs::path pdf = dir / "choice.pdf";
  for (const Route& route : routes)
    for (const Choice& c : choices) {
      SCOPED_TRACE(std::string(route.what) + ": pages " + std::to_string(c.from) + " to " + std::to_string(c.to) +
                   ", " + std::to_string(c.copies) + (c.collate ? " collated" : " uncollated") +
                   (c.reverse ? ", last first" : ""));
      route.print(pdf, c);
      EXPECT_EQ(sheetsOf(pdf), c.sheets);
      fs::remove(pdf);
    }
  fs::remove_all(dir);
}

TEST(PrintToPdf, TheSelectorsAllPrintsEveryDocumentInOrderWithoutAnEmptySheet) {
  const fs::path dir = kv::testing::makeScratchDir("e2e");
  kv::HeadlessServices* hs = kv::testing::resetProgram();
  hs->prefsDir = hs->appDir = dir;
  kv::testing::fillWholeSession();
  const fs::path pdf = dir / "all.pdf";
  hs->printAnswers.push_back(kv::qt::pdfPage(pdf));
  hs->onModal([](kv::Window& w) {
    auto& sel = kv::testing::windowAs<kv::win::PrintSelect>(w);
    sel.allbutt().click();
    sel.goprintbutton().click();
  });
  kv::PrintSelect().showModal();
  ASSERT_TRUE(hs->printAnswers.empty());

  const std::vector<std::string> pages = pdfPages(pdf);
  ASSERT_GE(pages.size(), 85u);
  const std::string info = kvtest::commandOutput("pdfinfo '" + pdf.string() + "'");
  const std::size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoul(info.substr(at + 6)), pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p)
    EXPECT_NE(pages[p].find_first_not_of(" \n"), std::string::npos) << "page " << p + 1 << " is empty";

  // Where each document first appears.
  auto firstPage = [&pages](const std::string& marker) {
    for (std::size_t p = 0; p < pages.size(); ++p)
      if (pages[p].find(marker) != std::string::npos) return static_cast<int>(p);
    return -1;
  };
  const std::vector<std::string> order = {
      "Blue Room - Song List",     "Blue Room - Time Sheet", "Track Listing.",    "Song Cues printout",
      "Blue Room - Midi settings", "People on song:",        "Blue Room - Lyrics"};
  int last = 0;
  for (const std::string& marker : order) {
    const int at = firstPage(marker);
    EXPECT_GT(at, last) << marker;
    last = at;
  }
  // Twenty track sheets, twenty MIDI sheets and twenty people pages, one song a page.
  int sheets = 0;
  for (const std::string& p : pages) sheets += p.find("Track Listing.") != std::string::npos ? 1 : 0;
  EXPECT_EQ(sheets, 20);
  EXPECT_NE(pages.back().find_first_not_of(" \n"), std::string::npos);
  fs::remove_all(dir);
  // The other tests of this binary run on the screen's services.
  kv::Application::instance().reset();
  kv::Application::instance().setServices(std::make_unique<kv::qt::QtServices>());
}

}  // namespace
