// The control views: a person's input on a widget reaches the control once and by the control's rules,
// and what code does to a control shows in its widget.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QWindow>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qtconvert.h"
#include "platform/qt/qtrender.h"
#include "platform/qt/qtview.h"
#include "qt_fixture.h"

namespace kvtest {
namespace {

using kv::qt::widgetOf;

class QtControls : public QtTest {
 protected:
  void SetUp() override {
    for (kv::EditField* f : {&w.name(), &w.notes(), &w.other()}) {
      f->TextChange = [this, f] {
        ++changes;
        byPerson = f->changedByPerson();
      };
    }
    w.show();
  }

  // A click as the window system delivers it: to the window, which finds the widget under the point.
  void clickWindowAt(QPoint at, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(kv::qt::windowWidget(w)->windowHandle(), Qt::LeftButton, mods, at);
  }

  TestWindow w;
  int changes = 0;
  bool byPerson = false;
};

TEST_F(QtControls, TypingReachesTheFieldOncePerCharacterAndNeverTheWindow) {
  auto* line = widget<QLineEdit>(w.other());
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, "abc");
  EXPECT_EQ(w.other().text(), "abc");
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(byPerson);
  QTest::keyClick(line, Qt::Key_Backspace);
  EXPECT_EQ(w.other().text(), "ab");
  EXPECT_EQ(changes, 4);

  auto* multi = widget<QPlainTextEdit>(w.notes());
  ASSERT_NE(multi, nullptr);
  changes = 0;
  QTest::keyClicks(multi, "ab");
  QTest::keyClick(multi, Qt::Key_Return);
  QTest::keyClicks(multi, "c");
  EXPECT_EQ(w.notes().text(), "ab\rc");
  EXPECT_EQ(changes, 4);
  // Characters a field took are not the window's keys as well.
  EXPECT_TRUE(w.keys.empty());
}

TEST_F(QtControls, TextSetByCodeShowsInTheWidgetWithTheCaretAtItsEnd) {
  w.other().setText("Hi");
  auto* line = widget<QLineEdit>(w.other());
  EXPECT_EQ(line->text(), "Hi");
  EXPECT_FALSE(byPerson);
  QTest::keyClicks(line, "!");
  EXPECT_EQ(w.other().text(), "Hi!");

  w.notes().setText("one\rtwo");
  auto* multi = widget<QPlainTextEdit>(w.notes());
  EXPECT_EQ(multi->toPlainText(), "one\ntwo");
  QTest::keyClicks(multi, "!");
  EXPECT_EQ(w.notes().text(), "one\rtwo!");
}

TEST_F(QtControls, TheLimitBindsTypingButNotCode) {
  struct Case {
    const char* field;
    int limit;
  };
  for (const Case& c : {Case{"name", 5}, Case{"notes", 8}}) {
    SCOPED_TRACE(c.field);
    auto& field = w.get<kv::EditField>(c.field);
    QWidget* widget = widgetOf(field);
    changes = 0;
    QTest::keyClicks(widget, "abcdefghijklmn");
    EXPECT_EQ(field.text(), std::string("abcdefghijklmn").substr(0, c.limit));
    EXPECT_EQ(changes, c.limit);

    const std::string longer = "0123456789ABCDEF";
    field.setText(longer);
    const QString shown = field.multiline() ? static_cast<QPlainTextEdit*>(widget)->toPlainText()
                                            : static_cast<QLineEdit*>(widget)->text();
    EXPECT_EQ(shown.toStdString(), longer);

    changes = 0;
    QTest::keyClicks(widget, "x");
    EXPECT_EQ(field.text(), longer);
    EXPECT_EQ(changes, 0);
    // Deleting is always allowed, even while the text is over the limit.
    QTest::keyClick(widget, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), longer.substr(0, longer.size() - 1));
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(QtControls, APasteIntoASingleLineFieldLosesItsLineBreaks) {
  QGuiApplication::clipboard()->setText("ab\r\ncd\nef");
  auto* line = widget<QLineEdit>(w.other());
  line->paste();
  EXPECT_EQ(w.other().text(), "abcdef");
  EXPECT_EQ(line->text(), "abcdef");
  EXPECT_EQ(changes, 1);
}

TEST_F(QtControls, AFieldsKeyDownCanSwallowTypedKeys) {
  std::vector<std::string> heard;
  w.other().KeyDown = [&](const std::string& k) {
    heard.push_back(k);
    return k == "x";
  };
  QTest::keyClicks(widget(w.other()), "axb");
  QTest::keyClick(widget(w.other()), Qt::Key_Left);
  EXPECT_EQ(w.other().text(), "ab");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "x", "b", "\x1c"}));
}

