/*
 * Describes the MIDI window's fixed layout: a twelve-column grid with row numbers beside it, the
 * song chooser above and buttons below. Midiwindow builds its controls from these rows, finds them
 * by name and index, and fills in titles and values when it is shown.
 */
#include "songs/midiwindow_design.h"

namespace kv::win {

const std::vector<std::string>& midiDesignHeadings() {
  static const std::vector<std::string> headings = {"TheBox", "Program", "Param", "setting", "Param", "setting",
                                                    "Param",  "setting", "Param", "setting", "Param", "setting"};
  return headings;
}

WindowDesign MidiwindowDesign() {
  WindowDesign d = fixedDesign("Midi settings", Frame::Document, {0, 50, 800, 640});
  d.closeBoxHides = true;
  return d;
}

std::vector<ControlDesign> MidiwindowControls() {
  DesignRows rows;
  ControlDesign& grid = rows.add(Kind::ListBox, "Box", -1, {29, 46, 751, 520});
  grid.columnCount = 12;
  grid.hasHeading = true;
  grid.headings = midiDesignHeadings();
  grid.columnWidths = "80,100";
  grid.rowHeight = 25;
  for (int i = 0; i < 20; ++i) {
    // The step of 25 equals the grid's rowHeight, which keeps the numbers beside their rows;
    // starting at 68 leaves 22 below the grid's top for the heading. The last number sits at 68 +
    // 25 * 19 = 543.
    ControlDesign& n = rows.add(Kind::StaticText, "l", i, {6, 68 + 25 * i, 18, 25});
    n.text = std::to_string(i + 1);
    n.align = Align::Right;
  }
  // Index 20 continues the row numbers, so takeColourScheme's loop over l colours this caption
  // too.
  ControlDesign& caption = rows.add(Kind::StaticText, "l", 20, {13, 12, 100, 25});
  caption.text = "Midi for song:";
  caption.align = Align::Right;
  ControlDesign& songid = rows.add(Kind::StaticText, "songid", -1, {117, 13, 20, 25});
  songid.text = "00";
  songid.align = Align::Centre;
  rows.add(Kind::PopupMenu, "titlepopup", -1, {149, 14, 311, 25});
  ControlDesign& exit = rows.add(Kind::PushButton, "Exitbutt", -1, {711, 10, 69, 25});
  exit.text = "Exit";
  exit.isCancel = true;
  rows.add(Kind::PushButton, "headbutt", -1, {29, 590, 200, 25}).text = "Change midi box headings";
  rows.add(Kind::PushButton, "print1butt", -1, {602, 590, 69, 25}).text = "Print 1";
  rows.add(Kind::PushButton, "printallbutt", -1, {711, 590, 69, 25}).text = "Print all";
  return rows.rows;
}

}  // namespace kv::win
