// The track sheet and MIDI windows as a person sees them: rendered offscreen at their design sizes after
// an activation has given them the current colour scheme.
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/menunames.h"
#include "app/module1.h"
#include "app_fixture.h"
#include "platform/application.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtrender.h"
#include "platform/qt/qtview.h"
#include "prefs/colours.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"

namespace {

class SongWindowsView : public kvtest::QtTest {
 protected:
  void SetUp() override {
    // The main window's activation gives it, and through it the song windows, the scheme's colours.
    kvtest::startProgram({.session = true, .tracks = "16", .colorScheme = 1, .mainWindowActive = true});
  }
};

TEST_F(SongWindowsView, TheTrackSheetRendersInTheSchemesColoursAtItsDesignPlaces) {
  kv::Module1::td[0][0] = "Kick";
  auto& w = kv::lbwindow();
  w.Activate();
  const QImage img = kv::qt::renderWindow(w);
  ASSERT_EQ(img.size(), QSize(800, 640));
  kvtest::keepPicture(img, "lbwindow.png");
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
  kvtest::keepPicture(img, "midiwindow.png");
  EXPECT_EQ(img.pixelColor(5, 630), kv::qt::toQColor(kv::Module1::screens));
  EXPECT_EQ(img.pixelColor(740, 540), kv::qt::toQColor(kv::Module1::inputcell));
}

// The first showing in a run already has the design's row heights, so every row the design shows fits
// whole: the track sheet's ten effects rows without a scroll bar, and the lyrics window's twenty songs.
TEST_F(SongWindowsView, ListsHaveTheirDesignRowHeightsFromTheFirstShowing) {
  struct Case {
    const char* name;
    kv::Window& window;
    kv::ListBox& list;
    int rowsInView;
  };
  for (const Case& c : {Case{"track sheet", kv::lbwindow(), kv::lbwindow().Box(), 10},
                        Case{"lyrics", kv::lyricswindow(), kv::lyricswindow().box(), 20}}) {
    SCOPED_TRACE(c.name);
    while (c.list.listCount() < 20) c.list.addRow("");
    showActive(c.window);
    QCoreApplication::processEvents();
    auto* t = widget<QTableWidget>(c.list);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowHeight(0), c.list.rowHeight());
    const QRect last = t->visualRect(t->model()->index(c.rowsInView - 1, 0));
    EXPECT_LE(last.bottom(), t->viewport()->height() - 1);
    EXPECT_EQ(t->rowHeight(c.rowsInView - 1), c.list.rowHeight());
    // Only rows beyond those in view call for a scroll bar.
    EXPECT_EQ(t->verticalScrollBar()->maximum() > 0, c.list.listCount() > c.rowsInView);
    const int firstColumn = t->columnWidth(0);
    c.window.hide();
    c.window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(t->columnWidth(0), firstColumn);
    c.window.hide();
  }
}

// A multi-line field one line high, like a track name, shows no scroll bar and keeps its width for the
// text; a taller one still scrolls text that does not fit.
TEST_F(SongWindowsView, OneLineHighFieldsShowNoScrollBars) {
  auto& w = kv::lbwindow();
  showActive(w);
  w.scfield().setText(std::string(100, 'x'));
  QCoreApplication::processEvents();
  for (int i = 0; i < 32; ++i) {
    auto* f = widget<QPlainTextEdit>(w.t(i));
    ASSERT_NE(f, nullptr);
    w.t(i).setText("Backing vocals 12");
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->verticalScrollBar()->isVisible()) << "track " << i + 1;
    EXPECT_FALSE(f->horizontalScrollBar()->isVisible()) << "track " << i + 1;
  }
  w.scfield().setText(std::string(100, 'x') + "\n\n\n\n\n");
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget<QPlainTextEdit>(w.scfield())->verticalScrollBar()->isVisible());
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

// What the screen shows of a grid's rows after clicks, read from the window's backing store as it was last
// painted (a fresh rendering would repaint every row from the selection and hide a row left stale): for each
// row, whether a blank spot at the right end of the cell is drawn in the highlight colour.
std::vector<bool> rowsShownHighlighted(QTableWidget* t) {
  QCoreApplication::processEvents();
  QWidget* top = t->window();
  const QImage shown = top->screen()->grabWindow(top->winId()).toImage();
  const QColor highlight = t->palette().color(QPalette::Active, QPalette::Highlight);
  std::vector<bool> rows;
  for (int r = 0; r < t->rowCount(); ++r) {
    const QRect cell = t->visualRect(t->model()->index(r, t->columnCount() - 1));
    const QPoint spot = t->viewport()->mapTo(top, QPoint(cell.right() - 3, cell.center().y()));
    rows.push_back(shown.pixelColor(spot) == highlight);
  }
  return rows;
}

