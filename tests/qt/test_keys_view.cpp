// Keys and focus as a person meets them on screen: keypad Enter, the selection a field's focus handler
// makes, the keys held as a field takes the focus, and the note pad's insertion point.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "app/module1.h"
#include "prefs/prefswindow.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "tools/notepad_text.h"
#include "tools/noteswindow.h"

namespace kvtest {
namespace {

class KeysView : public QtTest {
 protected:
  void SetUp() override {
    kv::app().reset();
    kv::Module1::reset();
    kv::Module1::arrayfill();
    kv::Module1::tc = "16";
    kv::Module1::sid = 0;
    kv::kvwindow().Activate();
  }

  // The widget a person's click lands in: a multi-line field's text area.
  static QWidget* clickTarget(const kv::EditField& f) {
    QWidget* w = kv::qt::widgetOf(f);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return multi->viewport();
    return w;
  }

  static void click(const kv::EditField& f, Qt::KeyboardModifiers mods = {}) {
    QWidget* w = clickTarget(f);
    QTest::mouseClick(w, Qt::LeftButton, mods, w->rect().center());
    QCoreApplication::processEvents();
  }

  // The widget that Tab reaches from this one, forwards or backwards.
  static QWidget* tabNeighbour(QWidget* w, bool forward) {
    QWidget* n = w;
    do n = forward ? n->nextInFocusChain() : n->previousInFocusChain();
    while (n != w && !(n->isVisible() && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)));
    return n;
  }

  // Takes the focus to the widget before (or after) the field and presses Tab (or Shift-Tab) there.
  static void tabInto(const kv::EditField& f, Qt::KeyboardModifiers mods = {}) {
    QWidget* from = tabNeighbour(kv::qt::widgetOf(f), mods & Qt::ShiftModifier);
    from->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(from, Qt::Key_Tab, mods);
    QCoreApplication::processEvents();
  }

  // Types where the keyboard goes: into the focused widget of the active window.
  static void typeText(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, text);
  }
};

TEST_F(KeysView, KeypadEnterIsRefusedWhereReturnIsAndPressesTheDefaultButtonWhereReturnDoes) {
  auto& sheet = kv::lbwindow();
  showActive(sheet);
  struct Case {
    const char* what;
    kv::EditField& field;
    const std::string& stored;
  };
  const std::vector<Case> cases = {
      {"track name", sheet.t(0), kv::Module1::td[0][0]},
      {"comment", sheet.scfield(), kv::Module1::ct[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.field.setText("");
    click(c.field);
    typeText("Ab");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    typeText("Cd");
    EXPECT_EQ(c.field.text(), "AbCd");
    EXPECT_EQ(c.stored, "AbCd");
  }
  sheet.hide();

  TestWindow dialog(kv::Frame::ModalDialog);
  int oks = 0;
  dialog.ok().Action = [&] { ++oks; };
  showActive(dialog);
  dialog.name().setFocus();
  QTest::keyClick(kv::qt::widgetOf(dialog.name()), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(oks, 1);
}

}  // namespace
}  // namespace kvtest
