/*
 * Builds the about box from its design tables and, at each activation, takes its colours afresh
 * from the main window and Module1, so a scheme chosen between showings appears.
 */
#include "app/aboutwindow.h"

#include "app/aboutwindow_design.h"
#include "app/module1.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::aboutwindow> slot;
}  // namespace

win::aboutwindow& aboutwindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

aboutwindow::aboutwindow() : Window("aboutwindow") {
  Layout();
  CreateControls();
}

void aboutwindow::Layout() { applyDesign(*this, aboutwindowDesign()); }

void aboutwindow::CreateControls() { build(*this, aboutwindowControls()); }

bool aboutwindow::KeyDown(const std::string&) {
  if (app().keyIsDown(kKeyEscape)) hide();
  return false;
}

void aboutwindow::Activate() {
  // When the main window has no background colour to give, the box keeps the one it has.
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  for (int i = 0; i < kLabels; ++i) st(i).setTextColor(Module1::label);
}

bool aboutwindow::MouseDown(int, int) {
  hide();
  return false;
}

}  // namespace kv::win
