// A print to a PDF file is written beside the chosen name and takes the name only once it is whole: every
// document that prints, on a file size limit and on a small disk that fills part-way, leaves an earlier file
// of that name as it was and no file of its own beside it, and is told with the program's print failure
// message and the system's reason as the print ends, whoever still holds the page. A folder removed before
// or while the job runs is told too, and another file put in the PDF's place meanwhile is simply replaced.
// The print dialog's print to a file writes the same way, on the dialog's paper and in its colour mode.
#include <sys/mount.h>
#include <unistd.h>

#include <QImage>
#include <QPrinter>
#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "file_size_limit.h"
#include "fixture_support.h"
#include "full_session.h"
#include "pdf_support.h"
#include "people/peoplewindow.h"
#include "platform/qt/qtpage.h"
#include "platform/qt/qtservices.h"
#include "printing/printselect.h"
#include "printing/tracksheet.h"
#include "printing/windowprints.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"

namespace {

namespace fs = std::filesystem;
using kv::qt::pdfPage;

std::string failure(int error) {
  return std::string(kv::kPrintFailure) + "\r" + std::generic_category().message(error);
}

// An earlier print under the chosen name, smaller than any document's PDF.
const std::string kEarlier = "%PDF-1.4\n% the earlier invoice\n" + std::string(2000, 'x') + "\n%%EOF\n";

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A text of a few pages.
std::string manyLines(const std::string& line) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += line + " " + std::to_string(i) + "\r";
  return text;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

using kv::testing::FileSizeLimit;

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

  struct Document {
    const char* what;
    std::function<void()> print;
  };
  // Every document that prints from the print dialog (and the track sheet from the default printer), as a
  // person starts it.
  std::vector<Document> documents() {
    auto selector = [this](std::function<void(kv::win::PrintSelect&)> choose) {
      return [this, choose] {
        hs->onModal([choose](kv::Window& w) {
          auto& s = kv::testing::windowAs<kv::win::PrintSelect>(w);
          choose(s);
          s.goprintbutton().click();
        });
        kv::PrintSelect().showModal();
      };
    };
    return {
        {"the invoice button", [] { kv::kvwindow().invoicebutton().click(); }},
        {"the receipt", selector([](kv::win::PrintSelect& s) { s.psbutt(8).click(); })},
        {"the print selector's All", selector([](kv::win::PrintSelect& s) { s.allbutt().click(); })},
        {"a track sheet", [] { kv::printsongtracksheet(kv::kvwindow().realTitle(0), true); }},
        {"a track sheet on the default printer", [] { kv::printcurrenttracksheet(); }},
        {"every track sheet",
         [this] {
           kv::testing::answerSure(*hs, true);
           kv::printalltracksheets();
         }},
        {"the diary's year",
         [] {
           auto& diary = kv::Dwindow();
           diary.show();
           diary.monthup().setListIndex(6);
           diary.dayup().setListIndex(20);
           diary.printbutt(2).click();
         }},
        {"the note pad",
         [] {
           kv::noteswindow().show();
           kv::noteswindow().notefield().setText(manyLines("A note to print"));
           kv::noteswindow().printbutt().click();
         }},
        {"a help topic",
         [] {
           auto& help = kv::DMDisplayWindow();
           help.show();
           help.EditField1().setText(manyLines("A help text to print"));
           help.PushButton2().click();
         }},
        {"the player base", [] { kv::printplayers(0, 2); }},
        {"the people of a song", [] { kv::printpeoplesong(); }},
        {"the people of every song",
         [this] {
           kv::testing::answerSure(*hs, true);
           kv::peoplewindow().printbutt(1).click();
         }},
        {"the lyrics of every song",
         [this] {
           kv::testing::answerSure(*hs, true);
           kv::printlyricsall();
         }},
    };
  }

  // Prints each document to `folder`/print.pdf over an earlier file there, `fault` standing while it
  // prints: the earlier file stays as it was, nothing else is left in the folder, and the failure is told
  // with `error`'s reason as the print ends, while the test still holds the page.
  void printsEachOver(const fs::path& folder, int error, const std::function<std::unique_ptr<FileSizeLimit>()>& fault) {
    const fs::path pdf = folder / "print.pdf";
    for (const Document& document : documents()) {
      SCOPED_TRACE(document.what);
      std::ofstream(pdf, std::ios::binary) << kEarlier;
      hs->messages.clear();
      const auto page = pdfPage(pdf);
      ASSERT_TRUE(page);
      hs->printAnswers.push_back(page);
      {
        const auto standing = fault();
        document.print();
      }
      EXPECT_TRUE(hs->printAnswers.empty());
      EXPECT_EQ(hs->messages, std::vector<std::string>{failure(error)});
      EXPECT_TRUE(contentOf(pdf) == kEarlier) << "the earlier file is as it was";
      EXPECT_EQ(namesIn(folder), std::vector<std::string>{"print.pdf"});
    }
  }

  fs::path dir = kv::testing::makeScratchDir("printfailure");
  kv::HeadlessServices* hs = nullptr;
};

