#include "app/edit.h"

#include "platform/design.h"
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

WindowDesign design() { return dialogDesign("The Edit Window", Frame::ModalDialog, {376, 250, 272, 138}, kWhite); }

std::vector<ControlDesign> controlRows() {
  ControlDesign label =
      designRow(Kind::StaticText, "editlabel", {3, 14, 266, 21}, "Change it (or not!) and click Done!");
  label.font = "times";
  label.size = 14;
  label.align = Align::Centre;

  ControlDesign field = designRow(Kind::EditField, "Field", {29, 47, 202, 25});
  field.font = "System";
  field.size = 14;
  field.backColor = kWhite;

  ControlDesign done = designRow(Kind::PushButton, "Applybutt", {29, 91, 202, 25}, "Done");
  done.font = "times";
  done.size = 14;
  done.isDefault = true;
  done.isCancel = true;

  return {label, field, done};
}

}  // namespace

edit::edit() : Window("edit") {
  Layout();
  CreateControls();
}

void edit::Layout() { applyDesign(*this, design()); }

void edit::CreateControls() {
  build(*this, controlRows());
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