TEST_F(QtControls, AClickFocusesAFieldOnlyWhenMouseDownLeavesItAlone) {
  ASSERT_NE(showActive(w), nullptr);
  int downs = 0, gotFocus = 0;
  bool consume = true;
  w.other().MouseDown = [&](int, int) {
    ++downs;
    return consume;
  };
  w.other().GotFocus = [&] { ++gotFocus; };
  QWidget* other = widgetOf(w.other());

  clickWindowAt(QPoint(170, 20));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(w.focus(), nullptr);
  EXPECT_FALSE(other->hasFocus());

  consume = false;
  clickWindowAt(QPoint(170, 20));
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(w.focus(), &w.other());
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(gotFocus, 1);

  // The focus set by code moves the keyboard too.
  w.name().setFocus();
  EXPECT_TRUE(widgetOf(w.name())->hasFocus());
  EXPECT_EQ(w.focus(), &w.name());
  // Tab goes through the fields in creation order, and the window hears of it.
  QTest::keyClick(widgetOf(w.name()), Qt::Key_Tab);
  EXPECT_EQ(w.focus(), &w.notes());
  EXPECT_TRUE(widgetOf(w.notes())->hasFocus());
}

TEST_F(QtControls, SelectionsCountCharactersOnBothSides) {
  // The face takes two UTF-16 units but is one character.
  w.other().setText(
      "a\xF0\x9F\x98\x80"
      "bc");
  auto* line = widget<QLineEdit>(w.other());
  w.other().setSelection(2, 1);
  EXPECT_EQ(line->selectedText(), "b");
  line->setSelection(0, 3);
  EXPECT_EQ(w.other().selStart(), 0);
  EXPECT_EQ(w.other().selLength(), 2);
  line->setCursorPosition(4);
  EXPECT_EQ(w.other().selStart(), 3);
  EXPECT_EQ(w.other().selLength(), 0);
}

TEST_F(QtControls, HidingOrDisablingTheFocusedFieldLeavesTheWindowsFocusAlone) {
  ASSERT_NE(showActive(w), nullptr);
  int gotFocus = 0;
  w.name().GotFocus = [&] { ++gotFocus; };
  w.notes().GotFocus = [&] { ++gotFocus; };
  w.other().setFocus();
  ASSERT_TRUE(widgetOf(w.other())->hasFocus());
  w.other().setVisible(false);
  w.other().setVisible(true);
  w.other().setEnabled(false);
  // Qt would have handed the focus on to the next field.
  EXPECT_EQ(w.focus(), &w.other());
  EXPECT_EQ(gotFocus, 0);
}

// A field keeps its caret and selection where the person left them, in the editor as in the field: after
// typing, and while it is hidden or disabled for a moment and then takes the keyboard again.
TEST_F(QtControls, AFieldGettingTheKeyboardBackKeepsItsCaretAndSelection) {
  ASSERT_NE(showActive(w), nullptr);
  struct Case {
    const char* what;
    kv::EditField& field;
    bool disable;  // else hide
  };
  const std::vector<Case> cases = {
      {"one-line field disabled", w.other(), true},
      {"one-line field hidden", w.other(), false},
      {"multi-line field disabled", w.notes(), true},
      {"multi-line field hidden", w.notes(), false},
  };
  // What the editor has selected, in UTF-16 units.
  const auto editorSelection = [](QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      return line->hasSelectedText() ? std::pair(line->selectionStart(), line->selectionEnd())
                                     : std::pair(line->cursorPosition(), line->cursorPosition());
    const QTextCursor c = qobject_cast<QPlainTextEdit*>(editor)->textCursor();
    return std::pair(c.selectionStart(), c.selectionEnd());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.field.setText("");
    c.field.setFocus();
    QWidget* editor = widgetOf(c.field);
    ASSERT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, "Hello");
    EXPECT_EQ(c.field.selStart(), 5);
    EXPECT_EQ(c.field.selLength(), 0);
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(c.field.selStart(), 2);
    ASSERT_EQ(c.field.selLength(), 2);
    if (c.disable) {
      c.field.setEnabled(false);
      c.field.setEnabled(true);
    } else {
      c.field.setVisible(false);
      c.field.setVisible(true);
    }
    EXPECT_EQ(w.focus(), &c.field);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(c.field.selStart(), 2);
    EXPECT_EQ(c.field.selLength(), 2);
    EXPECT_EQ(editorSelection(editor), std::pair(2, 4));
    QTest::keyClicks(QApplication::focusWidget(), "y");
    EXPECT_EQ(c.field.text(), "Heyo");
  }
}

