#include "tools/noteswindow_design.h"

#include <utility>

namespace kv::win {

namespace {

const Font kTimes14{"times", 14};

}  // namespace

WindowDesign noteswindowDesign() {
  // Where it stands until a prefs file says otherwise.
  WindowDesign d = resizableDesign("Session Note Pad", Frame::MovableModal, {200, 25, 395, 243}, 250, 200);
  d.backColor = kWhite;
  return d;
}

std::vector<ControlDesign> noteswindowControls() {
  DesignRows rows;
  {
    ControlDesign& d = rows.add(Kind::EditField, "notefield", -1, {6, 6, 384, 198}, "I'm resizeable!", kTimes14);
    d.multiline = true;
    d.backColor = Color::rgb(136, 181, 121);
    d.locks = {true, true, true, true};
  }
  // Close is pressed by Escape only: Return types a line break into the note.
  {
    ControlDesign& d = rows.add(Kind::PushButton, "closebutt", -1, {6, 211, 111, 25}, "Close", kTimes14);
    d.locks = {true, false, false, true};
    d.isCancel = true;
  }
  {
    ControlDesign& d = rows.add(Kind::PushButton, "printbutt", -1, {262, 211, 107, 25}, "Print", kTimes14);
    d.locks = {false, false, true, true};
  }
  return std::move(rows.rows);
}

}  // namespace kv::win
