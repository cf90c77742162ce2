// The diary on screen: a key marks the diary changed only when it changes the text of a line, so that
// moving about the lines, a function key or Escape leave nothing for the quit to save.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <string>
#include <vector>

#include "app/module1.h"
#include "app_fixture.h"
#include "qt_fixture.h"
#include "tools/dwindow.h"

namespace kvtest {
namespace {

using kv::Module1::diary;
using kv::Module1::dihaschanged;

class DiaryView : public QtTest {
 protected:
  void SetUp() override {
    startProgram({.session = true});
    kv::Module1::yr = 2026;
    kv::Module1::mnth = 3;
    kv::Module1::da = 2;
  }

  // A key as a person presses it, to whatever has the keyboard.
  static void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, m);
    QCoreApplication::processEvents();
  }
};

TEST_F(DiaryView, OnlyAKeyThatChangesALineMarksTheDiary) {
  std::string& entry = diary[2][2][4];
  entry = "Band at ten";
  auto& d = kv::Dwindow();
  ASSERT_NE(showActive(d), nullptr);
  auto* line = widget<QLineEdit>(d.textfield(4));
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->text(), "Band at ten");
  auto intoLine = [line] {
    QTest::mouseClick(line, Qt::LeftButton);
    line->setCursorPosition(4);
  };

  struct Case {
    const char* how;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    std::string after;  // the entry afterwards: unchanged, or what the keys made of it
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
  const std::vector<Case> cases = {
      {"the arrows",
       {{Qt::Key_Left, none}, {Qt::Key_Right, none}, {Qt::Key_Up, none}, {Qt::Key_Down, none}},
       "Band at ten"},
      {"Home, End and the page keys",
       {{Qt::Key_Home, none}, {Qt::Key_End, none}, {Qt::Key_PageUp, none}, {Qt::Key_PageDown, none}},
       "Band at ten"},
      {"function keys that open nothing here",
       {{Qt::Key_F2, none}, {Qt::Key_F4, none}, {Qt::Key_F8, none}, {Qt::Key_F12, none}},
       "Band at ten"},
      {"Tab to the next line", {{Qt::Key_Tab, none}}, "Band at ten"},
      {"Shift and a copy", {{Qt::Key_Shift, none}, {Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}}, "Band at ten"},
      {"Backspace with the caret at the start", {{Qt::Key_Home, none}, {Qt::Key_Backspace, none}}, "Band at ten"},
      {"a character typed", {{Qt::Key_X, none}}, "Bandx at ten"},
      {"Backspace", {{Qt::Key_Backspace, none}}, "Ban at ten"},
      {"Delete", {{Qt::Key_Delete, none}}, "Bandat ten"},
      {"a paste", {{Qt::Key_V, ctrl}}, "Bandlate at ten"},
      {"a cut", {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    entry = "Band at ten";
    d.display();
    QGuiApplication::clipboard()->setText("late");
    intoLine();
    dihaschanged = false;
    for (const auto& [key, modifiers] : c.keys) press(key, modifiers);
    EXPECT_EQ(entry, c.after);
    EXPECT_EQ(dihaschanged, c.after != "Band at ten");
  }

  // Escape leaves the diary by its Exit button, and marks nothing either.
  entry = "Band at ten";
  d.display();
  intoLine();
  dihaschanged = false;
  press(Qt::Key_Escape);
  EXPECT_FALSE(d.visible());
  EXPECT_FALSE(dihaschanged);
  EXPECT_EQ(entry, "Band at ten");
}

}  // namespace
}  // namespace kvtest
