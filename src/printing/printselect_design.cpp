/*
 * Supplies the print selector's window properties and its control rows as plain data, which the
 * PrintSelect constructor applies and then builds from. The nine choices come from one table that
 * pairs a tick box with its caption, while the other controls are added singly around them. The
 * window later finds these controls by name and index, so both must agree with its accessors and
 * loops.
 */
#include "printing/printselect_design.h"

#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

// One choice of the box: its tick box and its caption.
struct Choice {
  // Index within psbutt, which also picks the document: goprintbutton_Action prints entry `box` of
  // its own list, so 8 must stay the receipt wherever its row stands here.
  int box;
  int top;
  // Index within l. With 0, 1 and 7 added by hand below, these fill 0 to 11 without a gap, the
  // range Activate colours.
  int label;
  const char* caption;
  int labelTop;
  int labelWidth;
};

// Top to bottom as the window shows them; the receipt stands second and prints last.
constexpr std::array<Choice, 9> kChoices = {{
    {0, 86, 3, "Invoice", 82, 80},
    {8, 114, 11, "Receipt", 110, 80},
    {1, 142, 4, "Song list", 138, 80},
    {2, 171, 5, "Time sheet", 167, 80},
    {3, 199, 2, "Track sheets (all songs)", 195, 171},
    {4, 227, 6, "Cue list (all songs)", 223, 123},
    {5, 254, 8, "Midi settings (all songs)", 250, 177},
    {6, 282, 9, "People names (all songs)", 278, 171},
    {7, 309, 10, "Song lyrics (all songs)", 305, 171},
}};

class Form : public DesignRows {
 public:
  // A caption inside the box of choices.
  ControlDesign& choiceLabel(int index, Rect r, std::string caption) {
    ControlDesign& d = add(Kind::StaticText, "l", index, r, std::move(caption), {"times", 14});
    d.parent = "printselectbox";
    return d;
  }
};

}  // namespace

WindowDesign PrintSelectDesign() {
  return dialogDesign("Print Select", Frame::MovableModal, {100, 80, 357, 442}, Color::rgb(173, 173, 173));
}

std::vector<ControlDesign> PrintSelectControls() {
  Form f;
  {
    ControlDesign& d = f.add(Kind::StaticText, "l", 0, {61, 23, 244, 21});
    d.text = "Select items for printing...";
    d.setFont({"times", 18});
    d.align = Align::Centre;
  }
  f.add(Kind::GroupBox, "printselectbox", -1, {74, 64, 231, 314}).text = std::string(17, ' ');
  {
    ControlDesign& d = f.add(Kind::StaticText, "l", 1, {75, 60, 80, 21});
    d.text = "Choices...";
    d.size = 14;
    d.align = Align::Centre;
  }
  {
    ControlDesign& d = f.add(Kind::PushButton, "cancel", -1, {222, 390, 83, 25});
    d.text = "Cancel";
    d.size = 14;
    d.setDefaultAndCancel();
  }
  {
    ControlDesign& d = f.add(Kind::PushButton, "goprintbutton", -1, {74, 390, 85, 25});
    d.text = "Go print!";
    d.size = 14;
  }
  f.add(Kind::Canvas, "Canvas1", -1, {10, 10, 46, 46});
  for (const Choice& c : kChoices) {
    f.add(Kind::CheckBox, "psbutt", c.box, {83, c.top, 20, 15}).parent = "printselectbox";
    f.choiceLabel(c.label, {114, c.labelTop, c.labelWidth, 25}, c.caption);
  }
  {
    ControlDesign& d = f.add(Kind::BevelButton, "allbutt", -1, {82, 334, 25, 25});
    d.text = "All";
    d.parent = "printselectbox";
  }
  f.choiceLabel(7, {114, 335, 171, 25}, "All - Go make some coffee!");
  // The rows are a member of f, not a local of their own, so without the move they would be
  // copied.
  return std::move(f.rows);
}

}  // namespace kv::win
