// The on-screen services and the window views: modal loops, keys held down, keys reaching a window,
// timers, dialogs and menus, folders, quitting.
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/appobject.h"
#include "platform/qt/qtservices.h"
#include "qt_fixture.h"

namespace kvtest {
namespace {

using kv::qt::contentWidget;
using kv::qt::widgetOf;
using kv::qt::windowWidget;

// Acts inside the event loop that is about to run.
void soon(std::function<void()> act) { QTimer::singleShot(0, qApp, std::move(act)); }

class QtServicesTest : public QtTest {
 protected:
  // Should a test's act not end the loop it waits on, the watchdog hides the window after a while so that
  // the test fails instead of hanging. A watchdog that has not fired goes with its test, whose window it
  // would otherwise hide after the window has gone.
  void watchdog(kv::Window& w, bool& fired) {
    QTimer::singleShot(5000, &watchdogs_, [&w, &fired] {
      fired = true;
      w.hide();
    });
  }

 private:
  QObject watchdogs_;
};

TEST_F(QtServicesTest, AModalWindowReturnsWhenItHidesOrCloses) {
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "close" : "hide");
    TestWindow d(kv::Frame::ModalDialog);
    bool shownModally = false, timedOut = false;
    soon([&] {
      QWidget* top = windowWidget(d);
      shownModally = top && top->isVisible() && top->windowModality() == Qt::ApplicationModal && d.isModal();
      closing ? d.close() : d.hide();
    });
    watchdog(d, timedOut);
    d.showModal();
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(windowWidget(d)->isVisible());
    EXPECT_FALSE(d.isModal());
  }
}

TEST_F(QtServicesTest, NestedModalLoopsReturnInOrder) {
  TestWindow a(kv::Frame::ModalDialog, "outer"), b(kv::Frame::ModalDialog, "inner");
  std::vector<std::string> order;
  bool timedOut = false;
  watchdog(a, timedOut);
  watchdog(b, timedOut);
  soon([&] {
    soon([&] {
      // The outer window goes first, but its loop can only end after the inner one.
      order.push_back("hide outer");
      a.hide();
      QTimer::singleShot(20, qApp, [&] {
        order.push_back("hide inner");
        b.hide();
      });
    });
    b.showModal();
    order.push_back("inner returned");
  });
  a.showModal();
  order.push_back("outer returned");
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(order, (std::vector<std::string>{"hide outer", "hide inner", "inner returned", "outer returned"}));
}

TEST_F(QtServicesTest, AWindowThatHidesAsItAppearsDoesNotBlock) {
  class Fleeting : public TestWindow {
   public:
    Fleeting() : TestWindow(kv::Frame::ModalDialog) {}
    void Activate() override { hide(); }
  } d;
  d.showModal();
  EXPECT_FALSE(d.visible());
}

TEST_F(QtServicesTest, ASheetIsModalOverItsParentAndLiesOverIt) {
  TestWindow parent;
  TestWindow sheet(kv::Frame::Sheet, "sheet");
  sheet.setSizeLimits(200, 100, 200, 100);
  sheet.setBounds({0, 0, 200, 100});
  parent.show();
  QPoint where, expected;
  bool modal = false, timedOut = false;
  soon([&] {
    QWidget* c = contentWidget(parent);
    expected = c->mapToGlobal(QPoint((c->width() - 200) / 2, 0));
    where = contentWidget(sheet)->mapToGlobal(QPoint(0, 0));
    modal = windowWidget(sheet)->windowModality() == Qt::WindowModal &&
            windowWidget(sheet)->windowHandle()->transientParent() == windowWidget(parent)->windowHandle();
    sheet.hide();
  });
  watchdog(sheet, timedOut);
  sheet.showAsSheetOf(parent);
  EXPECT_TRUE(modal);
  EXPECT_EQ(where, expected);
  EXPECT_EQ(contentWidget(sheet)->size(), QSize(200, 100));
}

TEST_F(QtServicesTest, AModalWindowAndAWindowShownFromItBelongToTheWindowTheyInterrupt) {
  TestWindow main;
  TestWindow dialog(kv::Frame::ModalDialog, "dialog");
  TestWindow tool(kv::Frame::Document, "tool");
  main.show();
  bool dialogOwned = false, toolOwned = false, timedOut = false;
  soon([&] {
    tool.show();
    dialogOwned = windowWidget(dialog)->windowHandle()->transientParent() == windowWidget(main)->windowHandle();
    toolOwned = windowWidget(tool)->windowHandle()->transientParent() == windowWidget(dialog)->windowHandle();
    dialog.hide();
  });
  watchdog(dialog, timedOut);
  dialog.showModal();
  EXPECT_TRUE(dialogOwned);
  EXPECT_TRUE(toolOwned);
}

