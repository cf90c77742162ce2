/*
 * Builds the static design of the window with the extra track sheet settings: its frame and colour
 * in one function, its controls as a list of rows in the other. Form's helpers fill in what
 * controls of one sort share, and the caller then adjusts the returned row. Labels and separators
 * come from two constant tables and are added last. Positions are plain numbers, so a control and
 * the label beside it have to be moved together.
 */
#include "printing/cuswindow_design.h"

#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

constexpr Color kWindowBack = Color::rgb(173, 173, 173);

// A returned reference is good for use at once: the rows end up in a vector, and adding to a
// vector can move its elements. The short blocks below finish one control before the next is
// added.
class Form : public DesignRows {
 public:
  ControlDesign& field(std::string name, Rect r, int limit = 0, std::string text = {}) {
    ControlDesign& d = add(Kind::EditField, std::move(name), -1, r, std::move(text), {"Times", 14});
    d.limit = limit;
    d.backColor = kWhite;
    return d;
  }

  ControlDesign& tick(std::string name, int left, int top, std::string help) {
    ControlDesign& d = add(Kind::CheckBox, std::move(name), -1, {left, top, 20, 20});
    d.value = true;
    d.help = std::move(help);
    return d;
  }

  ControlDesign& toggle(std::string name, Rect r, std::string caption) {
    return add(Kind::BevelButton, std::move(name), -1, r, std::move(caption), {"System", 12});
  }

  ControlDesign& pushButton(std::string name, Rect r, std::string caption, int size = 12) {
    return add(Kind::PushButton, std::move(name), -1, r, std::move(caption), {"System", size});
  }

  // The radio buttons share x 512 and get no caption; their wording stands in kLabels at x 539,
  // two points lower, such as "Top left" at 305 beside the button at 303.
  ControlDesign& radio(std::string name, int top) {
    return add(Kind::RadioButton, std::move(name), -1, {512, top, 20, 20});
  }
};

struct Label {
  Rect r;
  const char* text;
  int size;
  bool bold;
  Align align;
  bool visible;
};

// A row's position becomes the index of its "labels" control, so "Sample rate" has index 2 and a
// row put in before it would renumber those that follow. The array size has to match the rows: a
// larger one would compile and leave null texts at the end.
const std::array<Label, 24> kLabels = {{
    {{120, 30, 326, 20}, "Configure track sheet for several 8 track machines", 12, false, Align::Left, false},
    {{267, 69, 185, 16}, "Machine id, ie. AdatXt... Da88 etc.", 12, false, Align::Left, false},
    {{134, 104, 86, 16}, "Sample rate", 12, false, Align::Left, true},
    {{359, 105, 84, 16}, "Tape length", 12, false, Align::Left, true},
    {{18, 163, 53, 18}, "Song title", 12, false, Align::Left, true},
    {{17, 223, 63, 16}, "Tempo", 12, false, Align::Left, true},
    {{109, 223, 63, 16}, "Key", 12, false, Align::Left, true},
    {{201, 223, 63, 16}, "Meter", 12, false, Align::Left, true},
    {{287, 223, 110, 16}, "Smpte/fps/Other", 12, false, Align::Left, true},
    {{17, 307, 54, 16}, "Producer", 12, false, Align::Left, true},
    {{17, 364, 63, 16}, "Engineer", 12, false, Align::Left, true},
    {{200, 364, 168, 16}, "Assistant Engineer", 12, false, Align::Left, true},
    {{91, 456, 255, 18}, "Shift click any  field to wipe it (Mac only)", 12, false, Align::Centre, true},
    {{492, 2, 113, 21}, "Your Logo...", 14, true, Align::Left, true},
    {{493, 138, 150, 20}, "Pict , Gif, or Jpg files\r", 12, false, Align::Centre, true},
    {{492, 153, 150, 20}, " (150w by 100h max)\r", 12, false, Align::Centre, true},
    {{497, 173, 145, 16}, "Path to Logo", 12, false, Align::Left, true},
    {{539, 305, 50, 16}, "Top left", 12, false, Align::Left, true},
    {{539, 361, 83, 16}, "Top right", 12, false, Align::Left, true},
    {{492, 282, 62, 16}, "Print it...", 14, true, Align::Left, true},
    {{10, 2, 131, 21}, "Machine settings...", 14, true, Align::Left, true},
    {{10, 137, 113, 21}, "Song settings...", 14, true, Align::Left, true},
    {{10, 282, 53, 21}, "Names...", 14, true, Align::Left, true},
    {{539, 333, 83, 16}, "Don't print it.", 12, false, Align::Left, true},
}};

struct SeparatorRow {
  int n;
  Rect r;
};

