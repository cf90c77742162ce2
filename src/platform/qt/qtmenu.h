#pragma once
// The menus on screen: a QMenuBar that shows a MenuBar model in each window that carries one, and the
// Command shortcuts (Ctrl here) for every window, with or without a bar of its own. Availability is worked
// out by the model's enabling just before a menu opens and before a shortcut is carried out; choices go
// through Application::chooseMenu like a test's. The text-editing items act on the focused field through
// Qt's own text editing.
#include <QKeySequence>
#include <QObject>
#include <string>

class QKeyEvent;
class QMenuBar;
class QWidget;

namespace kv {
class MenuBar;
}

namespace kv::qt {

class QtWindowView;

// The key sequence of a shortcut text: the key with Ctrl, and Shift too for "shift-" ("shift-S").
QKeySequence shortcutSequence(const std::string& shortcut);

// The shortcut text of a key press made with Ctrl ("S", "shift-S", "1"), empty for any other press.
std::string shortcutText(const QKeyEvent& e);

// A menu bar widget for the model, owned by `parent`, whose menus work out their availability for the
// window of `view` as they open.
QMenuBar* buildMenuBar(MenuBar& model, QtWindowView& view, QWidget* parent);
// The window's view is going: the bar, deleted later by Qt, no longer calls on it.
void detachMenuBar(QMenuBar* bar);

// Installed on the application: a Ctrl key press in one of the program's windows that matches an item's
// shortcut goes to that item, before the focused field sees it. Ctrl+Z, X, C and V stay with the field.
class ShortcutFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kv::qt
