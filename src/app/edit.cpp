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

WindowDesign design() {
  WindowDesign d;
  d.title = "The Edit Window";
  d.frame = Frame::ModalDialog;
  d.left = 376;
  d.top = 250;
  d.width = 272;
  d.height = 138;
  d.minWidth = 64;
  d.minHeight = 64;
  d.maxWidth = 32000;
  d.maxHeight = 32000;
  d.resizable = false;
  d.backColor = kWhite;
  return d;
}

std::vector<ControlDesign> controlRows() {
  ControlDesign label;
  label.kind = Kind::StaticText;
  label.name = "editlabel";
  label.left = 3;
  label.top = 14;
  label.width = 266;
  label.height = 21;
  label.text = "Change it (or not!) and click Done!";
  label.font = "times";
  label.size = 14;
  label.align = Align::Centre;

  ControlDesign field;
  field.kind = Kind::EditField;
  field.name = "Field";
  field.left = 29;
  field.top = 47;
  field.width = 202;
  field.height = 25;
  field.font = "System";
  field.size = 14;
  field.backColor = kWhite;

  ControlDesign done;
  done.kind = Kind::PushButton;
  done.name = "Applybutt";
  done.left = 29;
  done.top = 91;
  done.width = 202;
  done.height = 25;
  done.text = "Done";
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
