// The track sheet and MIDI windows as a person sees them: rendered offscreen at their design sizes after
// an activation has given them the current colour scheme.
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdlib>

#include "app/module1.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtrender.h"
#include "prefs/colours.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "songs/midiwindow.h"

namespace {

class SongWindowsView : public kvtest::QtTest {
 protected:
  void SetUp() override {
    kv::app().reset();
    kv::Module1::reset();
    kv::Module1::arrayfill();
    kv::Module1::tc = "16";
    kv::Module1::colorscheme = 1;
    // The main window's activation gives it, and through it the song windows, the scheme's colours.
    kv::kvwindow().Activate();
  }
  static void save(const QImage& img, const char* name) {
    if (const char* dir = std::getenv("KV_SCREENSHOT_DIR")) img.save(QString(dir) + "/" + name);
  }
};

TEST_F(SongWindowsView, TheTrackSheetRendersInTheSchemesColoursAtItsDesignPlaces) {
  kv::Module1::td[0][0] = "Kick";
  auto& w = kv::lbwindow();
  w.Activate();
  const QImage img = kv::qt::renderWindow(w);
  ASSERT_EQ(img.size(), QSize(800, 640));
  save(img, "lbwindow.png");
  const QColor screen = kv::qt::toQColor(kv::Module1::screens);
  const QColor cell = kv::qt::toQColor(kv::Module1::inputcell);
  EXPECT_EQ(img.pixelColor(5, 630), screen);
  EXPECT_EQ(img.pixelColor(500, 250), screen);
  // Inside the first cue time and the comment field, away from their text.
  EXPECT_EQ(img.pixelColor(88, 78), kv::qt::toQColor(*kv::kvwindow().flatfee().backColor()));
  EXPECT_EQ(img.pixelColor(470, 385), kv::qt::toQColor(*kv::kvwindow().flatfee().backColor()));
  // A grid cell far right in the last row is painted in the input cell colour.
  EXPECT_EQ(img.pixelColor(750, 423 + 182 - 30), cell);
  // The first track name is drawn: some pixel of its field differs from the field's back colour.
  bool drawn = false;
  for (int x = 214; x < 330 && !drawn; ++x)
    for (int y = 64; y < 82 && !drawn; ++y)
      drawn = img.pixelColor(x, y) != kv::qt::toQColor(*kv::kvwindow().flatfee().backColor());
  EXPECT_TRUE(drawn);
}

TEST_F(SongWindowsView, TheMidiWindowRendersItsGridInTheInputColours) {
  auto& w = kv::Midiwindow();
  w.Activate();
  const QImage img = kv::qt::renderWindow(w);
  ASSERT_EQ(img.size(), QSize(800, 640));
  save(img, "midiwindow.png");
  EXPECT_EQ(img.pixelColor(5, 630), kv::qt::toQColor(kv::Module1::screens));
  EXPECT_EQ(img.pixelColor(740, 540), kv::qt::toQColor(kv::Module1::inputcell));
}

// A person clicks a cell once, types and presses Return, as into a spreadsheet.
void clickTypeReturn(kv::ListBox& grid, int row, int column, const QString& text) {
  auto* t = dynamic_cast<QTableWidget*>(kv::qt::widgetOf(grid));
  ASSERT_NE(t, nullptr);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, column)).center());
  QLineEdit* editor = kvtest::typeIntoCurrentCell(t, text);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
}

TEST_F(SongWindowsView, OneClickOnAGridCellThenTypingEditsThatCellInBothGrids) {
  using kv::Module1::fxdata;
  using kv::Module1::mididata;
  kv::Module1::sid = 2;
  fxdata[1][0][2] = "Lexicon";
  mididata[1][0][2] = "Juno";
  struct Case {
    const char* what;
    kv::Window& window;
    kv::ListBox& grid;
    std::string* first;
    std::string* clicked;
  };
  auto& sheet = kv::lbwindow();
  auto& midi = kv::Midiwindow();
  const std::vector<Case> cases = {
      {"effects grid", sheet, sheet.Box(), &fxdata[1][0][2], &fxdata[1][1][2]},
      {"MIDI grid", midi, midi.Box(), &mididata[1][0][2], &mididata[1][1][2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string first = *c.first;
    showActive(c.window);
    kv::Module1::TextHasChanged = false;
    clickTypeReturn(c.grid, 1, 1, "Hall");
    EXPECT_EQ(*c.clicked, "Hall");
    EXPECT_EQ(*c.first, first);
    EXPECT_TRUE(kv::Module1::TextHasChanged);
    c.window.hide();
  }
}

}  // namespace