// A print that stops part-way without ending its job (an exception on its way out of the drawing, which the
// program survives) is a failed print: the half-drawn document never takes the chosen name, and an earlier file
// of that name stays as it was.
TEST_F(PrintFailure, AJobLetGoWithoutEndingLeavesTheEarlierFile) {
  const fs::path pdf = dir / "print.pdf";
  std::ofstream(pdf, std::ios::binary) << kEarlier;
  try {
    auto page = pdfPage(pdf);
    ASSERT_TRUE(page);
    page->drawString("The first half of an invoice", 40, 60);
    page->nextPage();
    page->drawString("and no more", 40, 60);
    throw std::runtime_error("the drawing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(contentOf(pdf) == kEarlier) << "the earlier file is as it was";
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"print.pdf"});
  EXPECT_EQ(hs->messages, std::vector<std::string>{});
}

TEST_F(PrintFailure, EveryDocumentOnAFileSizeLimitLeavesTheEarlierFileAndTellsFileTooLarge) {
  printsEachOver(dir, EFBIG, [] { return std::make_unique<FileSizeLimit>(4096); });

  // Without the limit each one takes the name whole.
  const fs::path pdf = dir / "print.pdf";
  for (const Document& document : documents()) {
    SCOPED_TRACE(document.what);
    std::ofstream(pdf, std::ios::binary) << kEarlier;
    hs->messages.clear();
    hs->printAnswers.push_back(pdfPage(pdf));
    document.print();
    EXPECT_TRUE(hs->messages.empty());
    EXPECT_NE(kvtest::commandOutput("pdfinfo '" + pdf.string() + "' 2>&1").find("Pages:"), std::string::npos);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"print.pdf"});
  }
}

// A disk of 12 KiB, which the earlier file shares: every document fills it part-way.
TEST_F(PrintFailure, EveryDocumentOnADiskThatFillsLeavesTheEarlierFileAndTellsNoSpace) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const fs::path small = dir / "small";
  fs::create_directory(small);
  if (::mount("tmpfs", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=12k") != 0)
    GTEST_SKIP() << "no small disk here: " << std::generic_category().message(errno);
  printsEachOver(small, ENOSPC, [] { return nullptr; });
  EXPECT_EQ(::umount2(small.c_str(), MNT_DETACH), 0);
}

TEST_F(PrintFailure, AFolderThatGoesIsToldAndAnotherFileInThePdfsPlaceIsReplaced) {
  struct Target {
    const char* what;
    std::function<std::shared_ptr<kv::Graphics>()> page;
    std::vector<std::string> told;
  };
  const fs::path gone = dir / "gone";
  const std::vector<Target> targets = {
      // The dialog has been answered with a file in a folder that is gone by the time the job starts.
      {"a folder removed before the job starts",
       [&gone] {
         fs::create_directory(gone);
         fs::remove_all(gone);
         return pdfPage(gone / "print.pdf");
       },
       {failure(ENOENT)}},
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
       {}},
  };
  std::vector<Document> prints;
  for (const Document& document : documents())
    if (document.what == std::string("the invoice button") || document.what == std::string("the diary's year"))
      prints.push_back(document);
  ASSERT_EQ(prints.size(), 2u);
  for (const Document& print : prints)
    for (const Target& target : targets) {
      SCOPED_TRACE(std::string(print.what) + " on " + target.what);
      hs->messages.clear();
      hs->printAnswers.push_back(target.page());
      print.print();
      EXPECT_TRUE(hs->printAnswers.empty());
      EXPECT_EQ(hs->messages, target.told);
    }
  EXPECT_NE(kvtest::pdfText(dir / "replaced.pdf").find("Diary"), std::string::npos);
  EXPECT_FALSE(fs::exists(gone));
}

// The dialog's paper and colour mode reach the file; a file size limit is told as on every other page.
TEST_F(PrintFailure, ThePrintDialogsPdfFileHasTheDialogsPaperAndColoursAndTellsAFailedWrite) {
  struct Case {
    QPrinter::ColorMode mode;
    bool gray;
  };
  const fs::path pdf = dir / "dialog.pdf";
  auto dialogPrinter = [&pdf](QPrinter::ColorMode mode) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setColorMode(mode);
    printer->setOutputFileName(QString::fromStdString(pdf.string()));
    return printer;
  };
  for (const Case& c : {Case{QPrinter::Color, false}, Case{QPrinter::GrayScale, true}}) {
    SCOPED_TRACE(c.gray ? "grayscale" : "colour");
    {
      std::shared_ptr<kv::Graphics> page = kv::qt::printerPage(dialogPrinter(c.mode));
      ASSERT_TRUE(page);
      page->foreColor = kv::Color::rgb(255, 0, 0);
      page->fillRect(0, 0, kv::Graphics::kWidth, kv::Graphics::kHeight);
      kv::endPrint(page);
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
    fs::remove(png.string() + ".png");

    const std::string whole = contentOf(pdf);
    {
      std::shared_ptr<kv::Graphics> page = kv::qt::printerPage(dialogPrinter(c.mode));
      ASSERT_TRUE(page);
      page->fillRect(0, 0, kv::Graphics::kWidth, kv::Graphics::kHeight);
      const FileSizeLimit limit(512);
      kv::endPrint(page);
    }
    EXPECT_EQ(hs->messages, std::vector<std::string>{failure(EFBIG)});
    EXPECT_TRUE(contentOf(pdf) == whole) << "the earlier file is as it was";
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"dialog.pdf"});
    hs->messages.clear();
  }
}

}  // namespace
