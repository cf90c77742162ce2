#include "app/surewindow_design.h"

#include <utility>

namespace kv::win {

namespace {

// Both answers look alike; only "Nope" is pressed by Return and Escape.
const Font kAnswer{"times", 14, true};

}  // namespace

WindowDesign surewindowDesign() {
  return dialogDesign("Are You Sure", Frame::ModalDialog, {314, 250, 396, 97}, Color::hex(0xADADAD));
}

std::vector<ControlDesign> surewindowControls() {
  DesignRows rows;
  rows.add(Kind::StaticText, "StaticText1", -1, {62, 17, 330, 31}, "", {"times", 14}).align = Align::Centre;
  rows.add(Kind::PushButton, "PushButton1", -1, {91, 58, 69, 25}, "Nope", kAnswer).setDefaultAndCancel();
  rows.add(Kind::PushButton, "PushButton2", -1, {275, 58, 69, 25}, "Yep", kAnswer);
  rows.add(Kind::Canvas, "Canvas1", -1, {10, 10, 46, 46});
  return std::move(rows.rows);
}

}  // namespace kv::win
