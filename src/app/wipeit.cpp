#include "app/wipeit.h"

#include "app/module1.h"
#include "app/sessionfile.h"
#include "app/wipes.h"
#include "platform/design.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::Wipeit> slot;
}  // namespace

win::Wipeit& Wipeit() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

WindowDesign design() {
  return dialogDesign("Wipe it window", Frame::Sheet, {340, 250, 344, 165}, Color::hex(0xADADAD));
}

ControlDesign button(const char* name, Rect r, const char* caption) {
  ControlDesign d = designRow(Kind::PushButton, name, r, caption);
  d.font = "System";
  d.size = 0;  // the system font's standard size
  return d;
}

std::vector<ControlDesign> controlRows() {
  ControlDesign warning = designRow(Kind::StaticText, "Statics", {21, 13, 303, 20}, "Wipe stuff ? No undo for this.");
  warning.font = "times";
  warning.size = 18;
  warning.align = Align::Centre;

  ControlDesign exit = button("dontwipe", {21, 128, 303, 25}, "Exit...");
  exit.isDefault = true;
  exit.isCancel = true;

  return {warning,
          button("time", {21, 84, 69, 25}, "Time"),
          button("songs", {99, 84, 69, 25}, "Songs"),
          button("stock", {177, 84, 69, 25}, "Stock"),
          button("All", {255, 84, 69, 25}, "All"),
          exit,
          button("save", {21, 42, 303, 25}, "Save the file first?")};
}

}  // namespace

Wipeit::Wipeit() : Window("Wipeit") {
  Layout();
  CreateControls();
}

void Wipeit::Layout() { applyDesign(*this, design()); }

void Wipeit::CreateControls() {
  build(*this, controlRows());
  time().Action = [this] { time_Action(); };
  songs().Action = [this] { songs_Action(); };
  stock().Action = [this] { stock_Action(); };
  All().Action = [this] { All_Action(); };
  dontwipe().Action = [this] { dontwipe_Action(); };
  save().Action = [this] { save_Action(); };
}

void Wipeit::Open() { save().setEnabled(true); }

void Wipeit::Activate() {
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.dates().textColor()) Statics().setTextColor(*c);
}

void Wipeit::time_Action() {
  timewipe();
  wiped();
}

void Wipeit::songs_Action() {
  // With the info view on, temp holds the titles aside; the view must end without them, or "Q" and the
  // next save would bring the wiped titles back.
  Module1::songflag = false;
  songwipe();
  peoplewipe();
  wiped();
}

void Wipeit::stock_Action() {
  stockwipe();
  wiped();
}

void Wipeit::All_Action() {
  Module1::songflag = false;
  timewipe();
  stockwipe();
  songwipe();
  peoplewipe();
  wiped();
}

void Wipeit::dontwipe_Action() { close(); }

void Wipeit::save_Action() { savefile(Module1::project); }

// Saving now would write the half-wiped session over the file, so that is offered only before the first wipe.
void Wipeit::wiped() { save().setEnabled(false); }

}  // namespace kv::win
