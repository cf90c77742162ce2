// The page on paper: fonts pinned by name, the page's points mapped onto A4 and US Letter without
// clipping, Qt's text layout behind the block printer, pictures read from files. The PDF is read back with
// poppler's pdftotext and pdffonts.
#include <QFontInfo>
#include <QImage>
#include <QPageSize>
#include <cstdio>

#include "fixture_support.h"
#include "pdf_support.h"
#include "platform/qt/qtpage.h"
#include "platform/strings.h"
#include "printing/pagelayout.h"
#include "qt_fixture.h"

namespace {

namespace fs = std::filesystem;
using kv::qt::pdfPage;

class QtPageTest : public testing::Test {
 protected:
  fs::path dir = kv::testing::makeScratchDir("qtpage");
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(QtPageTest, FontNamesArePinnedToTheInstalledFamilies) {
  struct Case {
    const char* name;
    const char* family;
  };
  for (const Case& c :
       {Case{"Times", "Liberation Serif"}, Case{"times", "Liberation Serif"}, Case{"Courier", "Liberation Mono"},
        Case{"System", "Liberation Sans"}, Case{"Geneva", "Liberation Sans"}}) {
    SCOPED_TRACE(c.name);
    const QFont f = kv::qt::pinnedFont(kv::Font{c.name, 12});
    EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.family));
    EXPECT_EQ(f.pixelSize(), 12);
  }
}

// A rule to x 576 and a text on the last baseline, y 790, are on the paper whole, on A4 and US Letter.
TEST_F(QtPageTest, TheDrawableAreaFitsA4AndLetterUnclipped) {
  struct Case {
    QPageSize::PageSizeId size;
    double widthPt, heightPt;
  };
  for (const Case& c : {Case{QPageSize::A4, 595.28, 841.89}, Case{QPageSize::Letter, 612, 792}}) {
    SCOPED_TRACE(c.widthPt);
    const fs::path pdf = dir / "edge.pdf";
    {
      auto page = pdfPage(pdf, c.size);
      ASSERT_TRUE(page);
      EXPECT_LE(page->scale(), 1.0);
      page->textFont = "Times";
      page->drawString("TopLeft", 0, 12);
      page->drawLine(10, 770, 576, 770);
      page->drawString("Rightmost", 520, 790);
      std::string why;
      EXPECT_TRUE(page->endJob(why)) << why;
    }
    const std::string box = kvtest::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    ASSERT_NE(box.find("Rightmost"), std::string::npos) << box;
    // The word's box: it ends inside the paper and its bottom lies above the paper's lower edge.
    const auto at = box.rfind("<word", box.find("Rightmost"));
    double xMin, yMin, xMax, yMax;
    ASSERT_EQ(std::sscanf(box.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                          &xMax, &yMax),
              4);
    EXPECT_LT(xMax, c.widthPt);
    EXPECT_LT(yMax, c.heightPt);
    EXPECT_GT(yMin, c.heightPt * 0.85);
    EXPECT_NE(box.find("TopLeft"), std::string::npos);
  }
}

TEST_F(QtPageTest, APdfHoldsItsPagesTextsAndPinnedFonts) {
  const fs::path pdf = dir / "pages.pdf";
  {
    auto page = pdfPage(pdf);
    ASSERT_TRUE(page);
    page->textFont = "Times";
    page->textSize = 24;
    page->bold = true;
    page->drawString("Studio - Invoice", 20, 40);
    page->nextPage();
    // The text state carries over to the new page.
    page->textFont = "Courier";
    page->drawString("date start", 20, 200);
    std::string why;
    EXPECT_TRUE(page->endJob(why)) << why;
  }
  const std::string text = kvtest::pdfText(pdf);
  EXPECT_NE(text.find("Studio - Invoice"), std::string::npos) << text;
  EXPECT_NE(text.find("\f"), std::string::npos) << "two pages";
  const std::string fonts = kvtest::commandOutput("pdffonts '" + pdf.string() + "'");
  EXPECT_NE(fonts.find("LiberationSerif-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationMono-Bold"), std::string::npos) << fonts;
}

// Qt's layout breaks at words within the width, keeps every word, and honours hard breaks.
TEST_F(QtPageTest, TheBlockPrinterLaysOutWithTheRealFonts) {
  const fs::path pdf = dir / "block.pdf";
  auto page = pdfPage(pdf);
  ASSERT_TRUE(page);
  const std::string words = "the quick brown fox jumps over the lazy dog and keeps on running round the yard";
  kv::Font font{"Times", 12};
  const auto lines = page->layOut(kv::StyledText{{words + "\r\rend", font}}, 150);
  ASSERT_GE(lines.size(), 4u);
  std::string joined;
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    ASSERT_EQ(lines[i].pieces.size(), 1u);
    page->textFont = "Times";
    page->textSize = 12;
    EXPECT_LE(page->stringWidth(lines[i].pieces[0].text), 150.5);
    joined += (joined.empty() ? "" : " ") + lines[i].pieces[0].text;
    EXPECT_GT(lines[i].height, 12);
  }
  EXPECT_EQ(joined, words);
  EXPECT_TRUE(lines[lines.size() - 2].pieces.empty());
  EXPECT_EQ(lines.back().pieces[0].text, "end");
}

