/*
 * Walks the bar's menus to look items up and to switch their availability. Name lookup and
 * disabling go through every level, menu titles included, while the shortcut and Quit searches see
 * only the items directly inside a menu. disableAll turns Quit items off too, so enableQuitItems
 * must run after it for quitting to stay available.
 */
#include "platform/menu.h"

#include "platform/strings.h"

namespace kv {

namespace {

// Depth first, an item before its children, so the first of several equal names in menu order
// wins.
MenuItem* findIn(const std::vector<std::unique_ptr<MenuItem>>& items, const std::string& name) {
  for (const auto& item : items) {
    if (item->name() == name) return item.get();
    if (MenuItem* found = findIn(item->children(), name)) return found;
  }
  return nullptr;
}

void disableIn(const std::vector<std::unique_ptr<MenuItem>>& items) {
  for (const auto& item : items) {
    item->setEnabled(false);
    disableIn(item->children());
  }
}

}  // namespace

MenuItem* MenuBar::find(const std::string& name) const {
  if (name.empty()) return nullptr;
  return findIn(menus_, name);
}

void MenuBar::disableAll() { disableIn(menus_); }

MenuItem* MenuBar::findShortcut(const std::string& shortcut) const {
  if (shortcut.empty()) return nullptr;
  for (const auto& menu : menus_)
    for (const auto& item : menu->children())
      if (!item->isSeparator() && TextEquals(item->shortcut(), shortcut)) return item.get();
  return nullptr;
}

void MenuBar::enableQuitItems() {
  for (const auto& menu : menus_)
    for (const auto& item : menu->children())
      if (item->kind() == MenuItem::Kind::Quit) item->setEnabled(true);
}

MenuItem* MenuBar::quitItem() const {
  for (const auto& menu : menus_)
    for (const auto& item : menu->children())
      if (item->kind() == MenuItem::Kind::Quit) return item.get();
  return nullptr;
}

}  // namespace kv
