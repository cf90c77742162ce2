// The print selector's All, printed to a PDF file and read back with poppler: every document in its order,
// and no empty sheet anywhere in the job.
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
#include "qt_fixture.h"

namespace {

namespace fs = std::filesystem;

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

  const std::string text = kvtest::pdfText(pdf);
  std::vector<std::string> pages;
  std::stringstream in(text);
  std::string page;
  while (std::getline(in, page, '\f')) pages.push_back(page);
  // pdftotext ends the last page with a form feed too.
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