TEST_F(QtControls, ThePointerEnteringAndLeavingAControlReachesIt) {
  ASSERT_NE(showActive(w), nullptr);
  std::vector<std::string> seen;
  w.label().MouseEnter = [&] { seen.push_back("enter"); };
  w.label().MouseExit = [&] { seen.push_back("exit"); };
  QWindow* window = kv::qt::windowWidget(w)->windowHandle();
  QTest::mouseMove(window, QPoint(300, 150));
  QTest::mouseMove(window, QPoint(17, 114));
  QTest::mouseMove(window, QPoint(20, 116));
  QTest::mouseMove(window, QPoint(300, 150));
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(QtControls, AClickReachesMouseDownWithItsModifierKeys) {
  struct Case {
    Qt::KeyboardModifiers qt;
    int expected;
  };
  const Case cases[] = {
      {Qt::NoModifier, 0},
      {Qt::ControlModifier, kv::kCommand},
      {Qt::ShiftModifier, kv::kShift},
      {Qt::AltModifier, kv::kOption},
      // Window managers often keep Alt-click, so Meta counts as Option too.
      {Qt::MetaModifier, kv::kOption},
      {Qt::ControlModifier | Qt::ShiftModifier, kv::kCommand | kv::kShift},
  };
  int seen = -1;
  QPoint at;
  w.label().MouseDown = [&](int x, int y) {
    seen = kv::Application::instance().modifiers();
    at = QPoint(x, y);
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    seen = -1;
    clickWindowAt(QPoint(17, 114), c.qt);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(at, QPoint(7, 4));
    EXPECT_EQ(kv::Application::instance().modifiers(), 0);
  }
}

TEST_F(QtControls, OnlyAClickWhereNoControlLiesIsTheWindows) {
  // A label lets its presses through to the content widget; they are still the label's.
  clickWindowAt(QPoint(17, 114));
  EXPECT_TRUE(w.clicks.empty());
  clickWindowAt(QPoint(300, 150), Qt::ShiftModifier);
  EXPECT_EQ(w.clicks, (std::vector<std::pair<int, int>>{{300, 150}}));
}

TEST_F(QtControls, ButtonsCheckBoxesRadiosAndPopupsFollowTheirControls) {
  int actions = 0, flagActions = 0, changesOfChoice = 0;
  w.ok().Action = [&] { ++actions; };
  w.flag().Action = [&] { ++flagActions; };
  w.popup().Change = [&] { ++changesOfChoice; };

  // The group box lies over the check box, yet the click reaches the check box.
  clickWindowAt(QPoint(20, 144));
  EXPECT_TRUE(w.flag().value());
  EXPECT_EQ(flagActions, 1);
  EXPECT_TRUE(widget<QCheckBox>(w.flag())->isChecked());

  QTest::mouseClick(widgetOf(w.ok()), Qt::LeftButton);
  EXPECT_EQ(actions, 1);

  auto* one = widget<QRadioButton>(w.one());
  auto* two = widget<QRadioButton>(w.two());
  QTest::mouseClick(two, Qt::LeftButton);
  EXPECT_TRUE(w.two().value());
  EXPECT_FALSE(w.one().value());
  EXPECT_FALSE(one->isChecked());
  // Qt would uncheck a checked radio button that is clicked again; the control keeps it selected.
  QTest::mouseClick(two, Qt::LeftButton);
  EXPECT_TRUE(w.two().value());
  EXPECT_TRUE(two->isChecked());

  auto* combo = widget<QComboBox>(w.popup());
  ASSERT_EQ(combo->count(), 3);
  emit combo->activated(2);
  EXPECT_EQ(w.popup().listIndex(), 2);
  EXPECT_EQ(changesOfChoice, 1);
  w.popup().deleteAllRows();
  w.popup().addRow("Cyan");
  EXPECT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->itemText(0), "Cyan");
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(changesOfChoice, 1);
}

