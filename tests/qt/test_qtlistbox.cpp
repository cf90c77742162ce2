// The list box's view: a person's cell edit reaches the list once, an open editor is not lost when the
// window hides or another field takes the focus, and what code does to the list shows in the table.
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "platform/qt/qtconvert.h"
#include "platform/qt/qtrender.h"
#include "qt_fixture.h"

namespace kvtest {
namespace {

// A window fixed at 400 by 260, with an editable grid of three rows and four columns, plus a
// field, a popup and a button that give the tests somewhere else to send focus, choices and
// clicks. Its handlers turn what the grid reports into plain data: a finished cell edit is
// appended to edits and a Change adds one to choices, so a test can tell a missing report from a
// doubled one. They are attached after the rows are filled, so filling them leaves no trace in
// either.
class GridWindow : public kv::Window {
 public:
  GridWindow() : Window("gridwindow") {
    kv::WindowDesign d;
    d.title = "Grid";
    d.left = 40;
    d.top = 60;
    d.width = d.minWidth = d.maxWidth = 400;
    d.height = d.minHeight = d.maxHeight = 260;
    kv::applyDesign(*this, d);
    kv::DesignRows rows;
    kv::ControlDesign& g = rows.add(kv::Kind::ListBox, "grid", -1, {10, 10, 380, 150});
    g.columnCount = 4;
    g.hasHeading = true;
    g.headings = {"Unit", "Program", "Param", "setting"};
    g.columnWidths = "80,100";
    g.rowHeight = 20;
    rows.add(kv::Kind::EditField, "field", -1, {10, 170, 120, 22});
    rows.add(kv::Kind::PopupMenu, "popup", -1, {140, 170, 120, 22});
    rows.add(kv::Kind::PushButton, "close", -1, {300, 220, 80, 25}).text = "Close";
    kv::build(*this, rows.rows);
    for (int r = 0; r < 3; ++r) {
      grid().addRow("unit" + std::to_string(r));
      for (int c = 0; c < 4; ++c) {
        if (c > 0) grid().setCell(r, c, "");
        grid().setCellEditable(r, c, true);
      }
    }
    grid().CellAction = [this](int r, int c) { edits.push_back({r, c, grid().cell(r, c)}); };
    grid().Change = [this] { ++choices; };
    close().Action = [this] { hide(); };
  }

  kv::ListBox& grid() const { return get<kv::ListBox>("grid"); }
  kv::EditField& field() const { return get<kv::EditField>("field"); }
  kv::PopupMenu& popup() const { return get<kv::PopupMenu>("popup"); }
  kv::PushButton& close() const { return get<kv::PushButton>("close"); }

  struct Edit {
    int row, column;
    std::string text;
    bool operator==(const Edit&) const = default;
  };
  std::vector<Edit> edits;
  int choices = 0;
};

class QtListBox : public QtTest {
 protected:
  QTableWidget* table() { return widget<QTableWidget>(w.grid()); }

  // A person double-clicks a cell, which opens its editor, and types into it.
  QLineEdit* typeIntoCell(int row, int column, const QString& text) {
    QTableWidget* t = table();
    const QRect r = t->visualRect(t->model()->index(row, column));
    // The plain click makes the cell current before the double click opens its editor. It also
    // chooses the row, so listIndex moves before anything is typed.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
    // An item view parents its editors to the viewport. If the cell did not open there is none,
    // and callers assert on the null before they go on.
    auto* editor = t->viewport()->findChild<QLineEdit*>();
    if (!editor) return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
  }

  GridWindow w;
};

TEST_F(QtListBox, TheTableShowsHeadingsWidthsRowHeightAndCells) {
  showActive(w);
  QTableWidget* t = table();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->columnCount(), 4);
  EXPECT_EQ(t->rowCount(), 3);
  EXPECT_FALSE(t->horizontalHeader()->isHidden());
  EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "Program");
  // These two widths come from columnWidths and take 180 of the grid's 380 pixels. With a frame of
  // 1, for example, the two shared columns then get (380 - 2 - 180) / 2 = 99 each.
  EXPECT_EQ(t->columnWidth(0), 80);
  EXPECT_EQ(t->columnWidth(1), 100);
  // The shared columns fill what the frame leaves: every column shows without a horizontal scroll bar.
  EXPECT_EQ(t->columnWidth(2), (w.grid().width() - 2 * t->frameWidth() - 180) / 2);
  EXPECT_LE(t->horizontalHeader()->length(), t->viewport()->width());
  EXPECT_EQ(t->rowHeight(0), 20);
  EXPECT_EQ(t->item(2, 0)->text(), "unit2");

