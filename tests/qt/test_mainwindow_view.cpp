// The main window as a person sees it: rendered offscreen and compared with its design.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <filesystem>

#include "app/module1.h"
#include "app/sessionfile.h"
#include "app_fixture.h"
#include "platform/qt/qtrender.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace {

class MainWindowView : public testing::Test {
 protected:
  void SetUp() override { kvtest::startProgram(); }
  void TearDown() override { kv::app().reset(); }
};

QColor pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST_F(MainWindowView, RendersAtItsDesignSizeInItsDesignColours) {
  kv::win::kvwindow& w = kv::kvwindow();
  w.date1(0).setText("12/03/26");
  const QImage img = kv::qt::renderWindow(w);
  ASSERT_EQ(img.size(), QSize(800, 640));
  kvtest::keepPicture(img, "kvwindow.png");

  struct Spot {
    const char* what;
    int x, y;
    QColor expected;
  };
  const std::vector<Spot> spots = {
      {"window back", 5, 300, QColor(0xAD, 0xAD, 0xAD)},
      {"between the columns", 540, 585, QColor(0xAD, 0xAD, 0xAD)},
      {"inside a song title field", 400, 52 + 27 * 5 + 20, QColor(0x35, 0x35, 0x35)},
      {"stopwatch background", 788, 576, QColor(0x00, 0x00, 0x56)},
  };
  for (const Spot& s : spots) EXPECT_EQ(pixel(img, s.x, s.y), s.expected) << s.what;

  // The date typed into row 0 is drawn in the field: some pixel of the field differs from its back colour.
  bool drawn = false;
  for (int x = 34; x < 104 && !drawn; ++x)
    for (int y = 53; y < 74 && !drawn; ++y) drawn = pixel(img, x, y) != QColor(0x35, 0x35, 0x35);
  EXPECT_TRUE(drawn);
}

// Every start and stop field stops taking keys at five characters, in the last rows as in the first, so a
// typed time can never grow into a nonsense row total.
TEST_F(MainWindowView, EveryStartAndStopFieldTakesFiveTypedCharacters) {
  kv::win::kvwindow& w = kv::kvwindow();
  w.show();
  for (int row : {0, 7, 19}) {
    for (kv::EditField* f : {&w.starttime1(row), &w.stoptime1(row)}) {
      SCOPED_TRACE(f->name() + "(" + std::to_string(row) + ")");
      QTest::keyClicks(kv::qt::widgetOf(*f), "1234567");
      EXPECT_EQ(f->text(), "12345");
    }
    EXPECT_EQ(w.total1(row).text(), "00.00");
  }
  if (const char* dir = std::getenv("KV_SCREENSHOT_DIR"))
    kv::qt::renderWindow(w).save(QString(dir) + "/kvwindow-times.png");
}

// A song title megabytes long (a paste, a damaged file) shows its start as far as the editor holds it,
// drawn at the size of any title too wide for the field, and goes back into the file whole.
TEST_F(MainWindowView, AMegabyteSongTitleShowsItsStartSmallAndIsSavedWhole) {
  kv::win::kvwindow& w = kv::kvwindow();
  w.show();
  std::string title;
  while (title.size() < (std::size_t{3} << 20))
    title +=
        "Cr\xC3\xA8"
        "me br\xC3\xBB"
        "l\xC3\xA9"
        "e \xF0\x9F\x8E\xB8 take ";
  auto* line = dynamic_cast<QLineEdit*>(kv::qt::widgetOf(w.songtitle(0)));
  ASSERT_NE(line, nullptr);
  auto shownSize = [&](const std::string& t) {
    w.songtitle(0).setText(t);
    return line->font().pixelSize();
  };
  const int design = shownSize("Blue");
  const int tooWide = shownSize(std::string(120, 'W'));
  EXPECT_LT(tooWide, design);
  EXPECT_EQ(shownSize(title), tooWide);
  EXPECT_EQ(line->text(), QString::fromStdString(title).left(line->maxLength()));
  EXPECT_EQ(shownSize("Blue"), design);

  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path file = dir.filePath("long.kvn").toStdString();
  w.songtitle(0).setText(title);
  ASSERT_TRUE(kv::savefile(file));
  w.songtitle(0).setText("");
  kv::loadafile(file);
  EXPECT_TRUE(w.songtitle(0).text() == title);
  EXPECT_EQ(line->text(), QString::fromStdString(title).left(line->maxLength()));
  EXPECT_EQ(line->font().pixelSize(), tooWide);
  const std::filesystem::path again = dir.filePath("again.kvn").toStdString();
  ASSERT_TRUE(kv::savefile(again));
  EXPECT_EQ(std::filesystem::file_size(again), std::filesystem::file_size(file));
  QFile a(dir.filePath("again.kvn")), b(dir.filePath("long.kvn"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_TRUE(a.readAll() == b.readAll());
}

// The windows carry the program's own icon, at every size it is drawn at.
TEST_F(MainWindowView, TheWindowsShowTheProgramsIcon) {
  kv::win::kvwindow& w = kv::kvwindow();
  w.show();
  const QIcon icon = kv::qt::windowWidget(w)->windowIcon();
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage drawn = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage expected = QImage(QString(KV_SOURCE_DATA "/icons/kestrovane-%1.png").arg(size))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(drawn == expected) << "icon null " << icon.isNull() << ", drawn " << drawn.width() << "x"
                                   << drawn.height();
  }
}

}  // namespace
