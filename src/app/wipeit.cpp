#include "app/wipeit.h"

#include "app/app.h"
#include "app/module1.h"
#include "app/wipeit_design.h"
#include "app/wipes.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::Wipeit> slot;
}  // namespace

win::Wipeit& Wipeit() { return slot.get(); }

}  // namespace kv

namespace kv::win {

Wipeit::Wipeit() : Window("Wipeit") {
  Layout();
  CreateControls();
}

void Wipeit::Layout() { applyDesign(*this, WipeitDesign()); }

void Wipeit::CreateControls() {
  build(*this, WipeitControls());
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

void Wipeit::save_Action() { saveSessionInUse(); }

// Saving now would write the half-wiped session over the file, so that is offered only before the first wipe.
void Wipeit::wiped() { save().setEnabled(false); }

}  // namespace kv::win