// Separators 2 to 5 frame Canvas1, which covers x 491 to 641 and y 27 to 127: the top one ends at
// y 23 + 4 = 27 and the right one starts at x 641. The numbers go only into the names; creation
// follows the table's order.
constexpr std::array<SeparatorRow, 8> kSeparators = {{
    {1, {459, 13, 5, 401}},
    {6, {12, 132, 439, 4}},
    {7, {12, 275, 439, 4}},
    {8, {11, 421, 631, 11}},
    {2, {491, 23, 152, 4}},
    {3, {491, 127, 152, 4}},
    {4, {488, 25, 2, 105}},
    {5, {641, 25, 2, 105}},
}};

}  // namespace

WindowDesign cuswindowDesign() {
  // The size has to hold every control: savebutt, the lowest, ends at y 437 + 50 = 487 of 495, and
  // the rightmost controls reach x 643 of 667.
  WindowDesign w = fixedDesign("Extra settings for track sheets", Frame::MovableModal, {60, 60, 667, 495});
  w.backColor = kWindowBack;
  return w;
}

std::vector<ControlDesign> cuswindowControls() {
  Form f;
  {
    // Hidden together with midfield and the first two rows of kLabels, which sit beside them;
    // showing one means changing both places.
    ControlDesign& d = f.toggle("macbutt", {13, 26, 102, 25}, "Multiple 8s off");
    d.visible = false;
    d.enabled = false;
  }
  {
    ControlDesign& d = f.field("midfield", {40, 63, 215, 25}, 10, "Adat");
    d.visible = false;
    d.enabled = false;
  }
  f.tick("psrbutt", 16, 101, "if on-will cause the saple rate to be printed on the track sheet");
  f.field("srfield", {40, 99, 88, 25}, 10);
  f.tick("ptlbutt", 241, 101, "if on-will cause the tape lenghth to be printed on the track sheet");
  f.field("tlfield", {265, 99, 88, 25}, 10);
  f.tick("pssbutt", 78, 161, "if on-will cause the song settings to be printed on the track sheet");
  f.toggle("ssbutt", {117, 161, 125, 20}, "Dont' save this stuff");
  f.toggle("pqbutt", {249, 161, 120, 20}, "Don't print cue list");
  f.field("songtitlefield", {13, 189, 356, 25});
  f.field("tempoField", {13, 246, 80, 25});
  f.field("keyfield", {105, 246, 80, 25});
  f.field("meterfield", {197, 246, 80, 25});
  f.field("smptefield", {289, 246, 80, 25});
  f.tick("pnbutt", 78, 303, "if on-will cause the names to be printed on the track sheet");
  f.toggle("nsbutt", {117, 303, 125, 20}, "Don't save this stuff");
  f.field("prodfield", {13, 331, 355, 25}, 40);
  f.field("engfield", {13, 389, 172, 25}, 20);
  f.field("assistfield", {196, 389, 172, 25}, 20);
  // 150 by 100 is the largest size logoSize returns, so a logo drawn at that size fits.
  f.add(Kind::Canvas, "Canvas1", -1, {491, 27, 150, 100});
  {
    // Overrides what field has just set, so these lines have to follow the call: System 10
    // replaces Times 14.
    ControlDesign& d = f.field("thepath", {492, 189, 150, 51});
    d.font = "System";
    d.size = 10;
    d.multiline = true;
    d.readOnly = true;
    d.enabled = false;
    d.help = "displays the path to the logo-not editable";
  }
  f.pushButton("impbutt", {492, 247, 150, 25}, "Import your logo").help = "Shift click to wipe logo and it's path";
  f.radio("tlbutt", 303);
  f.radio("tcbutt", 331);
  f.radio("trbutt", 359).value = true;
  f.pushButton("savebutt", {492, 437, 150, 50}, "Save prefs", 14);
  f.pushButton("wipeall", {14, 451, 69, 25}, "Wipe all", 14);
  {
    ControlDesign& d = f.pushButton("ebutt", {387, 451, 60, 25}, "Done", 14);
    d.isDefault = true;
    d.isCancel = true;
  }
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const Label& l = kLabels[i];
    ControlDesign& d = f.add(Kind::StaticText, "labels", static_cast<int>(i), l.r);
    d.text = l.text;
    d.font = "times";
    d.size = l.size;
    d.bold = l.bold;
    d.align = l.align;
    d.visible = l.visible;
  }
  for (const SeparatorRow& s : kSeparators) f.add(Kind::Separator, "Separator" + std::to_string(s.n), -1, s.r);
  // A member is not moved implicitly on return; without std::move the whole list would be copied.
  return std::move(f.rows);
}

}  // namespace kv::win