// A window of a document's kind shown modal is one the window manager is told belongs to the window it
// interrupts (X11 passes that on for dialogs only), so that it stays above that window; shown again without
// modality it is a document window as before.
TEST_F(QtServicesTest, ADocumentWindowShownModalStaysAboveTheWindowItInterrupts) {
  TestWindow main;
  TestWindow document(kv::Frame::Document, "document");
  main.show();
  Qt::WindowType modalType = Qt::Window;
  bool owned = false, timedOut = false;
  soon([&] {
    QWindow* handle = windowWidget(document)->windowHandle();
    modalType = handle->type();
    owned = handle->transientParent() == windowWidget(main)->windowHandle();
    document.hide();
  });
  watchdog(document, timedOut);
  document.showModal();
  EXPECT_EQ(modalType, Qt::Dialog);
  EXPECT_TRUE(owned);
  EXPECT_TRUE(windowWidget(document)->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
  document.show();
  EXPECT_EQ(windowWidget(document)->windowHandle()->type(), Qt::Window);
  EXPECT_EQ(windowWidget(document)->windowModality(), Qt::NonModal);
}

// A window that is up already and is then shown modal comes forward as the modal window, over the window it
// interrupts; once it hides, nothing stays blocked.
TEST_F(QtServicesTest, AWindowUpAlreadyThatIsShownModalComesForwardAsTheModalWindow) {
  TestWindow main;
  TestWindow other(kv::Frame::Document, "other");
  main.show();
  other.show();
  main.show();
  ASSERT_EQ(kv::app().front(), &main);
  bool modal = false, owned = false, timedOut = false;
  soon([&] {
    QWidget* top = windowWidget(other);
    modal =
        top->isVisible() && top->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == top;
    owned = top->windowHandle()->transientParent() == windowWidget(main)->windowHandle();
    other.hide();
  });
  watchdog(other, timedOut);
  other.showModal();
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(owned);
  EXPECT_EQ(kv::app().front(), &main);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtServicesTest, KeysHeldDownAreTrackedByTheOldKeyCodes) {
  struct Case {
    Qt::Key key;
    int code;
  };
  const Case cases[] = {
      {Qt::Key_F1, kv::kKeyF1},         {Qt::Key_F5, kv::kKeyF5},     {Qt::Key_F7, kv::kKeyF7},
      {Qt::Key_Insert, kv::kKeyHelp},   {Qt::Key_Help, kv::kKeyHelp}, {Qt::Key_Enter, kv::kKeyEnter},
      {Qt::Key_Escape, kv::kKeyEscape}, {Qt::Key_Up, kv::kKeyUp},     {Qt::Key_PageDown, kv::kKeyPageDown},
  };
  TestWindow w;
  w.show();
  kv::Application& app = kv::Application::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    QTest::keyPress(contentWidget(w), c.key);
    EXPECT_TRUE(app.keyIsDown(c.code));
    QTest::keyRelease(contentWidget(w), c.key);
    EXPECT_FALSE(app.keyIsDown(c.code));
  }

  // An auto-repeat release is no release; leaving the application lets go of everything.
  QTest::keyPress(contentWidget(w), Qt::Key_F5);
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(contentWidget(w), &repeat);
  EXPECT_TRUE(app.keyIsDown(kv::kKeyF5));
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(app.keyIsDown(kv::kKeyF5));

  // A press whose release never came is let go by the next press, which holds only its own key; a key
  // the program has no code for holds none.
  QTest::keyPress(contentWidget(w), Qt::Key_F5);
  QTest::keyPress(contentWidget(w), Qt::Key_F7);
  EXPECT_FALSE(app.keyIsDown(kv::kKeyF5));
  EXPECT_TRUE(app.keyIsDown(kv::kKeyF7));
  QTest::keyPress(contentWidget(w), Qt::Key_A);
  EXPECT_FALSE(app.keyIsDown(kv::kKeyF7));
  // A window that hides takes the releases of the keys pressed in it along.
  QTest::keyPress(contentWidget(w), Qt::Key_F1);
  w.hide();
  EXPECT_FALSE(app.keyIsDown(kv::kKeyF1));
}

