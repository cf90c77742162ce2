/*
 * Builds Qt menus from a MenuBar model and carries out what is picked from them or pressed with
 * Ctrl. Opening a menu runs the model's enabling and then sets each action; a pick edits the
 * focused field directly or goes to Application by the item's name. Key presses skip the actions:
 * the filter makes a shortcut text of them and asks Application. Both routes call activated() on
 * the window's view before they go on, because the focused field is looked up through the front
 * window.
 */
#include "platform/qt/qtmenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <map>
#include <string_view>

#include "platform/application.h"
#include "platform/menu.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

using TextAction = MenuItem::TextAction;

constexpr std::string_view kShiftPrefix = "shift-";

// The editor widget of the focused field of the window in front, when it is one.
QWidget* focusedEditor() {
  Window* w = Application::instance().front();
  Control* c = w ? w->focus() : nullptr;
  return c && c->kind() == Kind::EditField ? widgetOf(*c) : nullptr;
}

// A clipboard holding only an image has empty text and counts as nothing to paste.
bool clipboardHasText() {
  const QClipboard* cb = QGuiApplication::clipboard();
  return cb && !cb->text().isEmpty();
}

// A null editor fails both casts and gives false, so with no field in focus every text item is
// unavailable. Copy needs just a selection and works in a read-only field; the other actions
// change the text and need an editable one.
bool textActionAvailable(TextAction a, QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    const bool editable = !line->isReadOnly() && line->isEnabled();
    switch (a) {
      case TextAction::Undo:
        return editable && line->isUndoAvailable();
      case TextAction::Cut:
      case TextAction::Clear:
        return editable && line->hasSelectedText();
      case TextAction::Copy:
        return line->hasSelectedText();
      case TextAction::Paste:
        return editable && clipboardHasText();
      case TextAction::None:
        return false;
    }
  }
  if (auto* multi = qobject_cast<QPlainTextEdit*>(editor)) {
    const bool editable = !multi->isReadOnly() && multi->isEnabled();
    const bool selection = multi->textCursor().hasSelection();
    switch (a) {
      case TextAction::Undo:
        return editable && multi->document()->isUndoAvailable();
      case TextAction::Cut:
      case TextAction::Clear:
        return editable && selection;
      case TextAction::Copy:
        return selection;
      case TextAction::Paste:
        return editable && multi->canPaste();
      case TextAction::None:
        return false;
    }
  }
  return false;
}

// The editor's own handling, which tells the field of a person's edit as typing does.
void performTextAction(TextAction a, QWidget* editor) {
  // Checked again because the field may have changed since the menu was enabled. Clear depends on
  // it: QLineEdit::del() without a selection would delete the character after the cursor.
  if (!textActionAvailable(a, editor)) return;
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    switch (a) {
      case TextAction::Undo:
        line->undo();
        break;
      case TextAction::Cut:
        line->cut();
        break;
      case TextAction::Copy:
        line->copy();
        break;
      case TextAction::Paste:
        line->paste();
        break;
      case TextAction::Clear:
        line->del();
        break;
      case TextAction::None:
        break;
    }
    return;
  }
  if (auto* multi = qobject_cast<QPlainTextEdit*>(editor)) {
    switch (a) {
      case TextAction::Undo:
        multi->undo();
        break;
      case TextAction::Cut:
        multi->cut();
        break;
      case TextAction::Copy:
        multi->copy();
        break;
      case TextAction::Paste:
        multi->paste();
        break;
      case TextAction::Clear: {
        // textCursor() returns a copy that edits the same document; setting it back puts the
        // visible cursor where the text was removed.
        QTextCursor c = multi->textCursor();
        c.removeSelectedText();
        multi->setTextCursor(c);
        break;
      }
      case TextAction::None:
        break;
    }
  }
}

// The program's window whose top-level widget this is, nullptr for Qt's own dialogs and menus.
Window* programWindowOf(const QWidget* top) {
  for (Window* w : Application::instance().shownWindows())
    if (windowWidget(*w) == top) return w;
  return nullptr;
}

class MenuBarWidget final : public QMenuBar {
 public:
  MenuBarWidget(MenuBar& model, QtWindowView& view, QWidget* parent) : QMenuBar(parent), view_(&view) {
    // The bar stays in the window, also on desktops that offer a global menu.
    setNativeMenuBar(false);
    for (const auto& title : model.menus()) {
      QMenu* menu = addMenu(withoutMnemonics(title->text()));
      for (const auto& item : title->children()) addItem(*menu, *item);
      connect(menu, &QMenu::aboutToShow, this, [this, menu] { prepare(*menu); });
    }
  }
  // The view goes before the bar widget, which Qt deletes later.
  void detach() { view_ = nullptr; }

