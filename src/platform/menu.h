#pragma once
// Menus: one bar of menus, each a list of items with a name (the key handlers are bound by), a text ("-"
// makes a separator), a shortcut and a kind. Availability is worked out afresh each time the menus are
// about to be used: every item starts disabled and the enabling events enable what they name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class MenuItem {
 public:
  enum class Kind { Plain, Quit, About };
  // The text-editing commands that act on the focused edit field through the platform's own text
  // editing; such items have no handler of the program's and the platform alone makes them available.
  enum class TextAction { None, Undo, Cut, Copy, Paste, Clear };

  MenuItem(std::string name, std::string text, std::string shortcut = {}, Kind kind = Kind::Plain,
           bool designSwitch = false)
      : name_(std::move(name)),
        text_(std::move(text)),
        shortcut_(std::move(shortcut)),
        kind_(kind),
        switch_(designSwitch) {}

  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  // The key used with Command; a leading "shift-" adds Shift ("shift-S").
  const std::string& shortcut() const { return shortcut_; }
  Kind kind() const { return kind_; }
  bool designSwitch() const { return switch_; }
  bool isSeparator() const { return text_ == "-"; }
  TextAction textAction() const { return textAction_; }
  void setTextAction(TextAction a) { textAction_ = a; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }

  MenuItem& append(std::unique_ptr<MenuItem> child) {
    children_.push_back(std::move(child));
    return *children_.back();
  }
  const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }

 private:
  std::string name_, text_, shortcut_;
  Kind kind_;
  bool switch_;
  TextAction textAction_ = TextAction::None;
  bool enabled_ = false;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

class MenuBar {
 public:
  virtual ~MenuBar() = default;
  MenuItem& append(std::unique_ptr<MenuItem> menu) {
    menus_.push_back(std::move(menu));
    return *menus_.back();
  }
  const std::vector<std::unique_ptr<MenuItem>>& menus() const { return menus_; }
  // The item (or menu title) with this name, nullptr when there is none; an empty name finds nothing.
  MenuItem* find(const std::string& name) const;
  // Every item starts disabled before the enabling events run.
  void disableAll();
  // The item inside a menu whose shortcut is this one ("S", "shift-S"; letter case ignored), nullptr
  // when there is none.
  MenuItem* findShortcut(const std::string& shortcut) const;
  // Every item of the Quit kind: the platform keeps quitting available whatever window is in front.
  void enableQuitItems();
  // The first item of the Quit kind inside a menu, nullptr when there is none.
  MenuItem* quitItem() const;

 private:
  std::vector<std::unique_ptr<MenuItem>> menus_;
};

}  // namespace kv