// After a click on a cell of another row, the highlight is on the clicked row alone, and typing goes there.
TEST_F(SongWindowsView, TheHighlightFollowsTheClickedRowInBothGrids) {
  using kv::Module1::fxdata;
  using kv::Module1::mididata;
  kv::Module1::sid = 1;
  struct Case {
    const char* what;
    kv::Window& window;
    kv::ListBox& grid;
    std::function<std::string&(int row, int column)> table;
  };
  auto& sheet = kv::lbwindow();
  auto& midi = kv::Midiwindow();
  const std::vector<Case> cases = {
      {"effects grid", sheet, sheet.Box(), [](int r, int c) -> std::string& { return fxdata[r][c][1]; }},
      {"MIDI grid", midi, midi.Box(), [](int r, int c) -> std::string& { return mididata[r][c][1]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showActive(c.window);
    auto* t = dynamic_cast<QTableWidget*>(kv::qt::widgetOf(c.grid));
    ASSERT_NE(t, nullptr);
    const auto onlyRow = [t](int row) {
      std::vector<bool> want(static_cast<std::size_t>(t->rowCount()), false);
      want[static_cast<std::size_t>(row)] = true;
      return want;
    };
    // A click, a click on another row, an edit there, then a click back on a row above.
    clickTypeReturn(c.grid, 1, 1, "Hall");
    EXPECT_EQ(rowsShownHighlighted(t), onlyRow(1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(4, 2)).center());
    EXPECT_EQ(rowsShownHighlighted(t), onlyRow(4));
    QLineEdit* editor = kvtest::typeIntoCurrentCell(t, "Plate");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.table(4, 2), "Plate");
    EXPECT_EQ(rowsShownHighlighted(t), onlyRow(4));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(2, 0)).center());
    EXPECT_EQ(rowsShownHighlighted(t), onlyRow(2));
    EXPECT_EQ(c.table(1, 1), "Hall");
    c.window.hide();
  }
}

}  // namespace

// A new scheme chosen in the main window reaches an open song window when the window manager activates it
// (a click on its title bar, or switching windows by keyboard), as its activation repaints it.
TEST_F(SongWindowsView, AnOpenWindowTakesANewSchemeWhenTheWindowManagerActivatesIt) {
  for (kv::Window* w : std::initializer_list<kv::Window*>{&kv::lbwindow(), &kv::Midiwindow(), &kv::lyricswindow()}) {
    SCOPED_TRACE(w->className());
    kv::default_();
    showActive(*w);
    showActive(kv::kvwindow());
    kv::red();
    const kv::Color red = *kv::kvwindow().backColor();
    ASSERT_NE(w->backColor(), red);
    QWidget* top = kv::qt::windowWidget(*w);
    ASSERT_NE(top, nullptr);
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    EXPECT_EQ(kv::app().front(), w);
    EXPECT_EQ(w->backColor(), red);
    EXPECT_EQ(kv::qt::renderWindow(*w).pixelColor(5, 630), kv::qt::toQColor(red));
    w->hide();
  }
}

// A scheme chosen from the Colours menu of a song window reaches that window at once, and the windows under
// it: the main window and, under the lyrics, the track sheet.
class SongWindowsMenuView : public kvtest::ProgramAtHomeTest {
 protected:
  void SetUp() override {
    ProgramAtHomeTest::SetUp();
    startWithMenus({.session = true, .tracks = "16", .colorScheme = 1, .mainWindowActive = true});
  }
};

TEST_F(SongWindowsMenuView, ASchemeChosenInASongWindowReachesItAndTheWindowsUnderItAtOnce) {
  struct Case {
    const char* what;
    std::vector<kv::Window*> shown;  // in the order they are shown, the front one last
  };
  const std::vector<Case> cases = {
      {"track sheet", {&kv::kvwindow(), &kv::lbwindow()}},
      {"MIDI window", {&kv::kvwindow(), &kv::Midiwindow()}},
      {"lyrics over the track sheet", {&kv::kvwindow(), &kv::lbwindow(), &kv::lyricswindow()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kv::default_();
    for (kv::Window* w : c.shown) w->show();
    kv::Window& front = *c.shown.back();
    ASSERT_EQ(kv::app().front(), &front);
    ASSERT_TRUE(kv::app().chooseMenu(kv::menu::ColoursRed));
    const kv::Color red = *kv::kvwindow().backColor();
    for (kv::Window* w : c.shown) {
      SCOPED_TRACE(w->className());
      EXPECT_EQ(w->backColor(), red);
      EXPECT_EQ(kv::qt::renderWindow(*w).pixelColor(5, 630), kv::qt::toQColor(red));
    }
    EXPECT_EQ(kv::app().front(), &front);
    // The input colours too: a track name's field, and the lyrics field.
    if (kv::lbwindow().visible()) {
      EXPECT_EQ(kv::lbwindow().t(0).backColor(), kv::Module1::inputcell);
    }
    if (kv::lyricswindow().visible()) {
      EXPECT_EQ(kv::lyricswindow().lyfield().backColor(), kv::Module1::inputcell);
    }
    for (auto it = c.shown.rbegin(); it != c.shown.rend(); ++it) (*it)->hide();
  }
}