// The printed page breaks lines by the rule the tests' recording page uses: a final line break leaves an
// empty line, an empty text is one line, and a word wider than the line is broken, not left to overflow.
TEST_F(QtPageTest, ThePrintedPageBreaksLinesAsTheRecordingPageDoes) {
  auto page = pdfPage(dir / "breaks.pdf");
  ASSERT_TRUE(page);
  const kv::Font font{"Times", 12};
  EXPECT_EQ(page->layOut(kv::StyledText{{"abc\r", font}}, 100).size(), 2u);
  EXPECT_EQ(page->layOut(kv::StyledText{{"", font}}, 100).size(), 1u);

  const std::string word(300, 'm');
  const auto lines = page->layOut(kv::StyledText{{word, font}}, 100);
  EXPECT_GT(lines.size(), 20u);
  std::string joined;
  page->textFont = "Times";
  page->textSize = 12;
  for (const kv::LaidLine& line : lines) {
    ASSERT_EQ(line.pieces.size(), 1u);
    EXPECT_LE(page->stringWidth(line.pieces[0].text), 100.5);
    joined += line.pieces[0].text;
  }
  EXPECT_EQ(joined, word);
}

// A printed text's lines measured whole in the page's own fonts: whatever its words' kerning and however
// many bytes its characters take, every line of more than one character fits the width, and no character
// is lost or moved.
TEST_F(QtPageTest, WrappedLinesFitTheWidthInTheRealFonts) {
  auto page = pdfPage(dir / "wrap.pdf");
  ASSERT_TRUE(page);
  const std::vector<std::string> texts = {
      std::string(79, 'a') + "b",
      "AVAVAVAVAVAVAVAVAVAVAVAV To To Ty Ty Yo WAWAWAWAWAWAWAWAWAWAWA LTA LTA",
      "Straße Ünïcödé éééééééééééééééééééééééééééééé 🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵 ok",
      "1 Mill Lane - Leeds - Yorks - LS1 1AA - United Kingdom of Great Britain\rPhone: 0113 000",
      "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
  };
  const auto withoutBreaks = [](const std::string& t) {
    std::string out;
    for (char c : t)
      if (c != ' ' && c != '\r') out += c;
    return out;
  };
  for (const char* font : {"Times", "System", "Courier"})
    for (const int size : {10, 12})
      for (const int width : {30, 120, 336})
        for (const std::string& text : texts) {
          SCOPED_TRACE(std::string(font) + " " + std::to_string(size) + " in " + std::to_string(width) + ": " + text);
          page->textFont = font;
          page->textSize = size;
          std::string joined;
          for (const std::string& line : kv::printing::wrapLines(*page, text, width)) {
            if (kv::Len(line) > 1) {
              EXPECT_LE(page->stringWidth(line), width) << line;
            }
            joined += line;
          }
          EXPECT_EQ(withoutBreaks(joined), withoutBreaks(text));
        }
}

TEST_F(QtPageTest, PicturesAreReadWithTheirSizeAndPictIsUnreadable) {
  QImage image(151, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  struct Case {
    const char* file;
    const char* format;
  };
  // Qt writes no GIF, so that one is a fixture.
  fs::copy_file(fs::path(KV_TEST_DATA) / "pictures" / "logo.gif", dir / "logo.gif");
  for (const Case& c : {Case{"logo.png", "PNG"}, Case{"logo.gif", nullptr}, Case{"logo.jpg", "JPEG"},
                        Case{"logo.bmp", "BMP"}, Case{"logo.tif", "TIFF"}}) {
    SCOPED_TRACE(c.file);
    if (c.format) {
      ASSERT_TRUE(image.save(QString::fromStdString((dir / c.file).string()), c.format));
    }
    auto picture = kv::qt::readPicture(dir / c.file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 151);
    EXPECT_EQ(picture->height(), 20);
  }
  // A PICT file: a 512-byte header and a picture record no reader on this platform knows.
  kv::testing::writeAll(dir / "logo.pict",
                        std::string(512, '\0') + std::string("\x00\x0a\x00\x00\x00\x00\x00\x14\x00\x97", 10));
  EXPECT_FALSE(kv::qt::readPicture(dir / "logo.pict"));
  EXPECT_FALSE(kv::qt::readPicture(dir / "none.png"));
}

}  // namespace
