// Every window opens with its whole frame, title bar included, inside the screen's available area as far as
// its size allows, under a window manager that frames windows with a title bar; a window whose frame fits
// where it asks to go keeps that place.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <initializer_list>

#include "app_fixture.h"
#include "every_window.h"
#include "people/pbwindow.h"
#include "qt_fixture.h"

// Readable failure messages for positions.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }

namespace kvtest {
namespace {

// The frame a window manager puts around a window with a title bar (openbox's).
const QMargins kFrame(1, 20, 1, 4);

class WindowPlacementView : public QtTest {
 protected:
  void SetUp() override {
    startProgram({.session = true, .tracks = "32"});
    // The offscreen platform draws no title bars: the frame stands for what a window manager reports once
    // it has framed a window.
    kv::qt::setFrameReader([](const QWidget&) { return kFrame; });
  }
  void TearDown() override {
    kv::qt::setFrameReader(nullptr);
    QtTest::TearDown();
  }

  static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // The frame around a window's top-level widget placed at `at`.
  static QRect frameAt(const QWidget* top, QPoint at) {
    const QMargins m = top->windowFlags().testFlag(Qt::FramelessWindowHint) ? QMargins() : kFrame;
    return QRect(at, top->size()).marginsAdded(m);
  }
};

TEST_F(WindowPlacementView, EveryWindowOpensWithItsFrameOnTheScreen) {
  const QRect screen = available();
  int kept = 0, moved = 0;
  for (kv::Window* w : everyWindow()) {
    SCOPED_TRACE(w->className());
    if (w->visible()) w->hide();
    // Where the window asks to go: its content at its bounds, a menu bar above it. The note pad moves its
    // content 60 down whenever it comes to the front, whatever its bounds were.
    kv::Rect asked = w->bounds();
    if (w == &kv::noteswindow()) asked.top = 60;
    w->show();
    QWidget* top = kv::qt::windowWidget(*w);
    ASSERT_NE(top, nullptr);
    const int menuBar = kv::qt::contentWidget(*w)->mapTo(top, QPoint(0, 0)).y();
    const QRect frame = frameAt(top, top->geometry().topLeft());
    EXPECT_GE(frame.left(), screen.left());
    EXPECT_GE(frame.top(), screen.top()) << "the title bar and its close box on the screen";
    // Only a frame larger than the screen runs past its right or bottom edge, from the left or top one.
    EXPECT_TRUE(frame.right() <= screen.right() || frame.left() == screen.left());
    EXPECT_TRUE(frame.bottom() <= screen.bottom() || frame.top() == screen.top());

    if (screen.contains(frameAt(top, QPoint(asked.left, asked.top - menuBar)))) {
      ++kept;
      EXPECT_EQ(top->geometry().topLeft(), QPoint(asked.left, asked.top - menuBar)) << "it fits where it asked to go";
    } else {
      ++moved;
    }
    // The window's own bounds follow it to where it stands on the screen.
    const QPoint content = kv::qt::contentWidget(*w)->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(QPoint(w->bounds().left, w->bounds().top), content);
  }
  // Both kinds are among the program's windows.
  EXPECT_GT(kept, 0);
  EXPECT_GT(moved, 0);
}

TEST_F(WindowPlacementView, ThePlayerBaseOpensBelowTheTopOfTheScreenAndStaysThereWhenShownAgain) {
  kv::Window& base = kv::Pbwindow();
  ASSERT_EQ(base.top(), 0);
  base.show();
  QWidget* top = kv::qt::windowWidget(base);
  const QRect frame = frameAt(top, top->geometry().topLeft());
  EXPECT_EQ(frame.topLeft(), available().topLeft()) << "moved no further than its title bar needs";
  const QPoint placed = top->geometry().topLeft();
  base.hide();
  base.show();
  EXPECT_EQ(top->geometry().topLeft(), placed);
}

// The windows of a document's kind that are shown modal stay above the window they interrupt: the window
// manager is told they belong to it, which X11 passes on for windows of a dialog's kind only. Else a click on
// the main window would put it over the modal window, which keeps the keyboard out of sight.
TEST_F(WindowPlacementView, TheDocumentWindowsShownModalBelongToTheWindowTheyInterrupt) {
  auto& main = kv::kvwindow();
  for (kv::Window* w :
       std::initializer_list<kv::Window*>{&kv::lbwindow(), &kv::lyricswindow(), &kv::Midiwindow(), &kv::peoplewindow(),
                                          &kv::Pbwindow(), &kv::DMDisplayWindow()}) {
    SCOPED_TRACE(w->className());
    main.show();
    Qt::WindowType type = Qt::Window;
    const QWindow* owner = nullptr;
    QTimer::singleShot(0, qApp, [&] {
      const QWindow* handle = kv::qt::windowWidget(*w)->windowHandle();
      type = handle->type();
      owner = handle->transientParent();
      w->hide();
    });
    w->showModal();
    EXPECT_EQ(owner, kv::qt::windowWidget(main)->windowHandle());
    EXPECT_EQ(type, Qt::Dialog);
  }
}

}  // namespace
}  // namespace kvtest
