// The menus on screen: the bar in a window that carries one, availability worked out as a menu opens,
// items and Ctrl shortcuts reaching the program, the Edit items acting on the focused field, and failures
// in handlers that leave the program running.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/menubar.h"
#include "app/module1.h"
#include "claimed_failures.h"
#include "platform/menu.h"
#include "platform/qt/qtrender.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace kvtest {
namespace {

using kv::MenuItem;
using kv::qt::widgetOf;
using kv::qt::windowWidget;

// The application object the menu tests run against. It writes down what reaches it: chosen takes
// the names of the items whose handlers ran, in order, and failures the text of the exceptions
// passed to UnhandledException. enables works the other way round: a test fills it with the names
// that should be available, and EnableMenuItems switches those on whenever it is called, so
// changing the list is enough to change what the next opening of a menu shows.
class Program final : public kv::ApplicationObject {
 public:
  std::vector<std::string> chosen, enables, failures;
  void EnableMenuItems() override {
    for (const std::string& n : enables)
      if (MenuItem* i = menuBar()->find(n)) i->setEnabled(true);
  }
  bool UnhandledException(std::exception_ptr e) override {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      failures.emplace_back(x.what());
    }
    return true;
  }
};

class QtMenus : public QtTest {
 protected:
  // Builds the bar and binds the handlers before the window takes the bar and is shown. Only
  // FileSaveAs starts out enabled by name. FileSave has a handler too, so when it is absent from
  // chosen the cause is its availability and not a missing binding.
  void SetUp() override {
    kv::MenuItem& file = bar.append(std::make_unique<MenuItem>("File", "File"));
    file.append(std::make_unique<MenuItem>("FileSave", "Save session", "S"));
    file.append(std::make_unique<MenuItem>("FileSaveAs", "Save session as", "shift-S"));
    file.append(std::make_unique<MenuItem>("", "-"));
    file.append(std::make_unique<MenuItem>("FileQuit", "Quit", "Q", MenuItem::Kind::Quit));
    kv::MenuItem& edit = bar.append(std::make_unique<MenuItem>("", "Edit"));
    edit.append(std::make_unique<MenuItem>("EditUndo", "Undo", "Z")).setTextAction(MenuItem::TextAction::Undo);
    edit.append(std::make_unique<MenuItem>("EditCut", "Cut", "X")).setTextAction(MenuItem::TextAction::Cut);
    edit.append(std::make_unique<MenuItem>("EditCopy", "Copy", "C")).setTextAction(MenuItem::TextAction::Copy);
    edit.append(std::make_unique<MenuItem>("EditPaste", "Paste", "V")).setTextAction(MenuItem::TextAction::Paste);
    edit.append(std::make_unique<MenuItem>("EditClear", "Clear")).setTextAction(MenuItem::TextAction::Clear);

    auto p = std::make_unique<Program>();
    // Ownership passes to kv::app() further down, so a plain pointer is kept for the tests to read
    // the records through.
    program = p.get();
    program->setMenuBar(&bar);
    program->enables = {"FileSaveAs"};
    for (const char* n : {"FileSave", "FileSaveAs", "FileQuit"})
      program->bindMenu(n, [this, n] {
        program->chosen.emplace_back(n);
        return true;
      });
    kv::app().setApplicationObject(std::move(p));
    w.setMenuBar(&bar);
    w.name().TextChange = [this] {
      ++changes;
      byPerson = w.name().changedByPerson();
    };
    showActive(w);
  }
  void TearDown() override {
    // The window lets go of the bar before the base class tears down. A test may have taken the
    // bar away already, so this also runs when there is none.
    w.setMenuBar(nullptr);
    QtTest::TearDown();
  }

