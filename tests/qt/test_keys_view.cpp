// Keys and focus as a person meets them on screen: keypad Enter, the selection a field's focus handler
// makes, the keys held as a field takes the focus, the note pad's insertion point, and the function keys
// whose release another window hears.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/menunames.h"
#include "app/module1.h"
#include "app_fixture.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/printselect.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "tools/calwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/notepad_text.h"
#include "tools/noteswindow.h"
#include "tools/twindow.h"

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

// A function key opens its window modally, and that window takes the keyboard: the key's release goes to
// the window the key was pressed in, which the modal window now blocks, or to no window of the program at
// all. Each key pressed afterwards must do what that key does, never what the earlier key did.
class HeldKeysView : public KeysView {
 protected:
  enum class Release { ToTheBlockedWindow, Nowhere };
  // What a person does in a window a key opened; it ends by closing that window.
  using Inside = std::function<void(kv::Window&)>;

  void SetUp() override {
    KeysView::SetUp();
    QObject::connect(&closer_, &QTimer::timeout, [this] { windowOpened(); });
    closer_.start(0);
  }
  void TearDown() override {
    closer_.stop();
    KeysView::TearDown();
  }

  // Presses the key in the window and lets it go as the release variant says. A window the press opens is
  // hidden as soon as it is in front, as its Exit button would hide it, unless `inside` is given: then
  // that runs in it. Returns the windows the press opened, by class name, in order.
  std::vector<std::string> press(kv::Window& in, Qt::Key key, Release release = Release::ToTheBlockedWindow,
                                 Inside inside = {}) {
    QWindow* handle = kv::qt::windowWidget(in)->windowHandle();
    Press p{&in, key, release, std::move(inside), false, nullptr, {}};
    Press* outer = current_;
    current_ = &p;
    QTest::keyPress(handle, key);
    if (!p.released) QTest::keyRelease(handle, key);
    current_ = outer;
    // The window the key was pressed in has the keyboard again before the next key.
    if (in.visible()) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(kv::qt::windowWidget(in)));
    }
    return p.opened;
  }

  // What a person does in the window they expect the key to open; any other window is just closed.
  static Inside in(kv::Window& expected, std::function<void()> act) {
    return [&expected, act = std::move(act)](kv::Window& opened) {
      if (&opened == &expected)
        act();
      else
        opened.hide();
    };
  }

 private:
  struct Press {
    kv::Window* in;
    Qt::Key key;
    Release release;
    Inside inside;
    bool released = false;
    kv::Window* handling = nullptr;
    std::vector<std::string> opened;
  };

  void windowOpened() {
    kv::Window* front = kv::app().front();
    if (!current_ || !front || front == current_->in || front == current_->handling || !front->isModal()) return;
    Press& p = *current_;
    p.opened.push_back(front->className());
    if (!p.released) {
      p.released = true;
      if (p.release == Release::ToTheBlockedWindow)
        QTest::keyRelease(kv::qt::windowWidget(*p.in)->windowHandle(), p.key);
    }
    if (!p.inside) {
      front->hide();
      return;
    }
    // Run outside this timer's own handler, so that the timer keeps closing what a key pressed there opens.
    p.handling = front;
    QTimer::singleShot(0, qApp, [front, inside = p.inside] { inside(*front); });
  }

  QTimer closer_;
  Press* current_ = nullptr;
};

