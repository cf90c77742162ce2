// Keys and focus as a person meets them on screen: keypad Enter, the selection a field's focus handler
// makes, the keys held as a field takes the focus, and the note pad's insertion point.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "app/module1.h"
#include "app_fixture.h"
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
  void SetUp() override { startProgram({.session = true, .tracks = "16", .mainWindowActive = true}); }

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

TEST_F(KeysView, AClickIntoATrackNameSelectsItWholeSoTypingReplacesIt) {
  auto& sheet = kv::lbwindow();
  kv::Module1::td[0][0] = "Kick In";
  kv::Module1::td[1][0] = "Snare";
  kv::Module1::sqt[0][0] = "Intro";
  showActive(sheet);
  struct Case {
    const char* what;
    kv::EditField& field;
    bool click;  // else Tab from the field before
    const char* typed;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"click into a track name", sheet.t(0), true, "X", true},
      {"Tab into a track name", sheet.t(1), false, "Y", true},
      // A cue text's focus selects nothing of its own: the click places the caret.
      {"click into a cue text", sheet.qt(0), true, "Z", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = c.field.text();
    sheet.setFocusTo(nullptr);
    QCoreApplication::processEvents();
    c.click ? click(c.field) : tabInto(c.field);
    ASSERT_EQ(sheet.focus(), &c.field);
    if (c.replaced) {
      EXPECT_EQ(c.field.selStart(), 0);
      EXPECT_EQ(c.field.selLength(), static_cast<int>(before.size()));
    }
    typeText(c.typed);
    if (c.replaced)
      EXPECT_EQ(c.field.text(), c.typed);
    else
      EXPECT_EQ(c.field.text().size(), before.size() + 1) << c.field.text();
  }
}

TEST_F(KeysView, AShiftClickOrShiftTabIntoTheCountyFieldEmptiesIt) {
  auto& prefs = kv::prefswindow();
  showActive(prefs);
  enum class How { Click, Tab };
  struct Case {
    const char* what;
    How how;
    Qt::KeyboardModifiers mods;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"click", How::Click, {}, "Shire"},
      {"Shift-click", How::Click, Qt::ShiftModifier, ""},
      {"Tab", How::Tab, {}, "Shire"},
      {"Shift-Tab", How::Tab, Qt::ShiftModifier, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.countystate().setText("Shire");
    prefs.abnfield().setFocus();
    QCoreApplication::processEvents();
    c.how == How::Click ? click(prefs.countystate(), c.mods) : tabInto(prefs.countystate(), c.mods);
    EXPECT_EQ(prefs.focus(), &prefs.countystate());
    EXPECT_EQ(prefs.countystate().text(), c.after);
  }
}

TEST_F(KeysView, TheNotePadOpensWithTheCaretAtTheEndOfTheNote) {
  auto& pad = kv::noteswindow();
  kv::notepad::text = "Mix at noon";
  QWidget* top = showActive(pad);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), kv::qt::widgetOf(pad.notefield()));
  typeText("!");
  EXPECT_EQ(pad.notefield().text(), "Mix at noon!");
  pad.hide();
}

}  // namespace
}  // namespace kvtest