  QMenuBar* menuBarOf(kv::Window& win) {
    auto* top = windowWidget(win);
    return top ? qobject_cast<QMenuBar*>(top->layout()->menuBar()) : nullptr;
  }
  QMenu* menu(int i) { return menuBarOf(w)->actions().at(i)->menu(); }
  // The menu as a person opens it: its availability is worked out first.
  QMenu* open(int i) {
    QMenu* m = menu(i);
    // QMenu sends this signal just before it appears. Emitting it by hand sets off the same work
    // without putting a menu on the screen.
    emit m->aboutToShow();
    return m;
  }
  QAction* action(QMenu* m, const QString& text) {
    for (QAction* a : m->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  QLineEdit* nameField() { return widget<QLineEdit>(w.name()); }

  kv::MenuBar bar;
  Program* program = nullptr;
  TestWindow w;
  int changes = 0;
  bool byPerson = false;
};

TEST_F(QtMenus, TheBarSitsAboveTheWindowsContentWithItsMenusAndShortcuts) {
  QMenuBar* mb = menuBarOf(w);
  ASSERT_NE(mb, nullptr);
  ASSERT_EQ(mb->actions().size(), 2);
  EXPECT_EQ(mb->actions()[0]->text(), "File");
  EXPECT_EQ(mb->actions()[1]->text(), "Edit");
  QMenu* file = menu(0);
  ASSERT_EQ(file->actions().size(), 4);
  EXPECT_TRUE(file->actions()[2]->isSeparator());
  EXPECT_EQ(action(file, "Save session")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(action(file, "Save session as")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  EXPECT_EQ(action(file, "Quit")->menuRole(), QAction::QuitRole);

  // The content keeps its place and size: the bar lies above the window's top.
  EXPECT_EQ(w.top(), 80);
  EXPECT_EQ(w.left(), 60);
  EXPECT_EQ(kv::qt::contentWidget(w)->size(), QSize(TestWindow::kWidth, TestWindow::kHeight));
  EXPECT_GT(mb->height(), 0);
  // QRect::bottom() is the last row inside the rectangle, hence the 1: a bar 22 high that starts
  // at row 0 ends at row 21, and the content begins at 22.
  EXPECT_EQ(kv::qt::contentWidget(w)->geometry().top(), mb->geometry().bottom() + 1);
  EXPECT_EQ(kv::qt::renderWindow(w).size(), QSize(TestWindow::kWidth, TestWindow::kHeight));

  // Taking the bar away takes the widget away.
  w.setMenuBar(nullptr);
  EXPECT_EQ(menuBarOf(w), nullptr);
}

TEST_F(QtMenus, OpeningAMenuWorksOutWhatIsAvailable) {
  QMenu* file = open(0);
  EXPECT_FALSE(action(file, "Save session")->isEnabled());
  EXPECT_TRUE(action(file, "Save session as")->isEnabled());
  // Quit is available without being named in enables, unlike the two items above.
  EXPECT_TRUE(action(file, "Quit")->isEnabled());
  // EnableMenuItems only switches items on, so FileSaveAs can be unavailable at the second opening
  // only if it is switched off again before that call.
  program->enables = {"FileSave"};
  file = open(0);
  EXPECT_TRUE(action(file, "Save session")->isEnabled());
  EXPECT_FALSE(action(file, "Save session as")->isEnabled());
}

TEST_F(QtMenus, AChosenItemReachesItsHandler) {
  QMenu* file = open(0);
  action(file, "Save session as")->trigger();
  EXPECT_EQ(program->chosen, std::vector<std::string>{"FileSaveAs"});
}

TEST_F(QtMenus, CtrlKeysReachTheMenusBeforeTheFocusedField) {
  w.name().setFocus();
  QLineEdit* line = nameField();
  QTest::keyClicks(line, "ab");
  QTest::keyClick(line, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(line, Qt::Key_S, Qt::ControlModifier);  // not available: taken, and nothing happens
  // No menu is opened in this test, so availability has to be worked out for the key itself: the
  // same Ctrl+S that did nothing a moment ago now reaches FileSave.
  program->enables = {"FileSave"};
  QTest::keyClick(line, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(program->chosen, (std::vector<std::string>{"FileSaveAs", "FileSave"}));
  EXPECT_EQ(w.name().text(), "ab");
  EXPECT_TRUE(w.keys.empty());

  // Ctrl+C stays with the field.
  line->selectAll();
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "ab");
}

TEST_F(QtMenus, AWindowWithoutABarStillHasTheApplicationsShortcuts) {
  TestWindow dialog(kv::Frame::ModalDialog, "dialog");
  showActive(dialog);
  EXPECT_EQ(menuBarOf(dialog), nullptr);
  dialog.name().setFocus();
  QTest::keyClick(widget<QLineEdit>(dialog.name()), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(program->chosen, std::vector<std::string>{"FileSaveAs"});
}

TEST_F(QtMenus, TheEditItemsActOnTheFocusedFieldAsAPersonsEdit) {
  w.name().setFocus();
  QLineEdit* line = nameField();
  QTest::keyClicks(line, "hello");
  // Typing raised TextChange as well; the count starts over so that the cut alone brings it to 1.
  changes = 0;

  QMenu* edit = open(1);
  EXPECT_FALSE(action(edit, "Cut")->isEnabled()) << "nothing selected";
  EXPECT_TRUE(action(edit, "Undo")->isEnabled());

  // The text through the steps below: 3 characters from position 1 of "hello" are cut, which
  // leaves "ho" and puts "ell" on the clipboard; pasting at 2 gives "hoell"; clearing the first 2
  // leaves "ell"; Undo brings back "hoell", so it reverses the clearing and nothing earlier.
  line->setSelection(1, 3);
  edit = open(1);
  ASSERT_TRUE(action(edit, "Cut")->isEnabled());
  action(edit, "Cut")->trigger();
  EXPECT_EQ(w.name().text(), "ho");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "ell");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(byPerson);

  line->setCursorPosition(2);
  edit = open(1);
  ASSERT_TRUE(action(edit, "Paste")->isEnabled());
  action(edit, "Paste")->trigger();
  EXPECT_EQ(w.name().text(), "hoell");

  line->setSelection(0, 2);
  open(1);
  action(edit, "Clear")->trigger();
  EXPECT_EQ(w.name().text(), "ell");

  open(1);
  action(edit, "Undo")->trigger();
  EXPECT_EQ(w.name().text(), "hoell");
  EXPECT_TRUE(program->chosen.empty()) << "the text items are no handler's";
}

TEST_F(QtMenus, AFailingHandlerLeavesTheProgramRunning) {
  int clicks = 0;
  w.ok().Action = [&clicks] {
    ++clicks;
    throw std::runtime_error("button failed");
  };
  // Replaces the handler from SetUp. The message is put together at the moment of the throw, so
  // "field failed x" shows that the field held the new text before the handler ran.
  w.name().TextChange = [this] { throw std::runtime_error("field failed " + w.name().text()); };
  auto* ok = widget<QPushButton>(w.ok());
  kv::testing::ExpectFailures expected;
  QTest::mouseClick(ok, Qt::LeftButton);
  // The second click shows that the button still runs its handler after the first run threw.
  QTest::mouseClick(ok, Qt::LeftButton);
  QTest::keyClicks(nameField(), "x");
  EXPECT_EQ(clicks, 2);
  // Each one is logged with the control whose event it ended.
  ASSERT_EQ(expected.seen.size(), 3u);
  EXPECT_EQ(expected.seen[0].event, "testwindow.ok click");
  EXPECT_EQ(expected.seen[2].event, "testwindow.name typing");
  // The edit failed after the field had taken it; it stays.
  EXPECT_EQ(w.name().text(), "x");
  EXPECT_EQ(program->failures, (std::vector<std::string>{"button failed", "button failed", "field failed x"}));
}

TEST_F(QtMenus, TheMainWindowCarriesTheProgramsBar) {
  kv::Module1::reset();
  // The main window brings a bar of its own with six menus; the one built in SetUp has two and is
  // on w.
  auto& main = kv::kvwindow();
  main.show();
  QMenuBar* mb = menuBarOf(main);
  ASSERT_NE(mb, nullptr);
  QStringList titles;
  for (QAction* a : mb->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"File", "Edit", "Colours", "Special", "Windows", "Help"}));
  // Menus are picked by their place in the title list above, 0 for File and 5 for Help, so a menu
  // added in between shifts these numbers.
  QMenu* file = mb->actions()[0]->menu();
  EXPECT_EQ(action(file, "Quit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(action(file, "Print Invoice")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  QMenu* help = mb->actions()[5]->menu();
  EXPECT_TRUE(action(help, "About Kestrovane")->shortcut().isEmpty()) << "Ctrl+A selects a field's text";
  EXPECT_EQ(main.top(), 50);
  EXPECT_EQ(kv::qt::renderWindow(main).size(), QSize(800, 640));
}

}  // namespace
}  // namespace kvtest