// Popups given one list show it from one set of rows on screen; a popup that then changes its rows shows
// its own, and the others keep theirs and their chosen rows.
TEST_F(QtControls, PopupsSharingRowsShowThemOnceAndAChangedOneGoesItsOwnWay) {
  TestWindow second;
  second.show();
  auto* mine = widget<QComboBox>(w.popup());
  auto* theirs = widget<QComboBox>(second.popup());
  const auto shown = [](QComboBox* c) {
    QStringList rows;
    for (int i = 0; i < c->count(); ++i) rows << c->itemText(i);
    return rows;
  };
  for (const std::vector<std::string>& fill : {std::vector<std::string>{"Ann", "Bo", "Cy"}, {"Di", "Ed"}}) {
    const auto rows = std::make_shared<kv::RowList>(fill);
    w.popup().setRows(rows);
    second.popup().setRows(rows);
    ASSERT_EQ(mine->model(), theirs->model());
    w.popup().setListIndex(1);
    EXPECT_EQ(mine->currentIndex(), 1);
    EXPECT_EQ(theirs->currentIndex(), -1);

    second.popup().removeRow(0);
    second.popup().addRow("Flo");
    EXPECT_NE(mine->model(), theirs->model());
    QStringList expected;
    for (const std::string& row : fill) expected << QString::fromStdString(row);
    EXPECT_EQ(shown(mine), expected);
    EXPECT_EQ(mine->currentIndex(), 1);
    expected.removeFirst();
    expected << "Flo";
    EXPECT_EQ(shown(theirs), expected);
    EXPECT_EQ(w.popup().rows(), fill);
  }
}

TEST_F(QtControls, CaptionsShowAsTheyStand) {
  EXPECT_EQ(widget<QLabel>(w.label())->text(), "Tom && Jerry");
  EXPECT_EQ(widget<QLabel>(w.label())->textFormat(), Qt::PlainText);
  // A button shows "O&K"; Qt needs the ampersand doubled for that.
  EXPECT_EQ(widget<QPushButton>(w.ok())->text(), "O&&K");
  w.label().setCaption("<b>bold</b>\rnext");
  EXPECT_EQ(widget<QLabel>(w.label())->text(), "<b>bold</b>\nnext");
}

// A caption is fitted to each new box it is given, and the label is placed for the font it is then drawn in:
// as tall as a line of it, and as wide as the caption where it overflows at the smallest size.
TEST_F(QtControls, ALabelGivenANewBoxIsPlacedForTheFontFittedToIt) {
  auto* label = widget<QLabel>(w.label());
  w.label().setFont({.name = "System", .size = 14});
  w.label().setCaption("A caption of some length");
  const int whole = QFontMetrics(kv::qt::qtFont(w.label().font())).horizontalAdvance(label->text()) + 2;
  for (int width : {whole / 2, whole + 20, whole - 10, whole / 2, whole}) {
    SCOPED_TRACE(width);
    w.label().setBounds({10, 110, width, 12});
    const QFontMetrics m(label->font());
    EXPECT_GE(label->height(), m.height());
    EXPECT_GE(label->width(), m.horizontalAdvance(label->text()) + 2);
    EXPECT_GE(label->width(), width);
  }
}

TEST_F(QtControls, WidgetsShowWhileTheirControlAndItsEnclosureAreVisible) {
  QWidget* flag = widgetOf(w.flag());
  EXPECT_TRUE(flag->isVisible());
  w.flag().setVisible(false);
  EXPECT_FALSE(flag->isVisible());
  w.flag().setVisible(true);
  w.group().setVisible(false);
  EXPECT_FALSE(flag->isVisible());
  w.group().setVisible(true);
  EXPECT_TRUE(flag->isVisible());

  w.other().setEnabled(false);
  EXPECT_FALSE(widgetOf(w.other())->isEnabled());
  w.other().setReadOnly(true);
  w.other().setEnabled(true);
  EXPECT_TRUE(widget<QLineEdit>(w.other())->isReadOnly());
}

