/*
 * Describes the people window as data: its own properties, then its controls in the order they are
 * created. The cells and their pickers lie on a grid of twenty rows computed from the constants
 * below, with the crew fields and buttons in a column to the right. The window looks controls up
 * by name and index, where the index of a cell or picker is its people row.
 */
#include "people/peoplewindow_design.h"

#include <string>
#include <utility>

namespace kv::win {

namespace {

// Row r starts at 57 + 29 * r, leaving 4 between rows. The last, row 19, starts at 608 and ends at
// 633, just inside the window's height of 640; a larger step would push it out.
constexpr int kRowTop = 57;
constexpr int kRowStep = 29;
constexpr int kRowHeight = 25;
constexpr int kRightColumn = 566;
constexpr int kRightWidth = 200;

class Form : public DesignRows {
 public:
  ControlDesign& label(int index, Rect r, std::string caption, Align align) {
    ControlDesign& d = add(Kind::StaticText, "ql", index, r, std::move(caption), {"Times", 14});
    d.align = align;
    return d;
  }

  ControlDesign& cell(const char* name, int row, int left, int width, int limit) {
    ControlDesign& d =
        add(Kind::EditField, name, row, {left, kRowTop + kRowStep * row, width, kRowHeight}, "", {"Times", 14});
    d.limit = limit;
    return d;
  }

  ControlDesign& crewField(const char* name, int top) {
    ControlDesign& d = add(Kind::EditField, name, -1, {kRightColumn, top, kRightWidth, kRowHeight}, "", {"System", 14});
    d.limit = 20;
    return d;
  }

  ControlDesign& button(const char* name, int index, int top, int height, std::string caption) {
    return add(Kind::PushButton, name, index, {kRightColumn, top, kRightWidth, height}, std::move(caption),
               {"Times", 14});
  }
};

}  // namespace

WindowDesign peoplewindowDesign() {
  WindowDesign w = fixedDesign("About people", Frame::Document, {0, 50, 800, 640});
  w.closeBoxHides = true;
  return w;
}

std::vector<ControlDesign> peoplewindowControls() {
  Form f;
  // Column heads over the player, instrument, hours and date cells.
  f.label(4, {35, 36, 250, 20}, "Name:", Align::Centre);
  f.label(0, {290, 36, 90, 20}, "Instrument:", Align::Centre);
  f.label(1, {385, 36, 60, 20}, "Hours:", Align::Centre);
  f.label(2, {450, 36, 70, 20}, "Date:", Align::Centre);
  for (int r = 0; r < 20; ++r) {
    // Row 19 has the higher limit of 30 at the same width.
    f.cell("playerfield", r, 35, 250, r == 19 ? 30 : 20);
    f.cell("instfield", r, 290, 90, 10);
    f.cell("hoursfield", r, 385, 60, 6);
    f.cell("datefield", r, 450, 70, 8);
  }
  // The pickers share the cells' tops, so each stands beside its own row: 7 plus 22 ends at 29,
  // before the player cell at 35.
  for (int r = 0; r < 20; ++r) {
    ControlDesign& d = f.add(Kind::PopupMenu, "Playup", r, {7, kRowTop + kRowStep * r, 22, kRowHeight});
    d.font = "Times";
    d.size = 14;
  }
  // The tops are those of rows 8, 9 and 10 (57 + 29 * 8 = 289), written out as numbers, so a
  // change to the grid must be repeated here. The label indexes 5 to 7 are what the click handler
  // turns into roles.
  const struct {
    int label;
    const char* caption;
    const char* field;
    int top;
  } crew[] = {{5, "Prod:", "prodname", 289}, {6, "Eng:", "Engname", 318}, {7, "Asst:", "Astname", 347}};
  for (const auto& c : crew) {
    f.label(c.label, {526, c.top + 2, 36, 20}, c.caption, Align::Right);
    f.crewField(c.field, c.top);
  }
  f.label(3, {7, 8, 110, 20}, "Names for song:", Align::Left);
  {
    ControlDesign& d = f.add(Kind::StaticText, "songid", -1, {119, 8, 28, 20});
    // Stands only until display first sets the song number.
    d.text = "00";
    d.font = "Times";
    d.size = 14;
    d.align = Align::Centre;
  }
  // In both pairs of buttons index 0 means the song shown and 1 all songs, as the handlers expect.
  f.button("printbutt", 0, 146, 40, "Print this song");
  f.button("printbutt", 1, 204, 40, "Print all songs");
  f.button("deletebutt", 0, 450, 40, "Delete this one");
  f.button("deletebutt", 1, 498, 40, "Delete all");
  {
    ControlDesign& d = f.button("PushButton1", -1, 67, 48, "Exit");
    d.size = 18;
    d.bold = true;
    d.isDefault = d.isCancel = true;
  }
  {
    ControlDesign& d = f.add(Kind::PopupMenu, "titlepopup", -1, {149, 6, 371, 25});
    d.font = "System";
    d.size = 14;
  }
  return std::move(f.rows);
}

}  // namespace kv::win