TEST_F(HeldKeysView, EachFunctionKeyOpensItsOwnWindowAfterEarlierKeysWereLetGoElsewhere) {
  struct Key {
    const char* name;
    Qt::Key key;
    kv::Window& opens;
  };
  const std::vector<Key> keys = {
      {"F6", Qt::Key_F6, kv::Calwindow()},
      {"F7", Qt::Key_F7, kv::noteswindow()},
      {"F1", Qt::Key_F1, kv::Pbwindow()},
      {"F2", Qt::Key_F2, kv::Midiwindow()},
      {"F3", Qt::Key_F3, kv::Dwindow()},
      {"F5", Qt::Key_F5, kv::peoplewindow()},
      {"Help", Qt::Key_Insert, kv::DMDisplayWindow()},
  };
  struct Opener {
    const char* what;
    std::function<kv::Window&()> window;
    // The keys that open a window over this one.
    std::vector<std::string> opening;
  };
  const std::vector<std::string> all = {"F1", "F2", "F3", "F5", "Help", "F6", "F7"};
  const std::vector<Opener> openers = {
      {"main window", []() -> kv::Window& { return kv::kvwindow(); }, all},
      {"track sheet", []() -> kv::Window& { return kv::lbwindow(); }, all},
      {"lyrics", []() -> kv::Window& { return kv::lyricswindow(); }, {"F1", "F2", "F3", "F5", "Help", "F7"}},
      {"MIDI window", []() -> kv::Window& { return kv::Midiwindow(); }, {"F1", "F3", "F5", "Help", "F6", "F7"}},
      {"song info", []() -> kv::Window& { return kv::infowindow(); }, {"F7"}},
      {"preferences", []() -> kv::Window& { return kv::prefswindow(); }, all},
      {"customise", []() -> kv::Window& { return kv::cuswindow(); }, all},
      {"print selector", []() -> kv::Window& { return kv::PrintSelect(); }, {"F7"}},
      {"diary", []() -> kv::Window& { return kv::Dwindow(); }, {"F5", "Help", "F6", "F7"}},
      {"player base", []() -> kv::Window& { return kv::Pbwindow(); }, {"F2", "F3", "F5", "Help", "F6", "F7"}},
      {"people", []() -> kv::Window& { return kv::peoplewindow(); }, {"F1", "F2", "F3", "Help", "F6", "F7"}},
  };
  for (const Release release : {Release::ToTheBlockedWindow, Release::Nowhere})
    for (const Opener& o : openers) {
      SCOPED_TRACE(std::string(o.what) + (release == Release::Nowhere ? ", released nowhere" : ""));
      kv::Window& w = o.window();
      ASSERT_NE(showActive(w), nullptr);
      for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        const bool opens = std::find(o.opening.begin(), o.opening.end(), k.name) != o.opening.end();
        const std::vector<std::string> expected =
            opens ? std::vector<std::string>{k.opens.className()} : std::vector<std::string>{};
        EXPECT_EQ(press(w, k.key, release), expected);
      }
      // Escape opens nothing either, whatever the window does with it.
      EXPECT_EQ(press(w, Qt::Key_Escape, release), std::vector<std::string>{});
      w.hide();
    }
}

TEST_F(HeldKeysView, KeysLetGoInAnotherWindowAreNotHeldWhenTheStudioComesBack) {
  using Opened = std::vector<std::string>;
  auto& main = kv::kvwindow();
  auto& sheet = kv::lbwindow();
  auto& midi = kv::Midiwindow();
  auto& diary = kv::Dwindow();
  auto& players = kv::Pbwindow();
  auto& calculator = kv::Calwindow();
  auto clickExit = [](kv::PushButton& exit) { QTest::mouseClick(kv::qt::widgetOf(exit), Qt::LeftButton); };

  // From a track name, F2 shows the MIDI window and Exit closes it; Escape then closes the track sheet.
  showActive(sheet);
  click(sheet.t(0));
  const Inside exitMidi = in(midi, [&] { clickExit(midi.Exitbutt()); });
  EXPECT_EQ(press(sheet, Qt::Key_F2, Release::ToTheBlockedWindow, exitMidi), Opened{"Midiwindow"});
  EXPECT_EQ(press(sheet, Qt::Key_Escape), Opened{});
  EXPECT_FALSE(sheet.visible());

  // F3 shows the diary, and F7 the note pad over it; once both are closed, F6 in the main window shows the
  // calculator alone, and what is typed there goes into it.
  showActive(main);
  const std::string firstLine = diary.textfield(0).text();
  Opened overDiary;
  const Inside notesFromDiary = in(diary, [&] {
    overDiary = press(diary, Qt::Key_F7);
    clickExit(diary.exitbutt());
  });
  EXPECT_EQ(press(main, Qt::Key_F3, Release::ToTheBlockedWindow, notesFromDiary), Opened{"Dwindow"});
  EXPECT_EQ(overDiary, Opened{"noteswindow"});
  std::string shown;
  const Inside typeIntoCalculator = in(calculator, [&] {
    QTest::keyClicks(kv::qt::windowWidget(calculator), "12");
    shown = calculator.display().caption();
    calculator.hide();
  });
  EXPECT_EQ(press(main, Qt::Key_F6, Release::ToTheBlockedWindow, typeIntoCalculator), Opened{"Calwindow"});
  EXPECT_EQ(shown, "12");
  EXPECT_EQ(diary.textfield(0).text(), firstLine);
  EXPECT_EQ(press(main, Qt::Key_F7), Opened{"noteswindow"});

  // F6 in the player base that F1 showed opens the calculator over it; closing both comes back to the main
  // window's F1 with nothing more to open.
  Opened overPlayers;
  const Inside calculatorFromPlayers = in(players, [&] {
    overPlayers = press(players, Qt::Key_F6);
    clickExit(players.Done());
  });
  EXPECT_EQ(press(main, Qt::Key_F1, Release::ToTheBlockedWindow, calculatorFromPlayers), Opened{"Pbwindow"});
  EXPECT_EQ(overPlayers, Opened{"Calwindow"});
}