TEST_F(QtServicesTest, KeysAFieldLeavesReachTheWindow) {
  class KeyWindow : public TestWindow {
   public:
    std::vector<bool> f5Held;
    bool KeyDown(const std::string& key) override {
      f5Held.push_back(kv::Application::instance().keyIsDown(kv::kKeyF5));
      return TestWindow::KeyDown(key);
    }
  } w;
  int oks = 0, cancels = 0;
  w.ok().Action = [&] { ++oks; };
  w.cancel().Action = [&] { ++cancels; };
  w.show();
  QWidget* name = widgetOf(w.name());

  QTest::keyClicks(name, "ab");
  QTest::keyClick(name, Qt::Key_F5);
  QTest::keyClick(name, Qt::Key_Return);
  QTest::keyClick(name, Qt::Key_Escape);
  // A multi-line field keeps its Return; Shift alone is nobody's key.
  QTest::keyClick(widgetOf(w.notes()), Qt::Key_Return);
  QTest::keyClick(name, Qt::Key_Shift);

  EXPECT_EQ(w.name().text(), "ab");
  EXPECT_EQ(w.keys, (std::vector<std::string>{"", "\r", "\x1b"}));
  EXPECT_EQ(w.f5Held, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 1);
}

TEST_F(QtServicesTest, TimersTickUntilTheyAreTurnedOff) {
  TestWindow w;
  auto& ticker = static_cast<kv::Timer&>(kv::build(w, kv::designRow(kv::Kind::Timer, "ticker", {0, 0, 0, 0})));
  auto& once = static_cast<kv::Timer&>(kv::build(w, kv::designRow(kv::Kind::Timer, "once", {0, 0, 0, 0})));
  int ticks = 0, onces = 0;
  ticker.Action = [&] {
    if (++ticks == 3) ticker.setMode(kv::Timer::Off);
  };
  once.Action = [&] { ++onces; };
  ticker.setPeriod(5);
  once.setPeriod(5);
  ticker.setMode(kv::Timer::Multiple);
  once.setMode(kv::Timer::Single);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 3 && onces == 1; }, 3000));
  QTest::qWait(50);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(onces, 1);
  EXPECT_EQ(once.mode(), kv::Timer::Off);
}

TEST_F(QtServicesTest, AMessageShowsItsTextAsItStandsUntilOk) {
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  soon([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->text();
    format = box->textFormat();
    box->button(QMessageBox::Ok)->click();
  });
  QTimer::singleShot(5000, qApp, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  kv::services().message("Saved <b>all</b>.\rDone");
  EXPECT_EQ(shown, "Saved <b>all</b>.\nDone");
  EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(QtServicesTest, AContextualMenuReturnsThePersonsChoice) {
  TestWindow w;
  w.show();
  auto& menu =
      static_cast<kv::ContextualMenu&>(kv::build(w, kv::designRow(kv::Kind::ContextualMenu, "menu", {0, 0, 0, 0})));
  menu.Open = [&] {
    menu.append("Cut");
    menu.append("-");
    menu.append("Paste");
  };
  std::string chosen;
  menu.Action = [&](const std::string& item) { chosen = item; };
  QStringList titles;
  soon([&] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m) return;
    for (QAction* a : m->actions()) titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QTest::keyClick(m, Qt::Key_Down);
    QTest::keyClick(m, Qt::Key_Down);
    QTest::keyClick(m, Qt::Key_Return);
  });
  QTimer::singleShot(5000, qApp, [] {
    if (QWidget* m = QApplication::activePopupWidget()) m->close();
  });
  menu.popup(10, 10);
  EXPECT_EQ(titles, QStringList({"Cut", "-", "Paste"}));
  EXPECT_EQ(chosen, "Paste");
}

TEST_F(QtServicesTest, ASavedNameWithoutExtensionGetsItsTypesFirst) {
  const kv::FileType session{"Session", {"kvn", "txt"}};
  struct Case {
    const char* chosen;
    const kv::FileType* type;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/a/song", &session, "/home/a/song.kvn"},     {"/home/a/song.kvn", &session, "/home/a/song.kvn"},
      {"/home/a/song.txt", &session, "/home/a/song.txt"}, {"/home/a.d/take", &session, "/home/a.d/take.kvn"},
      {"/home/a/song", nullptr, "/home/a/song"},
  };
  for (const Case& c : cases) EXPECT_EQ(kv::qt::withDefaultExtension(c.chosen, c.type), c.expected) << c.chosen;
}

TEST_F(QtServicesTest, TheShortDateIsNumericInTheLocalesOrderAndFitsEightCharacters) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"d MMM yyyy", "05/03/07"},  // the plain C locale spells the month out
      {"M/d/yy", "03/05/07"},     {"dd/MM/yyyy", "05/03/07"}, {"dd.MM.yy", "05.03.07"},
      {"yyyy-MM-dd", "07-03-05"}, {"", "05/03/07"},
  };
  for (const Case& c : cases) EXPECT_EQ(kv::qt::compactDate(2007, 3, 5, c.format), c.expected) << c.format;
}

