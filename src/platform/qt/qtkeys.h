#pragma once
// The keyboard as the program knows it: the key codes of classic Mac OS keyboards for keys held down,
// the modifier numbering at a click, and the texts a key press hands to a window and to a field.
#include <QObject>
#include <Qt>
#include <functional>
#include <string>
#include <string_view>

class QKeyEvent;

namespace kv {
class EventName;
}

namespace kv::qt {

// The key code of a Qt key (kv::KeyCode and the other classic Mac OS key codes), or -1 for a key the program
// never asks about.
int keyCode(int qtKey);

// Ctrl is Command and Shift is Shift; both Alt and Meta count as Option, because window managers often
// keep Alt-click for themselves.
int modifiersOf(Qt::KeyboardModifiers m);

// Runs a person's action through Application::dispatch with these keys as the modifiers of the moment, then
// puts back the ones before; returns what dispatch returns.
bool dispatchWithModifiers(Qt::KeyboardModifiers m, const EventName& what, const std::function<void()>& action);

// What Window::pressKey gets for a key that no widget consumed: the typed characters, "\r" for Return and
// Enter, "\x1b" for Escape, "\b" for Backspace; an empty text for function and navigation keys (the program
// tests those by their held-down state). Characters the window would type into a field are never control
// characters. Returns false for keys the window never hears of (modifiers alone, Command combinations).
bool windowKeyText(const QKeyEvent& e, std::string& text);

// F1 to F35, whichever of them the keyboard has.
bool isFunctionKey(int qtKey);

// What an edit field's KeyDown gets: the typed characters or the classic Mac OS character code for the
// key (arrows 28-31, Home 1, End 4, Page Up 11, Page Down 12, Delete 127, Enter and Return 13, Tab 9,
// Backspace 8, Escape 27, Help 5, function keys 16); empty for keys with none.
std::string fieldKeyText(const QKeyEvent& e);

// Installed on the application: keeps Application's keys-held-down set in step with the keyboard. A key
// counts as held only while its release can still reach the program: a key press makes its own key the
// only one held, and everything is let go whenever the keyboard changes hands (a window is activated or
// deactivated, a modal window blocks or unblocks the others, a window hides, the application loses the
// keyboard), since the releases then go elsewhere. Auto-repeat releases are not releases.
class KeyTracker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kv::qt