// Activates the window and waits until it has the keyboard. Offscreen, a hidden window that belonged to it
// stays Qt's focus window, which counts the window as active already: QTest's wait would not wait.
bool reallyActive(kv::Window& w) {
  QWidget* top = kv::qt::windowWidget(w);
  if (!top) return false;
  // Another window's activation still on its way would come after this one.
  QCoreApplication::processEvents();
  top->activateWindow();
  return QTest::qWaitFor([top] { return top->isActiveWindow(); });
}

// A window shown over the track sheet and closed again gives the sheet the keyboard back where the person
// left it: the caret, or the selection, in the track name they were typing into, though the sheet's
// activation turns the track names off and on again.
TEST_F(HeldKeysView, TypingGoesOnWhereItLeftOffWhenAWindowOverTheTrackSheetCloses) {
  auto& sheet = kv::lbwindow();
  struct Case {
    const char* what;
    int track;
    const char* typed;
    int selectedBack;  // letters selected backwards from the caret with Shift-Left
    const char* typedAfter;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"caret after the typing", 0, "Snare", 0, " top", "Snare top"},
      {"caret moved back", 1, "Kick", -2, "X", "KiXck"},
      {"two letters selected", 2, "Bass", 2, "n", "Ban"},
  };
  sheet.show();
  ASSERT_TRUE(reallyActive(sheet));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    click(sheet.t(c.track));
    typeText(c.typed);
    for (int i = 0; i < std::abs(c.selectedBack); ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left,
                      c.selectedBack > 0 ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(press(sheet, Qt::Key_F7), std::vector<std::string>{"noteswindow"});
    // The window manager gives the sheet the keyboard again.
    ASSERT_TRUE(reallyActive(sheet));
    EXPECT_EQ(QApplication::focusWidget(), kv::qt::widgetOf(sheet.t(c.track)));
    typeText(c.typedAfter);
    EXPECT_EQ(sheet.t(c.track).text(), c.expected);
    EXPECT_EQ(kv::Module1::td[c.track][0], c.expected);
  }
  sheet.hide();
}

// The people window shown beside the track sheet comes forward as a modal window when F5 is pressed in the
// sheet; once it is closed, the sheet's own keys work again.
TEST_F(HeldKeysView, F5BringsThePeopleWindowShownBesideTheTrackSheetForwardAsAModalWindow) {
  auto& sheet = kv::lbwindow();
  auto& people = kv::peoplewindow();
  sheet.show();
  ASSERT_TRUE(reallyActive(sheet));
  QTest::mouseClick(kv::qt::widgetOf(sheet.pepbutt()), Qt::LeftButton);
  ASSERT_TRUE(people.visible());
  ASSERT_FALSE(people.isModal());
  // Back to the track sheet, as the window manager's window switching takes a person there.
  ASSERT_TRUE(reallyActive(sheet));
  ASSERT_EQ(kv::app().front(), &sheet);
  bool forward = false;
  const Inside lookAndClose = in(people, [&] {
    QWidget* top = kv::qt::windowWidget(people);
    forward = top->isVisible() && QApplication::activeModalWidget() == top &&
              top->windowHandle()->transientParent() == kv::qt::windowWidget(sheet)->windowHandle();
    people.hide();
  });
  EXPECT_EQ(press(sheet, Qt::Key_F5, Release::ToTheBlockedWindow, lookAndClose),
            std::vector<std::string>{"peoplewindow"});
  EXPECT_TRUE(forward);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(press(sheet, Qt::Key_F7), std::vector<std::string>{"noteswindow"});
  sheet.hide();
}

// The keyboard with the window a person works in: a window shown modal has it as it appears and keeps it,
// and a message or dialog gives it back to the window it came from as it closes.
class ModalKeyboardView : public ProgramAtHomeTest {
 protected:
  void SetUp() override {
    ProgramAtHomeTest::SetUp();
    startWithMenus({.session = true, .tracks = "16", .mainWindowActive = true});
    kv::kvwindow().show();
    ASSERT_TRUE(reallyActive(kv::kvwindow()));
  }

