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
// Enables Save and Quit on the bar: what a window that edits the session offers while it is in front. A tool
// window that keeps no session data offers Quit alone, which the layer enables whatever window is in front.
void enableSaveAndQuit(MenuBar* bar);

}  // namespace kv