TEST_F(QtServicesTest, DateAndTimeTextsSpeakOfTheMomentGiven) {
  // A moment just before midnight: the texts must not drift into the next day or minute.
  const kv::DateTime moment{2026, 12, 31, 23, 59, 59};
  const std::string date = kv::services().shortDate(moment);
  const std::string time = kv::services().shortTime(moment);
  EXPECT_NE(date.find("31"), std::string::npos) << date;
  EXPECT_NE(date.find("12"), std::string::npos) << date;
  EXPECT_NE(time.find("59"), std::string::npos) << time;
}

// The time fields hold five characters and their totals read hours from the first two and minutes from
// the last two, so the clock text must be "HH:MM" in any locale: the C locale's short format adds the
// seconds, the American one "PM", the Arabic one its own digits. CTest also runs this under LANG=C.UTF-8
// and LC_ALL=en_US.UTF-8, so the process's own locale is among those tried.
TEST_F(QtServicesTest, TheShortTimeIsHoursAndMinutesOnTheTwentyFourHourClockInEveryLocale) {
  const QLocale before;
  const std::vector<QLocale> locales = {QLocale::system(),
                                        QLocale::c(),
                                        QLocale(QLocale::English, QLocale::UnitedStates),
                                        QLocale(QLocale::German, QLocale::Germany),
                                        QLocale(QLocale::Arabic, QLocale::Egypt),
                                        QLocale(QLocale::Korean, QLocale::SouthKorea)};
  struct Case {
    kv::DateTime moment;
    const char* expected;
  };
  const Case cases[] = {
      {{2026, 12, 17, 1, 51, 19}, "01:51"},
      {{2026, 12, 17, 14, 5, 59}, "14:05"},
      {{2026, 12, 17, 0, 0, 0}, "00:00"},
      {{2026, 12, 17, 23, 59, 59}, "23:59"},
  };
  for (const QLocale& locale : locales) {
    QLocale::setDefault(locale);
    for (const Case& c : cases)
      EXPECT_EQ(kv::services().shortTime(c.moment), c.expected) << locale.name().toStdString();
  }
  QLocale::setDefault(before);
}

TEST_F(QtServicesTest, TheFoldersAreTheKestrovaneFoldersOfTheUsersConfigAndData) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME"), oldData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
  const std::filesystem::path base = home.path().toStdString();
  const auto prefs = kv::services().prefsFolder();
  const auto data = kv::services().appFolder();
  oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
  oldData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldData);

  EXPECT_EQ(prefs, base / "config" / "kestrovane");
  EXPECT_EQ(data, base / "data" / "kestrovane");
  EXPECT_TRUE(std::filesystem::is_directory(prefs));
  EXPECT_TRUE(std::filesystem::is_directory(data));
}

// Counts the frames a widget paints.
class Frames : public QObject {
 public:
  explicit Frames(QWidget* w) { w->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

TEST_F(QtServicesTest, WindowsShownWhileStartingAreDrawnBeforeTheApplicationsOpen) {
  // The program's start shows the main window; Open then shows the splash over it. The main window is on the
  // screen before any of that work.
  struct Program : kv::ApplicationObject {
    std::function<void()> opened;
    void Open() override { opened(); }
  };
  TestWindow main;
  main.show();
  Frames frames(contentWidget(main));
  int framesAtOpen = -1;
  auto program = std::make_unique<Program>();
  program->opened = [&] {
    framesAtOpen = frames.count;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  };
  kv::Application::instance().setApplicationObject(std::move(program));
  EXPECT_EQ(environment().runtime().exec(), 0);
  EXPECT_GE(framesAtOpen, 1);
}

TEST_F(QtServicesTest, QuitEndsTheModalLoopsAndTheRuntimeAtOnce) {
  TestWindow a(kv::Frame::ModalDialog, "a"), b(kv::Frame::ModalDialog, "b");
  bool bReturned = false, timedOut = false;
  watchdog(a, timedOut);
  watchdog(b, timedOut);
  soon([&] {
    soon([&] { kv::services().quit(); });
    b.showModal();
    bReturned = true;
  });
  a.showModal();
  EXPECT_TRUE(bReturned);
  EXPECT_FALSE(timedOut);
  // Nothing waits on a person any more: neither a new modal window nor the main loop.
  EXPECT_TRUE(a.visible() && b.visible());
  TestWindow c(kv::Frame::ModalDialog, "c");
  c.showModal();
  EXPECT_EQ(environment().runtime().exec(), 0);

  // Later tests run on fresh services, with Qt's own quitting undone by a main loop that ends at once.
  kv::Application::instance().setServices(std::make_unique<kv::qt::QtServices>());
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

}  // namespace
}  // namespace kvtest
