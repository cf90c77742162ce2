#include "app/surewindow.h"

#include "app/module1.h"
#include "platform/design.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::surewindow> slot;
}  // namespace

win::surewindow& surewindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

WindowDesign design() {
  WindowDesign d;
  d.title = "Are You Sure";
  d.frame = Frame::ModalDialog;
  d.left = 314;
  d.top = 250;
  d.width = 396;
  d.height = 97;
  d.minWidth = 64;
  d.minHeight = 64;
  d.maxWidth = 32000;
  d.maxHeight = 32000;
  d.resizable = false;
  d.backColor = Color::hex(0xADADAD);
  return d;
}

ControlDesign row(Kind kind, const char* name, Rect r) {
  ControlDesign d;
  d.kind = kind;
  d.name = name;
  d.left = r.left;
  d.top = r.top;
  d.width = r.width;
  d.height = r.height;
  return d;
}

std::vector<ControlDesign> controlRows() {
  ControlDesign question = row(Kind::StaticText, "StaticText1", {62, 17, 330, 31});
  question.font = "times";
  question.size = 14;
  question.align = Align::Centre;

  ControlDesign nope = row(Kind::PushButton, "PushButton1", {91, 58, 69, 25});
  nope.text = "Nope";
  nope.font = "times";
  nope.size = 14;
  nope.bold = true;
  nope.isDefault = true;
  nope.isCancel = true;

  ControlDesign yep = row(Kind::PushButton, "PushButton2", {275, 58, 69, 25});
  yep.text = "Yep";
  yep.font = "times";
  yep.size = 14;
  yep.bold = true;

  return {question, nope, yep, row(Kind::Canvas, "Canvas1", {10, 10, 46, 46})};
}

}  // namespace

surewindow::surewindow() : Window("surewindow") {
  Layout();
  CreateControls();
}

void surewindow::Layout() { applyDesign(*this, design()); }

void surewindow::CreateControls() {
  build(*this, controlRows());
  PushButton1().Action = [this] { PushButton1_Action(); };
  PushButton2().Action = [this] { PushButton2_Action(); };
  Canvas1().Paint = [this] { Canvas1_Paint(); };
}

void surewindow::Activate() {
  // Until a button answers, the answer is "no": a question left by any other way (the window manager
  // closing it, code hiding it) must never read as a "yes" left over from an earlier question.
  Module1::sure = "no";
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.dates().textColor()) StaticText1().setTextColor(*c);
}

void surewindow::PushButton1_Action() {
  Module1::sure = "no";
  hide();
}

void surewindow::PushButton2_Action() {
  Module1::sure = "yes";
  hide();
}

void surewindow::Canvas1_Paint() { Canvas1().drawIcon(StandardIcon::Caution, 0, 0); }

}  // namespace kv::win
