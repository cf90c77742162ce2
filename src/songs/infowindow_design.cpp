/*
 * Lays out the date notes window as plain data, which the infowindow constructor applies and
 * builds from. The control names must match those its accessors look up.
 */
#include "songs/infowindow_design.h"

#include <utility>

namespace kv::win {

WindowDesign infowindowDesign() {
  return dialogDesign("Date specific notes", Frame::MovableModal, {160, 140, 515, 174}, Color::hex(0xDDDDDD));
}

std::vector<ControlDesign> infowindowControls() {
  DesignRows rows;
  rows.add(Kind::StaticText, "StaticText1", -1, {20, 14, 100, 20}, "Info for date:", {"times", 14});
  // Only a placeholder: display() puts the row's number here, and its date into infodate, at every
  // activation.
  rows.add(Kind::StaticText, "slotid", -1, {124, 16, 28, 18}).text = "?";
  rows.add(Kind::LittleArrows, "LittleArrows1", -1, {156, 12, 13, 23});
  rows.add(Kind::StaticText, "infodate", -1, {180, 16, 315, 18}).text = "date here";
  rows.add(Kind::PopupMenu, "infopm", -1, {20, 46, 475, 22}, "", {"times", 14});
  {
    ControlDesign& d = rows.add(Kind::EditField, "infofield", -1, {20, 80, 475, 24});
    d.size = 14;
    d.limit = 48;
    d.backColor = kWhite;
  }
  {
    ControlDesign& d = rows.add(Kind::PushButton, "closebutt", -1, {20, 124, 90, 22});
    d.text = "Close";
    // Both ways out run the same close action; there is no cancelling, as edits are already stored
    // while typing.
    d.setDefaultAndCancel();
  }
  {
    ControlDesign& d = rows.add(Kind::PushButton, "addtolistbutt", -1, {140, 124, 110, 22});
    d.text = "Add to list";
    d.help = "Click to add the above text to the list menu.";
  }
  {
    ControlDesign& d = rows.add(Kind::PushButton, "removefromlistbutt", -1, {270, 124, 130, 22});
    d.text = "Remove from list";
    d.help = "Click to remove item from list menu.";
  }
  {
    ControlDesign& d = rows.add(Kind::PushButton, "savelistbutt", -1, {420, 124, 75, 22});
    d.text = "Save list";
    // Nothing to save at first; adding or removing a canned note enables it.
    d.enabled = false;
  }
  {
    ControlDesign& d = rows.add(Kind::StaticText, "StaticText2", -1, {420, 150, 75, 16});
    d.text = "in prefs";
    d.align = Align::Centre;
  }
  // A member of a local is not moved implicitly; without std::move the whole vector would be
  // copied.
  return std::move(rows.rows);
}

}  // namespace kv::win
