// A print to a PDF file that does not reach the disk whole is told with the program's print failure message
// and the system's reason, and never passes for printed: the invoice button's print and the people window's
// "Print all songs", on a file whose every write fails as on a full disk (/dev/full), on one whose folder
// goes before the job ends and on one that another file takes the place of. The print dialog's print to a
// file writes the same way, on the dialog's paper and in its colour mode.
#include <QImage>
#include <QPrinter>
#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "fixture_support.h"
#include "full_session.h"
#include "pdf_support.h"
#include "people/peoplewindow.h"
#include "platform/qt/qtpage.h"
#include "platform/qt/qtservices.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace {

namespace fs = std::filesystem;
using kv::qt::pdfPage;

std::string failure(int error) {
  return std::string(kv::kPrintFailure) + "\r" + std::generic_category().message(error);
}

class PrintFailure : public testing::Test {
 protected:
  void SetUp() override {
    hs = kv::testing::resetProgram();
    hs->prefsDir = hs->appDir = dir;
    kv::testing::fillWholeSession();
  }
  void TearDown() override {
    fs::remove_all(dir);
    // The other tests of this binary run on the screen's services.
    kv::Application::instance().reset();
    kv::Application::instance().setServices(std::make_unique<kv::qt::QtServices>());
  }
  fs::path dir = kv::testing::makeScratchDir("printfailure");
  kv::HeadlessServices* hs = nullptr;
};

TEST_F(PrintFailure, APdfThatDoesNotReachTheDiskWholeIsToldWithTheSystemsReason) {
  struct Target {
    const char* what;
    std::function<std::shared_ptr<kv::Graphics>()> page;
    std::vector<std::string> told;
  };
  const fs::path gone = dir / "gone";
  const std::vector<Target> targets = {
      {"a full disk", [] { return pdfPage("/dev/full"); }, {failure(ENOSPC)}},
      {"a folder removed while printing",
       [&gone] {
         fs::create_directory(gone);
         auto page = pdfPage(gone / "print.pdf");
         fs::remove_all(gone);
         return page;
       },
       {failure(ENOENT)}},
      {"another file put in its place while printing",
       [this] {
         auto page = pdfPage(dir / "replaced.pdf");
         std::ofstream(dir / "other.pdf") << "x";
         fs::rename(dir / "other.pdf", dir / "replaced.pdf");
         return page;
       },
       {failure(EIO)}},
      {"a file that takes it all", [this] { return pdfPage(dir / "whole.pdf"); }, {}},
  };
  struct Print {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Print> prints = {
      {"the invoice button", [] { kv::kvwindow().invoicebutton().click(); }},
      {"Print all songs",
       [this] {
         kv::testing::answerSure(*hs, true);
         kv::peoplewindow().printbutt(1).click();
       }},
  };
  for (const Print& print : prints)
    for (const Target& target : targets) {
      SCOPED_TRACE(std::string(print.what) + " on " + target.what);
      hs->messages.clear();
      auto page = target.page();
      ASSERT_TRUE(page);
      hs->printAnswers.push_back(std::move(page));
      print.run();
      EXPECT_TRUE(hs->printAnswers.empty());
      EXPECT_EQ(hs->messages, target.told);
    }
  EXPECT_NE(kvtest::pdfText(dir / "whole.pdf").find("People on song:"), std::string::npos);
}

// The dialog's paper and colour mode reach the file; a full disk is told as on every other page.
TEST_F(PrintFailure, ThePrintDialogsPdfFileHasTheDialogsPaperAndColoursAndTellsAFailedWrite) {
  struct Case {
    QPrinter::ColorMode mode;
    bool gray;
  };
  for (const Case& c : {Case{QPrinter::Color, false}, Case{QPrinter::GrayScale, true}}) {
    SCOPED_TRACE(c.gray ? "grayscale" : "colour");
    const fs::path pdf = dir / "dialog.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setColorMode(c.mode);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    {
      auto page = pdfPage(printer);
      ASSERT_TRUE(page);
      page->foreColor = kv::Color::rgb(255, 0, 0);
      page->fillRect(0, 0, kv::Graphics::kWidth, kv::Graphics::kHeight);
    }
    EXPECT_TRUE(hs->messages.empty());
    EXPECT_NE(kvtest::commandOutput("pdfinfo '" + pdf.string() + "'").find("612 x 792 pts"), std::string::npos);
    const fs::path png = dir / "dialog";
    kvtest::commandOutput("pdftoppm -r 10 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'");
    const QImage shot(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(shot.isNull());
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    EXPECT_EQ(middle.red() == middle.green(), c.gray) << middle.name().toStdString();
    EXPECT_LT(middle.green(), 200) << "the fill is there";

    printer.setOutputFileName(QStringLiteral("/dev/full"));
    { ASSERT_TRUE(pdfPage(printer)); }
    EXPECT_EQ(hs->messages, std::vector<std::string>{failure(ENOSPC)});
    hs->messages.clear();
  }
}

}  // namespace
