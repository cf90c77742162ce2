// The invoice written out as a text file, and the commands that print and export the invoice.
#include <sys/stat.h>

#include "app/app.h"
#include "page_fixture.h"
#include "printing/invoice.h"

namespace kv::testing {
namespace {

class Export : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    fillSession();
    dir = makeScratchDir("export");
  }
  void TearDown() override {
    fs::remove_all(dir);
    PageTest::TearDown();
  }
  std::string fixture(const char* name) { return readAll(fs::path(KV_TEST_DATA) / "printing" / name); }
  fs::path dir;
};

TEST_F(Export, TheFileHoldsTheInvoiceLineByLine) {
  struct Case {
    const char* addtax;
    const char* cid;
    const char* fixture;
  };
  for (const Case& c : {Case{"yes", "yes", "export-tax.txt"}, Case{"no", "no", "export-notax.txt"}}) {
    SCOPED_TRACE(c.fixture);
    Module1::addtax = c.addtax;
    Module1::cid = c.cid;
    Module1::cs = "£";
    // The ABN number never turns the tax word into "gst" here.
    kv::prefswindow().abnfield().setText("51 824");
    hs->saveAnswers.push_back(dir / c.fixture);
    exportinvoice();
    EXPECT_EQ(readAll(dir / c.fixture), fixture(c.fixture));
  }
  ASSERT_EQ(hs->saveRequests.size(), 2u);
  EXPECT_EQ(hs->saveRequests[0].suggested, "Untitled");
  EXPECT_TRUE(hs->messages.empty());
}

// Tax and total are the invoice's own, worked out at the export, whatever the last print left behind.
TEST_F(Export, TaxAndTotalAreWorkedOutAfresh) {
  Module1::addtax = "yes";
  printing::printinvoicetotal = "999";
  Module1::at = 3;
  setFigures("0010.10", "0000.00");
  hs->saveAnswers.push_back(dir / "invoice.txt");
  exportinvoice();
  const std::string text = readAll(dir / "invoice.txt");
  EXPECT_NE(text.find("\nTax @ 17.5%  01.77\nInvoice total: 11.87\n"), std::string::npos) << text;
  EXPECT_EQ(printing::printinvoicetotal, "999");
}

TEST_F(Export, ACancelledDialogWritesNothing) {
  exportinvoice();
  EXPECT_EQ(hs->saveRequests.size(), 1u);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(Export, AFileThatCannotBeWrittenIsSaidSoAndLeftAsItWas) {
  // A folder the program may not write into (root may write anywhere, so the answer names a missing
  // folder instead when running as root).
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  writeAll(locked / "old.txt", "old invoice\n");
  ::chmod(locked.c_str(), 0555);
  const bool root = ::geteuid() == 0;
  const fs::path target = root ? dir / "missing" / "old.txt" : locked / "old.txt";
  hs->saveAnswers.push_back(target);
  exportinvoice();
  ::chmod(locked.c_str(), 0755);
  EXPECT_EQ(hs->beeps, 1);
  EXPECT_EQ(hs->messages, (std::vector<std::string>{"Invoice not exported: old.txt could not be written."}));
  EXPECT_EQ(readAll(locked / "old.txt"), "old invoice\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

// ------------------------------------------------------------------------------------------ commands

class InvoiceCommands : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The application object with its handlers, as the start-up makes it.
    app().setApplicationObject(std::make_unique<App>());
    fillSession();
  }
};

TEST_F(InvoiceCommands, PrintInvoiceWorksOutTheHoursOnlyOnceAPageIsGiven) {
  // The rows add up to 05.30; the field shows something else until the hours are worked out.
  w().showtotalhours().setText("0.00");
  App& a = *App::current();
  a.FilePrintInvoice_Action();
  EXPECT_EQ(hs->printRequests, (std::vector<std::string>{"dialog"}));
  EXPECT_EQ(w().showtotalhours().text(), "0.00") << "a cancelled dialog changes nothing";

  auto page = hs->answerPrint();
  a.FilePrintInvoice_Action();
  EXPECT_EQ(w().showtotalhours().text(), "05.30");
  EXPECT_NE(page->find("Hours & minutes used: 05.30"), nullptr);
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(InvoiceCommands, TheInvoiceButtonPrintsWithoutWorkingOutTheHours) {
  w().showtotalhours().setText("0.00");
  auto page = hs->answerPrint();
  w().invoicebutton().click();
  EXPECT_NE(page->find("Hours & minutes used: 0.00"), nullptr);
  EXPECT_TRUE(hs->modalShown.empty());

  // With Option held the preferences come first; a cancelled dialog prints nothing and says nothing.
  w().invoicebutton().click(kOption);
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"prefswindow"}));
  EXPECT_EQ(hs->printRequests.size(), 2u);
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(InvoiceCommands, PageSetupAndExportHaveTheirCommands) {
  App& a = *App::current();
  a.FilePageSetup_Action();
  EXPECT_EQ(hs->pageSetups, 1);
  EXPECT_TRUE(hs->printRequests.empty());
  a.SpecialExport_Action();
  EXPECT_EQ(hs->saveRequests.size(), 1u);
}

}  // namespace
}  // namespace kv::testing