TEST_F(QtControls, FontsMapToMetricClonesAtTheDesignsPixelSizes) {
  struct Case {
    const char* name;
    int size;
    QString family;
  };
  const Case cases[] = {
      {"Times", 14, "Liberation Serif"},
      {"times", 18, "Liberation Serif"},
      {"Times CE", 14, "Liberation Serif"},
      {"Courier", 10, "Liberation Mono"},
      {"System", 12, QFontInfo(QApplication::font()).family()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.label().setFont({c.name, c.size, true, false, false});
    const QFont f = widgetOf(w.label())->font();
    EXPECT_EQ(f.pixelSize(), c.size);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(QFontInfo(f).family(), c.family);
  }
}

// Fonts are made once and handed out again, so the same design font asked for with one style more or
// less, or after the application font has changed, must still come out as asked.
TEST_F(QtControls, FontsKeepEveryStyleAndFollowTheApplicationFont) {
  const kv::Font plain{"Courier", 10, false, false, false};
  for (const kv::Font& f :
       {plain, kv::Font{"Courier", 10, true, false, false}, kv::Font{"Courier", 10, false, true, false},
        kv::Font{"Courier", 10, false, false, true}, kv::Font{"Courier", 11, false, false, false},
        kv::Font{"Times", 10, false, false, false}, plain}) {
    SCOPED_TRACE(f.name + " " + std::to_string(f.size));
    const QFont q = kv::qt::qtFont(f);
    EXPECT_EQ(q.pixelSize(), f.size);
    EXPECT_EQ(q.bold(), f.bold);
    EXPECT_EQ(q.italic(), f.italic);
    EXPECT_EQ(q.underline(), f.underline);
    EXPECT_EQ(QFontInfo(q).family(), f.name == "Times" ? "Liberation Serif" : "Liberation Mono");
  }

  const QFont before = QApplication::font();
  const kv::Font system{"System", 12, false, false, false};
  EXPECT_NE(QFontInfo(kv::qt::qtFont(system)).family(), "Liberation Serif");
  QFont serif = before;
  serif.setFamily(QStringLiteral("Liberation Serif"));
  QApplication::setFont(serif);
  EXPECT_EQ(QFontInfo(kv::qt::qtFont(system)).family(), "Liberation Serif");
  QApplication::setFont(before);
  EXPECT_EQ(QFontInfo(kv::qt::qtFont(system)).family(), QFontInfo(before).family());
}

TEST_F(QtControls, AWindowRendersAtItsExactSize) {
  const QImage image = kv::qt::renderWindow(w);
  EXPECT_EQ(image.size(), QSize(TestWindow::kWidth, TestWindow::kHeight));
  EXPECT_EQ(image.pixelColor(5, 215), kv::qt::toQColor(TestWindow::kBack));
  EXPECT_EQ(image.pixelColor(275, 65), kv::qt::toQColor(TestWindow::kFill));
  // Shown, the content keeps the design's size too.
  EXPECT_EQ(kv::qt::contentWidget(w)->size(), QSize(TestWindow::kWidth, TestWindow::kHeight));
}

TEST_F(QtControls, TheCloseBoxAsksTheWindow) {
  struct Case {
    kv::Frame frame;
    bool closes;
  };
  for (const Case& c : {Case{kv::Frame::Document, true}, Case{kv::Frame::ModalDialog, false}}) {
    TestWindow d(c.frame);
    int cancels = 0;
    d.cancel().Action = [&] { ++cancels; };
    d.show();
    kv::qt::windowWidget(d)->close();
    EXPECT_EQ(d.isClosed(), c.closes);
    EXPECT_EQ(cancels, c.closes ? 0 : 1);
    // A dialog whose cancel button does not hide it stays on screen.
    EXPECT_EQ(kv::qt::windowWidget(d)->isVisible(), !c.closes);
  }
}

}  // namespace
}  // namespace kvtest
