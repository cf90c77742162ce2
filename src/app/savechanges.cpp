#include "app/savechanges.h"

#include "platform/design.h"
#include "platform/strings.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::SaveChanges> slot;
}  // namespace

win::SaveChanges& SaveChanges() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

WindowDesign design() {
  return dialogDesign("Untitled", Frame::ModalDialog, {350, 250, 324, 189}, Color::hex(0xADADAD));
}

ControlDesign button(const char* name, Rect r, const char* caption) {
  ControlDesign d = designRow(Kind::PushButton, name, r, caption);
  d.font = "times";
  d.size = 14;
  return d;
}

std::vector<ControlDesign> controlRows() {
  ControlDesign canvas = designRow(Kind::Canvas, "Canvas1", {13, 13, 46, 46});

  ControlDesign question =
      designRow(Kind::StaticText, "StaticText1", {66, 26, 223, 20}, "Save changes before closing?");
  question.font = "times";
  question.size = 18;
  question.align = Align::Centre;

  ControlDesign dontSave = button("DontSave", {66, 77, 90, 25}, "Don't Save");
  dontSave.isCancel = true;
  ControlDesign save = button("Save", {215, 77, 60, 25}, "Save");
  save.bold = true;
  ControlDesign oops = button("PushButton1", {66, 129, 209, 25}, "Oops!");
  oops.isDefault = true;
  oops.isCancel = true;

  return {canvas, question, dontSave, save, oops};
}

}  // namespace

SaveChanges::SaveChanges() : Window("SaveChanges") {
  Layout();
  CreateControls();
}

void SaveChanges::Layout() { applyDesign(*this, design()); }

void SaveChanges::CreateControls() {
  build(*this, controlRows());
  Canvas1().Paint = [this] { Canvas1_Paint(); };
  DontSave().Action = [this] { DontSave_Action(); };
  Save().Action = [this] { Save_Action(); };
  PushButton1().Action = [this] { PushButton1_Action(); };
}

bool SaveChanges::KeyDown(const std::string& key) {
  if (TextEquals(key, "d")) answer("DontSave");
  if (TextEquals(key, "s")) answer("Save");
  return false;
}

void SaveChanges::Activate() {
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.dates().textColor()) StaticText1().setTextColor(*c);
}

PushButton* SaveChanges::cancelButton() const {
  auto& oops = get<PushButton>("PushButton1");
  return oops.visible() && oops.enabled() ? &oops : nullptr;
}

void SaveChanges::Canvas1_Paint() { Canvas1().drawIcon(StandardIcon::Caution, 0, 0); }

void SaveChanges::DontSave_Action() { answer("DontSave"); }

void SaveChanges::Save_Action() { answer("Save"); }

void SaveChanges::PushButton1_Action() { answer("oops"); }

void SaveChanges::answer(const char* what) {
  ButtonPressed = what;
  hide();
}

}  // namespace kv::win
