/*
 * Gives the dialog's looks as plain data, its control rows carrying the names by which the window
 * class looks the controls up.
 */
#include "app/savechanges_design.h"

#include <utility>

namespace kv::win {

namespace {

const Font kTimes14{"times", 14};

}  // namespace

WindowDesign SaveChangesDesign() {
  return dialogDesign("Untitled", Frame::ModalDialog, {350, 250, 324, 189}, Color::hex(0xADADAD));
}

std::vector<ControlDesign> SaveChangesControls() {
  DesignRows rows;
  rows.add(Kind::Canvas, "Canvas1", -1, {13, 13, 46, 46});
  rows.add(Kind::StaticText, "StaticText1", -1, {66, 26, 223, 20}, "Save changes before closing?", {"times", 18})
      .align = Align::Centre;
  rows.add(Kind::PushButton, "DontSave", -1, {66, 77, 90, 25}, "Don't Save", kTimes14).isCancel = true;
  rows.add(Kind::PushButton, "Save", -1, {215, 77, 60, 25}, "Save", {"times", 14, true});
  rows.add(Kind::PushButton, "PushButton1", -1, {66, 129, 209, 25}, "Oops!", kTimes14).setDefaultAndCancel();
  // The rows are a member of a local object, so without the move they would be copied on return.
  return std::move(rows.rows);
}

}  // namespace kv::win
