#include "platform/qt/qtkeys.h"

#include <QApplicationStateChangeEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/application.h"
#include "platform/control.h"

namespace kv::qt {

int keyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_F1:
      return kKeyF1;
    case Qt::Key_F2:
      return kKeyF2;
    case Qt::Key_F3:
      return kKeyF3;
    case Qt::Key_F4:
      return kKeyF4;
    case Qt::Key_F5:
      return kKeyF5;
    case Qt::Key_F6:
      return kKeyF6;
    case Qt::Key_F7:
      return kKeyF7;
    case Qt::Key_F8:
      return 100;
    case Qt::Key_F9:
      return 101;
    case Qt::Key_F10:
      return 109;
    case Qt::Key_F11:
      return 103;
    case Qt::Key_F12:
      return 111;
    case Qt::Key_F13:
      return 105;
    case Qt::Key_F14:
      return 107;
    case Qt::Key_F15:
      return 113;
    // Classic Mac OS keyboards had a Help key where PC keyboards have Insert.
    case Qt::Key_Insert:
    case Qt::Key_Help:
      return kKeyHelp;
    case Qt::Key_Return:
      return kKeyReturn;
    case Qt::Key_Enter:
      return kKeyEnter;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Home:
      return kKeyHome;
    case Qt::Key_End:
      return kKeyEnd;
    case Qt::Key_PageUp:
      return kKeyPageUp;
    case Qt::Key_PageDown:
      return kKeyPageDown;
    // Clear sat where Num Lock sits now.
    case Qt::Key_Clear:
    case Qt::Key_NumLock:
      return kKeyClear;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 48;
    case Qt::Key_Space:
      return 49;
    case Qt::Key_Backspace:
      return 51;
    case Qt::Key_Delete:
      return 117;
    default:
      return -1;
  }
}

int modifiersOf(Qt::KeyboardModifiers m) {
  int out = 0;
  if (m & Qt::ControlModifier) out |= kCommand;
  if (m & Qt::ShiftModifier) out |= kShift;
  if (m & (Qt::AltModifier | Qt::MetaModifier)) out |= kOption;
  return out;
}

bool dispatchWithModifiers(Qt::KeyboardModifiers m, const EventName& what, const std::function<void()>& action) {
  Application& a = Application::instance();
  const int before = a.modifiers();
  a.setModifiers(modifiersOf(m));
  const bool completed = a.dispatch(what, action);
  a.setModifiers(before);
  return completed;
}

namespace {

bool printable(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool windowKeyText(const QKeyEvent& e, std::string& text) {
  text.clear();
  const int key = e.key();
  if (isModifierKey(key) || (e.modifiers() & Qt::ControlModifier)) return false;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      text = "\r";
      return true;
    case Qt::Key_Escape:
      text = "\x1b";
      return true;
    case Qt::Key_Backspace:
      text = "\b";
      return true;
    default:
      break;
  }
  if (printable(e.text())) {
    text = e.text().toStdString();
    return true;
  }
  return keyCode(key) >= 0;
}

bool isFunctionKey(int qtKey) { return qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35; }

std::string fieldKeyText(const QKeyEvent& e) {
  auto ch = [](int c) { return std::string(1, static_cast<char>(c)); };
  switch (e.key()) {
    case Qt::Key_Left:
      return ch(28);
    case Qt::Key_Right:
      return ch(29);
    case Qt::Key_Up:
      return ch(30);
    case Qt::Key_Down:
      return ch(31);
    case Qt::Key_Home:
      return ch(1);
    case Qt::Key_End:
      return ch(4);
    case Qt::Key_PageUp:
      return ch(11);
    case Qt::Key_PageDown:
      return ch(12);
    case Qt::Key_Delete:
      return ch(127);
    // Keypad Enter means Return to the fields; the calculator tells the two apart by the key held down.
    case Qt::Key_Enter:
    case Qt::Key_Return:
      return ch(13);
    case Qt::Key_Tab:
      return ch(9);
    case Qt::Key_Backspace:
      return ch(8);
    case Qt::Key_Escape:
      return ch(27);
    case Qt::Key_Insert:
    case Qt::Key_Help:
      return ch(5);
    default:
      break;
  }
  if (isFunctionKey(e.key())) return ch(16);
  if (e.modifiers() & Qt::ControlModifier) return {};
  return printable(e.text()) ? e.text().toStdString() : std::string();
}

namespace {

bool isWindow(const QObject* o) {
  if (o->isWindowType()) return true;
  return o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow();
}

}  // namespace

bool KeyTracker::eventFilter(QObject* watched, QEvent* event) {
  Application& a = Application::instance();
  switch (event->type()) {
    case QEvent::KeyPress: {
      // The key of the event at hand is the one pressed, and the only one: a key still marked down has lost
      // its release somewhere the tracker never saw, and must not choose what this key does. An
      // application filter sees a key event once for every widget it propagates through, which only sets
      // the same key again.
      a.releaseAllKeys();
      const auto* k = static_cast<QKeyEvent*>(event);
      if (const int code = keyCode(k->key()); code >= 0) a.setKeyDown(code, true);
      break;
    }
    case QEvent::KeyRelease: {
      const auto* k = static_cast<QKeyEvent*>(event);
      if (k->isAutoRepeat()) break;
      if (const int code = keyCode(k->key()); code >= 0) a.setKeyDown(code, false);
      break;
    }
    // From here on the release of a key held now may go to another window, or to none: a window blocked
    // by a modal one never hears its keys, and a window manager hands the keyboard over in its own time.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::ApplicationDeactivate:
      a.releaseAllKeys();
      break;
    case QEvent::Hide:
      if (isWindow(watched)) a.releaseAllKeys();
      break;
    case QEvent::ApplicationStateChange:
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
        a.releaseAllKeys();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kv::qt
