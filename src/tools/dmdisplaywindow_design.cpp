/*
 * Describes the help viewer as data: window properties first, then rows whose names the window's
 * typed getters look up, so a row renamed here must be renamed there too.
 */
#include "tools/dmdisplaywindow_design.h"

#include <utility>

namespace kv::win {

namespace {

// The help viewer's texts are all in Geneva.
const Font kGeneva{"Geneva", 10};
// The buttons keep their distance from the window's right edge.
constexpr Locks kRight = {false, true, true, false};

}  // namespace

WindowDesign DMDisplayWindowDesign() {
  WindowDesign d = resizableDesign("", Frame::Document, {120, 80, 570, 361}, 570, 361);
  d.backColor = kWhite;
  return d;
}

std::vector<ControlDesign> DMDisplayWindowControls() {
  DesignRows rows;
  rows.add(Kind::StaticText, "StaticText1", -1, {13, 12, 40, 19}, "Topic:", kGeneva);
  rows.add(Kind::PopupMenu, "PopupMenu1", -1, {53, 11, 164, 20}, "", kGeneva);
  {
    ControlDesign& d = rows.add(Kind::EditField, "EditField1", -1, {13, 40, 543, 307}, "", {"Geneva", 12});
    d.multiline = true;
    d.readOnly = true;
    d.backColor = kWhite;
    d.locks = {true, true, true, true};
  }
  // The picture canvas and the group box share one place over the left 204 of the text field's
  // 543, so both start hidden.
  rows.add(Kind::Canvas, "Canvas2", -1, {13, 40, 204, 307}).visible = false;
  rows.add(Kind::GroupBox, "GroupBox1", -1, {13, 40, 204, 307}, "", kGeneva).visible = false;
  rows.add(Kind::PushButton, "PushButton2", -1, {487, 10, 69, 20}, "Print", kGeneva).locks = kRight;
  {
    ControlDesign& d = rows.add(Kind::PushButton, "PushButton1", -1, {405, 10, 69, 20}, "Exit", kGeneva);
    d.locks = kRight;
    d.setDefaultAndCancel();
  }
  // The rows are a member of a local, which a plain return would copy; the move hands them over.
  return std::move(rows.rows);
}

}  // namespace kv::win
