#include "app/edit.h"

#include "app/edit_design.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::edit> slot;
}  // namespace

win::edit& edit() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

// Typing replaces this much of the caption; a longer caption keeps its tail.
constexpr int kSelectedOnShow = 50;

}  // namespace

edit::edit() : Window("edit") {
  Layout();
  CreateControls();
}

void edit::Layout() { applyDesign(*this, editDesign()); }

void edit::CreateControls() {
  build(*this, editControls());
  Field().MouseDown = [this](int x, int y) { return Field_MouseDown(x, y); };
  Applybutt().Action = [this] { Applybutt_Action(); };
}

bool edit::KeyDown(const std::string&) {
  if (app().keyIsDown(kKeyEscape)) hide();
  return false;
}

void edit::Activate() {
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.dates().textColor()) editlabel().setTextColor(*c);
  if (auto c = main.flatfee().backColor()) Field().setBackColor(*c);
  if (auto c = main.flatfee().textColor()) Field().setTextColor(*c);
  // The field is the one place typing can go; it takes the focus first, since taking it selects all.
  Field().setFocus();
  Field().setSelection(0, kSelectedOnShow);
}

bool edit::Field_MouseDown(int, int) {
  if (app().modifiers() & kShift) Field().setText("");
  return false;
}

void edit::Applybutt_Action() { hide(); }

}  // namespace kv::win
