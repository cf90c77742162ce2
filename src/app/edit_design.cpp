/*
 * Describes the label editor as data: one window record and three controls, whose names edit's
 * accessors use to find them.
 */
#include "app/edit_design.h"

#include <utility>

namespace kv::win {

WindowDesign editDesign() { return dialogDesign("The Edit Window", Frame::ModalDialog, {376, 250, 272, 138}, kWhite); }

std::vector<ControlDesign> editControls() {
  DesignRows rows;
  rows.add(Kind::StaticText, "editlabel", -1, {3, 14, 266, 21}, "Change it (or not!) and click Done!", {"times", 14})
      .align = Align::Centre;
  // White holds only until edit::Activate finds a field colour to put over it.
  rows.add(Kind::EditField, "Field", -1, {29, 47, 202, 25}, "", {"System", 14}).backColor = kWhite;
  rows.add(Kind::PushButton, "Applybutt", -1, {29, 91, 202, 25}, "Done", {"times", 14}).setDefaultAndCancel();
  return std::move(rows.rows);
}

}  // namespace kv::win
