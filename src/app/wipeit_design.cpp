/*
 * Describes the wipe dialog as data: a sheet and its controls, which Wipeit builds once and then
 * looks up by the name strings given here, so both must agree.
 */
#include "app/wipeit_design.h"

#include <utility>

namespace kv::win {

namespace {

// The system font at its standard size.
const Font kButton{"System", 0};

}  // namespace

WindowDesign WipeitDesign() {
  return dialogDesign("Wipe it window", Frame::Sheet, {340, 250, 344, 165}, Color::hex(0xADADAD));
}

std::vector<ControlDesign> WipeitControls() {
  DesignRows rows;
  rows.add(Kind::StaticText, "Statics", -1, {21, 13, 303, 20}, "Wipe stuff ? No undo for this.", {"times", 18}).align =
      Align::Centre;
  // The four buttons span the same width as the long ones: 4 * 69 + 3 * 9 = 303.
  rows.add(Kind::PushButton, "time", -1, {21, 84, 69, 25}, "Time", kButton);
  rows.add(Kind::PushButton, "songs", -1, {99, 84, 69, 25}, "Songs", kButton);
  rows.add(Kind::PushButton, "stock", -1, {177, 84, 69, 25}, "Stock", kButton);
  rows.add(Kind::PushButton, "All", -1, {255, 84, 69, 25}, "All", kButton);
  // Return and Escape both leave, so neither key starts a wipe.
  rows.add(Kind::PushButton, "dontwipe", -1, {21, 128, 303, 25}, "Exit...", kButton).setDefaultAndCancel();
  rows.add(Kind::PushButton, "save", -1, {21, 42, 303, 25}, "Save the file first?", kButton);
  return std::move(rows.rows);
}

}  // namespace kv::win