  // Whether the window has the keyboard: Qt's focus window, which keys typed go to. An activation still on
  // its way is delivered first.
  static bool hasKeyboard(kv::Window& w) {
    QCoreApplication::processEvents();
    QWidget* top = kv::qt::windowWidget(w);
    return top && QTest::qWaitFor([top] { return QGuiApplication::focusWindow() == top->windowHandle(); });
  }
  // A key typed where the keyboard is.
  static void typeKey(Qt::Key key) {
    QWindow* focus = QGuiApplication::focusWindow();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
  }
};

// The tuner opened over the track sheet has the keyboard as it comes up, its focus within it, and keeps it
// when the window manager gives the keyboard to a window under it (a click on the main window or the track
// sheet): its arrow keys and Escape work.
TEST_F(ModalKeyboardView, TheTunerOverTheTrackSheetHasTheKeyboardAndKeepsIt) {
  auto& main = kv::kvwindow();
  auto& sheet = kv::lbwindow();
  auto& tuner = kv::twindow();
  bool checked = false;
  QTimer::singleShot(0, qApp, [&] {
    // In the track sheet's modal loop: Ctrl+T's item.
    QTimer::singleShot(0, qApp, [&] {
      // In the tuner's.
      QWidget* top = kv::qt::windowWidget(tuner);
      EXPECT_TRUE(hasKeyboard(tuner)) << "the tuner came up without the keyboard";
      EXPECT_TRUE(top->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == top);
      for (kv::Window* under : std::vector<kv::Window*>{&main, &sheet, &main}) {
        SCOPED_TRACE(under->className());
        kv::qt::windowWidget(*under)->activateWindow();
        EXPECT_TRUE(hasKeyboard(tuner));
        EXPECT_EQ(kv::app().front(), &tuner);
      }
      const int before = tuner.pointer;
      typeKey(Qt::Key_Down);
      EXPECT_EQ(tuner.pointer, before + 1) << "the arrow key went elsewhere";
      typeKey(Qt::Key_Escape);
      EXPECT_FALSE(tuner.visible()) << "Escape went elsewhere";
      if (tuner.visible()) tuner.hide();
      checked = true;
    });
    kv::app().chooseMenu(kv::menu::windowstuner);
    EXPECT_TRUE(hasKeyboard(sheet));
    sheet.hide();
  });
  sheet.showModal();
  EXPECT_TRUE(checked);
}

// A message over the main window or over the track sheet, Save as over an existing file answered with
// Replace, and the print dialog and page setup: once they close, the window they came from has the keyboard
// again, for the next shortcut.
TEST_F(ModalKeyboardView, TheKeyboardGoesBackToTheWindowAMessageOrDialogCameFrom) {
  QTemporaryDir dir;
  const QString existing = dir.filePath("Mix.kvn");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Answers whatever comes up: a message with OK or Replace (Yes), the save dialog with the file there.
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      (yes ? yes : box->button(QMessageBox::Ok))->click();
    } else if (auto* d = qobject_cast<QFileDialog*>(modal); d && !d->property("answered").toBool()) {
      d->setProperty("answered", true);
      d->selectFile(existing);
      // Outside this timer's handler, which must answer the Replace question the accept asks.
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    } else if (auto* other = qobject_cast<QDialog*>(modal); other && !qobject_cast<QFileDialog*>(modal)) {
      // The print dialog and the page setup, cancelled.
      other->reject();
    }
  });
  answering.start(10);
  const std::vector<std::pair<const char*, std::function<void()>>> closing = {
      {"a message", [] { kv::services().message("Saved."); }},
      {"Save as over a file", [] { kv::services().chooseSaveFile("Save as", "Untitled", {}); }},
      {"the print dialog", [] { kv::services().printerDialog(); }},
      {"the page setup", [] { kv::services().pageSetup(); }},
  };
  for (const auto& [what, close] : closing) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(reallyActive(kv::kvwindow()));
    close();
    EXPECT_TRUE(hasKeyboard(kv::kvwindow()));

    auto& sheet = kv::lbwindow();
    QTimer::singleShot(0, qApp, [&sheet, &close] {
      close();
      EXPECT_TRUE(hasKeyboard(sheet));
      sheet.hide();
    });
    sheet.showModal();
    EXPECT_TRUE(hasKeyboard(kv::kvwindow()));
  }
}

}  // namespace
}  // namespace kvtest