  w.grid().setCell(1, 3, "wet");
  EXPECT_EQ(t->item(1, 3)->text(), "wet");
  w.grid().setHeading(3, "mix");
  EXPECT_EQ(t->horizontalHeaderItem(3)->text(), "mix");
  w.grid().setListIndex(2);
  EXPECT_EQ(t->currentRow(), 2);
  // Choosing a row by code raises Change. Emptying the list below does not, although the chosen
  // row goes with it, so the count stays at 1.
  EXPECT_EQ(w.choices, 1);
  w.grid().deleteAllRows();
  EXPECT_EQ(t->rowCount(), 0);
  EXPECT_EQ(w.choices, 1);
}

TEST_F(QtListBox, TypingACellReachesTheListOnce) {
  showActive(w);
  QLineEdit* editor = typeIntoCell(1, 2, "Hall");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(w.grid().editing());
  EXPECT_TRUE(w.edits.empty());
  QTest::keyClick(editor, Qt::Key_Return);
  // The table finishes the edit from the event loop.
  QCoreApplication::processEvents();
  EXPECT_EQ(w.edits, (std::vector<GridWindow::Edit>{{1, 2, "Hall"}}));
  EXPECT_EQ(w.grid().cell(1, 2), "Hall");
  EXPECT_EQ(table()->item(1, 2)->text(), "Hall");
  // A person's click on a row is a choice of that row.
  EXPECT_EQ(w.grid().listIndex(), 1);
}

// qInstallMessageHandler takes a plain function pointer, so its lambda cannot capture anything and
// the messages have to be gathered at namespace scope. Each case clears the vector before it
// installs the handler.
std::vector<QString> qtWarnings;

// Return, keypad Enter and Tab finish a cell's edit once and quietly, Tab then opens the next cell; Escape
// gives the edit up as quietly.
TEST_F(QtListBox, ReturnEnterAndTabFinishTheCellAndTabMovesOnEscapeGivesUp) {
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool kept, movesOn;
  };
  const std::vector<Case> cases = {
      {"Return", Qt::Key_Return, {}, true, false},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true, false},
      {"Tab", Qt::Key_Tab, {}, true, true},
      {"Escape", Qt::Key_Escape, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GridWindow g;
    showActive(g);
    auto* t = widget<QTableWidget>(g.grid());
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(1, 1)).center());
    QLineEdit* editor = typeIntoCurrentCell(t, "Hall");
    ASSERT_NE(editor, nullptr);
    qtWarnings.clear();
    // The handler goes in only after the text is typed, so it hears just the finishing key. It
    // stays until the events have run, because the table finishes the edit there and a warning
    // from that late step would otherwise go unseen.
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
          if (type != QtDebugMsg) qtWarnings.push_back(m);
        });
    QTest::keyClick(editor, c.key, c.mods);
    QCoreApplication::processEvents();
    qInstallMessageHandler(before);
    EXPECT_EQ(qtWarnings, std::vector<QString>{});
    const std::vector<GridWindow::Edit> kept{{1, 1, "Hall"}};
    // For Tab this means the single entry {1, 1, "Hall"}, although a second editor is open by now:
    // opening it must not count as an edit. For Escape there is no entry at all.
    EXPECT_EQ(g.edits, c.kept ? kept : std::vector<GridWindow::Edit>{});
    EXPECT_EQ(g.grid().editing(), c.movesOn);
    if (c.movesOn) {
      EXPECT_EQ(g.grid().editorColumn(), 2);
      EXPECT_NE(openCellEditor(t), nullptr);
    }
    g.hide();
  }
}