 private:
  void addItem(QMenu& menu, MenuItem& item) {
    if (item.isSeparator()) {
      menu.addSeparator();
      return;
    }
    QAction* a = menu.addAction(withoutMnemonics(item.text()));
    items_[a] = &item;
    if (!item.shortcut().empty()) {
      a->setShortcut(shortcutSequence(item.shortcut()));
      // Shown in the menu only: the keys themselves go through ShortcutFilter for every window.
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    switch (item.kind()) {
      case MenuItem::Kind::Quit:
        a->setMenuRole(QAction::QuitRole);
        break;
      case MenuItem::Kind::About:
        a->setMenuRole(QAction::AboutRole);
        break;
      case MenuItem::Kind::Plain:
        // Qt's default role guesses from an item's wording; NoRole rules that out.
        a->setMenuRole(QAction::NoRole);
        break;
    }
    connect(a, &QAction::triggered, this, [this, a] { chosen(a); });
  }

  // The order matters: activated() comes before focusedEditor(), which looks in the front window,
  // and the model's enabling runs before enabled() is read. Separators have no entry in items_ and
  // are skipped.
  void prepare(QMenu& menu) {
    // The menu belongs to this window, so this window is in front while it is used.
    if (view_) view_->activated();
    Application& app = Application::instance();
    app.dispatch("menu enabling", [&app] { app.enableMenuItems(); });
    QWidget* editor = focusedEditor();
    for (QAction* a : menu.actions()) {
      auto it = items_.find(a);
      if (it == items_.end()) continue;
      const MenuItem& item = *it->second;
      // A text item follows the state of the field, whatever the model's enabled() says.
      a->setEnabled(item.textAction() != TextAction::None ? textActionAvailable(item.textAction(), editor)
                                                          : item.enabled());
    }
  }

  void chosen(QAction* a) {
    auto it = items_.find(a);
    if (it == items_.end()) return;
    const MenuItem& item = *it->second;
    if (item.textAction() != TextAction::None) {
      performTextAction(item.textAction(), focusedEditor());
      return;
    }
    Application::instance().chooseMenu(item.name());
  }

  // Null after detach(); a menu opened then still sets its items but activates no window.
  QtWindowView* view_;
  // Plain pointers into the model, so its items must outlive this bar's use of them.
  std::map<QAction*, MenuItem*> items_;
};

}  // namespace

// "shift-S" loses its prefix and gives Ctrl+Shift+S; "s" is raised to "S", whose code equals
// Qt::Key_S. Text that is not one character after that, "shift-" alone included, gives an empty
// sequence.
QKeySequence shortcutSequence(const std::string& shortcut) {
  std::string key = shortcut;
  Qt::KeyboardModifiers mods = Qt::ControlModifier;
  if (key.size() > kShiftPrefix.size() && key.compare(0, kShiftPrefix.size(), kShiftPrefix) == 0) {
    key.erase(0, kShiftPrefix.size());
    mods |= Qt::ShiftModifier;
  }
  if (key.size() != 1) return {};
  const QChar c = QChar::fromLatin1(key[0]).toUpper();
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(c.unicode())));
}

// The keypad flag is dropped, so a keypad digit counts like one in the top row. Letters come out
// as capitals whatever Shift says: for Ctrl+Shift+S the key is 18 past Key_A, 'A' + 18 is 'S', and
// the result is "shift-S".
std::string shortcutText(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
  if (!(m & Qt::ControlModifier) || (m & (Qt::AltModifier | Qt::MetaModifier))) return {};
  const int key = e.key();
  std::string text;
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    text = std::string(1, static_cast<char>('A' + (key - Qt::Key_A)));
  else if (key >= Qt::Key_0 && key <= Qt::Key_9)
    text = std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
  else
    return {};
  return (m & Qt::ShiftModifier) ? std::string(kShiftPrefix) + text : text;
}

QMenuBar* buildMenuBar(MenuBar& model, QtWindowView& view, QWidget* parent) {
  return new MenuBarWidget(model, view, parent);
}

// A null bar, or one of another class, is left alone.
void detachMenuBar(QMenuBar* bar) {
  if (auto* b = dynamic_cast<MenuBarWidget*>(bar)) b->detach();
}

// Returning true swallows the press; false lets it travel on to the widget.
bool ShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  // Key events reach the window's QWindow first and then its widgets; a widget is where the press is
  // taken, before the focused field handles it.
  auto* w = qobject_cast<QWidget*>(watched);
  // While a menu or other popup is open, the keys are left to it.
  if (!w || QApplication::activePopupWidget()) return false;
  const auto* k = static_cast<QKeyEvent*>(event);
  const std::string text = shortcutText(*k);
  if (text.empty()) return false;
  Window* target = programWindowOf(w->window());
  if (!target) return false;
  viewOf(*target).activated();
  Application& app = Application::instance();
  if (k->isAutoRepeat()) {
    // Holding the keys down does not repeat the command.
    MenuBar* bar = app.currentMenuBar();
    const MenuItem* item = bar ? bar->findShortcut(text) : nullptr;
    // With a plain command on "S", the first Ctrl+S goes to chooseShortcut and the repeats are
    // swallowed here. Repeats of a text item's shortcut, or of one no item has, pass on to the
    // field.
    return item && item->textAction() == TextAction::None;
  }
  return app.chooseShortcut(text);
}

}  // namespace kv::qt
