// The invoice printed end to end on a PDF page and read back with pdftotext. KV_SCREENSHOT_DIR keeps a copy
// of the PDF there for a look at the pages.
#include <cstdlib>

#include "app/module1.h"
#include "app_fixture.h"
#include "fixture_support.h"
#include "pdf_support.h"
#include "platform/qt/qtpage.h"
#include "prefs/prefswindow.h"
#include "printing/invoice.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace {

namespace fs = std::filesystem;

// Fills the preferences and session windows with one small job, prints it through printoutinvoice
// to a PDF in a scratch directory, and checks the text extracted from that PDF. The first page
// must hold the invoice, and what follows it the counterfoil.
class InvoicePdf : public testing::Test {
 protected:
  void SetUp() override { kvtest::startProgram({.session = true}); }
  void TearDown() override {
    kv::app().reset();
    fs::remove_all(dir);
  }
  // GoogleTest builds a new fixture for each test, so this initialiser runs before SetUp.
  fs::path dir = kv::testing::makeScratchDir("invoicepdf");
};

TEST_F(InvoicePdf, TheInvoiceAndItsCounterfoilReadBackFromThePdf) {
  auto& w = kv::kvwindow();
  auto& p = kv::prefswindow();
  p.mystudioname().setText("Blue Room");
  p.mystreet().setText("1 Mill Lane");
  p.addtaxfield().setText("17.5");
  kv::Module1::piin = kv::Module1::addtax = kv::Module1::cut = "yes";
  w.projectname().setText("Night Songs");
  w.companyname().setText("Acme Records");
  w.clientname().setText("Jo Bloggs");
  w.date1(0).setText("01/12/26");
  w.starttime1(0).setText("10.00");
  w.stoptime1(0).setText("12.30");
  kv::Module1::inf[0] = "Tracking drums";
  w.stockCost(3).setText("002.50");
  w.stockCount(3).setText("4");
  // These two amounts give the expected figures: 100.00 + 20.00 = 120.00, 17.5% of that is 21.00,
  // and the total is 141.00.
  w.showstudiotime().setText("0100.00");
  w.showtotalstock().setText("0020.00");

  const fs::path pdf = dir / "invoice.pdf";
  {
    auto page = kv::qt::pdfPage(pdf);
    // Fatal, because the page is dereferenced just below.
    ASSERT_TRUE(page);
    kv::printing::PageLayout layout;
    kv::printoutinvoice(page.get(), layout);
    std::string why;
    EXPECT_TRUE(page->endJob(why)) << why;
  }
  // Copied before the text is checked, so a failed expectation below still leaves the PDF to look
  // at.
  if (const char* keep = std::getenv("KV_SCREENSHOT_DIR"))
    fs::copy_file(pdf, fs::path(keep) / "invoice.pdf", fs::copy_options::overwrite_existing);

  const std::string text = kvtest::pdfText(pdf);
  // pdftotext ends each page with a form feed, so the first one marks the end of the invoice page.
  const auto counterfoil = text.find('\f');
  // Must stop here when there is none: substr would throw on npos.
  ASSERT_NE(counterfoil, std::string::npos) << text;
  const std::string first = text.substr(0, counterfoil), second = text.substr(counterfoil);
  for (const char* line : {"Blue Room Invoice", "Project: Night Songs", "Tracking drums", "Stock used:", "Blank CD",
                           "Tax @ 17.5% 21.00", "Invoice total including Tax:141.00",
                           "Invoice to:", "Acme Records Jo Bloggs", "Please pay within 30 days. Thanks!"})
    EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
  for (const char* line : {"Duplicate for your records...", "Invoice total: 141.00"})
    EXPECT_NE(second.find(line), std::string::npos) << line << "\n" << second;
}

}  // namespace
