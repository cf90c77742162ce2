#include "songs/editheadings_design.h"

#include <utility>

#include "songs/songsheet.h"

namespace kv::win {

WindowDesign editheadingsDesign() {
  WindowDesign d = fixedDesign("Edit midi headings", Frame::MovableModal, {0, 155, 800, 75});
  d.backColor = kWhite;
  return d;
}

std::vector<ControlDesign> editheadingsControls() {
  DesignRows rows;
  // One field for each of a grid's columns. The unit or device column takes 10 characters, the program
  // 12, each parameter and setting 7: the MIDI sheet prints the first 7 of every heading.
  rows.add(Kind::EditField, "field", 0, {5, 6, 90, 25}).limit = 10;
  rows.add(Kind::EditField, "field", 1, {99, 6, 105, 25}).limit = 12;
  for (int i = 2; i < songs::kGridColumns; ++i)
    rows.add(Kind::EditField, "field", i, {208 + 59 * (i - 2), 6, 55, 25}).limit = 7;
  {
    ControlDesign& d = rows.add(Kind::StaticText, "lb", -1, {7, 37, 551, 20});
    d.text = "10 chars    12 chars      7 chars each..  Only the 1st 7 print.";
    d.setFont({"Courier", 14});
  }
  {
    ControlDesign& d = rows.add(Kind::PushButton, "Donebutt", -1, {617, 42, 69, 25});
    d.text = "Done";
    d.setDefaultAndCancel();
  }
  return std::move(rows.rows);
}

}  // namespace kv::win