TEST_F(QtListBox, OneClickOnACellThenTypingEditsTheCellClickedWhateverRowWasChosenBefore) {
  struct Case {
    const char* what;
    int chosenBefore;  // -1: none
  };
  const std::vector<Case> cases = {{"no row chosen", -1}, {"another row chosen", 0}, {"the same row chosen", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GridWindow g;
    showActive(g);
    // Set by code before the click, so the click lands on a list with no choice, with another row
    // chosen, or with this row chosen already. All three must end with the same cell edited.
    g.grid().setListIndex(c.chosenBefore);
    QTableWidget* t = widget<QTableWidget>(g.grid());
    ASSERT_NE(t, nullptr);
    const QRect cell = t->visualRect(t->model()->index(1, 2));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QLineEdit* editor = typeIntoCurrentCell(t, "Hall");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.edits, (std::vector<GridWindow::Edit>{{1, 2, "Hall"}}));
    // Column 0 must keep its name: text that went to the row's first cell instead of the clicked
    // one would show up here.
    EXPECT_EQ(g.grid().cell(1, 0), "unit1");
    EXPECT_EQ(g.grid().listIndex(), 1);
    EXPECT_EQ(t->currentColumn(), 2);
    g.hide();
  }
}

TEST_F(QtListBox, EscapeGivesTheEditUp) {
  showActive(w);
  QLineEdit* editor = typeIntoCell(0, 1, "Plate");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  // Checked straight after the key, without running the event loop as the Return tests do: Escape
  // has to end the editing at once.
  EXPECT_FALSE(w.grid().editing());
  EXPECT_TRUE(w.edits.empty());
  EXPECT_EQ(w.grid().cell(0, 1), "");
}

TEST_F(QtListBox, AnOpenEditorIsCommittedWhenAnotherFieldTakesTheFocusAndOnClose) {
  showActive(w);
  ASSERT_NE(typeIntoCell(2, 0, "Lexicon"), nullptr);
  QTest::mouseClick(kv::qt::widgetOf(w.field()), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.edits, (std::vector<GridWindow::Edit>{{2, 0, "Lexicon"}}));
  EXPECT_TRUE(w.field().hasFocus());

  w.edits.clear();
  ASSERT_NE(typeIntoCell(0, 3, "12"), nullptr);
  QTest::mouseClick(kv::qt::widgetOf(w.close()), Qt::LeftButton);
  // No events are run between the click and these checks, so the window must be hidden and the
  // edit reported by the time the click returns. A commit that waited for the event loop would
  // fail here.
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(w.edits, (std::vector<GridWindow::Edit>{{0, 3, "12"}}));
  // Running the events now gives a delayed second commit its chance to appear; the size must still
  // be 1.
  QCoreApplication::processEvents();
  EXPECT_EQ(w.edits.size(), 1u);
}

TEST_F(QtListBox, CellsAreDrawnInThePaintHandlersColours) {
  const kv::Color paper = kv::Color::rgb(0x10, 0x90, 0x30);
  w.grid().CellBackgroundPaint = [&](kv::ListBox::CellGraphics& g, int, int) {
    g.foreColor = paper;
    g.fillRect();
    return false;
  };
  w.show();
  QTableWidget* t = table();
  const QImage image = kv::qt::renderWindow(w);
  const QRect cell = t->visualRect(t->model()->index(2, 3));
  // visualRect is in the viewport's coordinates and the image in those of the content widget,
  // hence the mapping. The point lies just inside the top right corner of a cell whose text is
  // empty, so it meets the background and no lettering.
  const QPoint at = t->viewport()->mapTo(kv::qt::contentWidget(w), cell.topLeft() + QPoint(cell.width() - 3, 3));
  EXPECT_EQ(image.pixelColor(at), kv::qt::toQColor(paper));
}

