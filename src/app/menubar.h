#pragma once
// The program's one menu bar: File, Edit, Colours, Special, Windows and Help. The application object and
// every window that carries a menu bar share this one instance; the items never change after it is built,
// only their availability does.
#include "platform/menu.h"

namespace kv::win {

class Menu final : public MenuBar {
 public:
  Menu();
};

}  // namespace kv::win

namespace kv {

// The menu bar, built on the first call.
win::Menu& Menu();

}  // namespace kv