TEST_F(QtListBox, APopupRefilledByCodeRaisesNothingOnScreen) {
  int changes = 0;
  w.popup().Change = [&] { ++changes; };
  w.show();
  for (const char* r : {"one", "two"}) w.popup().addRow(r);
  w.popup().setListIndex(1);
  EXPECT_EQ(changes, 1);
  auto* combo = widget<QComboBox>(w.popup());
  w.popup().deleteAllRows();
  for (const char* r : {"three", "four", "five"}) w.popup().addRow(r);
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo->count(), 3);
  // A QComboBox makes the first row current when rows are added to an empty one. The list's own
  // index must stay at -1 all the same, so that nothing counts as chosen after the refill.
  EXPECT_EQ(w.popup().listIndex(), -1);
  w.popup().setListIndex(2);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(changes, 2);
}

TEST_F(QtListBox, AFunctionKeyReachesTheWindowFromEveryKindOfControlAndNoneTakesItForItself) {
  struct KeyWindow : GridWindow {
    // The function keys held each time the window heard a key.
    std::vector<std::vector<int>> heard;
    // Asks the application which keys are held instead of reading the argument, so the key state
    // has to be up to date by the time the window hears the key. Each call adds one entry, even
    // when neither key is held.
    bool KeyDown(const std::string&) override {
      std::vector<int> held;
      for (const int key : {kv::kKeyF2, kv::kKeyF4})
        if (kv::app().keyIsDown(key)) held.push_back(key);
      heard.push_back(held);
      return false;
    }
  };
  // List is the same grid as Grid, but with every cell made uneditable before the window shows.
  enum class From { Field, Popup, Grid, CellEditor, List };
  struct Case {
    const char* what;
    From from;
  };
  const std::vector<Case> cases = {
      {"text field", From::Field},
      {"popup", From::Popup},
      {"grid", From::Grid},
      {"open cell editor", From::CellEditor},
      {"list of fixed cells", From::List},
  };
  const std::vector<std::pair<Qt::Key, int>> keys = {{Qt::Key_F4, kv::kKeyF4}, {Qt::Key_F2, kv::kKeyF2}};
  for (const Case& c : cases)
    for (const auto& [qtKey, code] : keys) {
      SCOPED_TRACE(std::string(c.what) + (code == kv::kKeyF4 ? " F4" : " F2"));
      KeyWindow k;
      if (c.from == From::List)
        for (int r = 0; r < k.grid().listCount(); ++r)
          for (int col = 0; col < k.grid().columnCount(); ++col) k.grid().setCellEditable(r, col, false);
      showActive(k);
      auto* t = widget<QTableWidget>(k.grid());
      auto* combo = widget<QComboBox>(k.popup());
      ASSERT_NE(t, nullptr);
      ASSERT_NE(combo, nullptr);
      // The popup needs rows, or F4 would have nothing to open and the check that its list stays
      // shut would prove little.
      for (const char* r : {"one", "two"}) k.popup().addRow(r);
      QWidget* target = nullptr;
      switch (c.from) {
        case From::Field:
          k.field().setFocus();
          target = widget(k.field());
          break;
        case From::Popup:
          combo->setFocus(Qt::OtherFocusReason);
          target = combo;
          break;
        case From::Grid:
        case From::CellEditor:
        case From::List: {
          const QPoint cell = t->visualRect(t->model()->index(1, 2)).center();
          QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell);
          if (c.from == From::CellEditor) QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell);
          target = c.from == From::CellEditor ? openCellEditor(t) : static_cast<QWidget*>(t);
          break;
        }
      }
      ASSERT_NE(target, nullptr);
      QTest::keyPress(target, qtKey);
      QTest::keyRelease(target, qtKey);
      // One call, with this key alone held: for F4 the only entry is {kKeyF4}. An empty heard
      // means the control kept the key, and two entries mean it was passed on twice.
      EXPECT_EQ(k.heard, std::vector<std::vector<int>>{{code}});
      EXPECT_EQ(k.field().text(), "");
      // Neither F4 opens the popup's list nor F2 a cell's editor; an editor already open stays so.
      EXPECT_FALSE(combo->view()->isVisible());
      EXPECT_EQ(openCellEditor(t) != nullptr, c.from == From::CellEditor);
      // A failed EXPECT does not end the test, so a list that did open is closed here before the
      // next case.
      combo->hidePopup();
      k.hide();
    }
}

}  // namespace
}  // namespace kvtest
