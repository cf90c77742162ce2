/*
 * Describes the tuner window as data: its frame, its tone labels and instrument rows, and a
 * ControlDesign for each control, placed in pixels. The constructor of twindow applies the window
 * design, builds the controls and fills the popup from these lists. Its accessors then find
 * controls by the name and index given here, so a change to either has to be made on both sides.
 */
#include "tools/twindow_design.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

constexpr Color kRule = Color::rgb(255, 7, 11);

const Font kTimes14{"times", 14};
const Font kTimesCE14{"Times CE", 14};
const Font kSystem12{"System", 12};

class Form : public DesignRows {
 public:
  // Returns the row just added so that the caller can set more properties on it. Each such
  // reference is used before the next row is added; keep to that, as a growing vector may move its
  // elements.
  ControlDesign& centred(Kind kind, std::string name, int index, Rect r, std::string text, const Font& font) {
    ControlDesign& d = add(kind, std::move(name), index, r, std::move(text), font);
    d.align = Align::Centre;
    return d;
  }
};

// The top of row k of the tone labels.
int rowTop(int k) { return 95 + 20 * k; }

// Where row i of the tone table lies: its column's left and its place in that column.
Rect toneCell(int row, int labelLeftGuitar, int labelLeftBass, int labelLeftOther, int width, int height) {
  // The guitar column starts at its top, while the other two begin one place lower to leave room
  // for their headings. Row 6 gets rowTop(1) = 115, just below the heading that ends at 93 + 20 =
  // 113; row 11 starts level with it, and row 14 gets rowTop(4) = 175.
  if (row < 6) return {labelLeftGuitar, rowTop(row), width, height};
  if (row < 11) return {labelLeftBass, rowTop(row - 5), width, height};
  return {labelLeftOther, rowTop(row - 10), width, height};
}

}  // namespace

// A row's marker, label and tone share one index, so this order has to match that of
// tones::ofRow().
const std::vector<std::string>& toneLabels() {
  static const std::vector<std::string> labels = {"Gtr hi E", "Gtr B",  "Gtr G",  "Gtr D",  "Gtr A",
                                                  "Gtr lo E", "Bass G", "Bass D", "Bass A", "Bass E",
                                                  "Bass B",   "A=440",  "1k",     "10k",    "100hz"};
  return labels;
}

// The tuner reads the program number from the first two characters, so a row needs two digits: "08
// Clavinet" gives 8. It opens on row 9, "34 Ebass fingered", and a row inserted above that would
// shift the choice.
const std::vector<std::string>& instrumentRows() {
  static const std::vector<std::string> rows = {
      "01 Piano 1", "02 Piano 2",  "08 Clavinet",  "20 Pipe Organ",     "25 Nylon Gtr",   "26 Steel gtr",
      "30 Od gtr",  "31 Lead gtr", "33 Wood bass", "34 Ebass fingered", "35 Ebass pleck", "61 French Horn"};
  return rows;
}

WindowDesign twindowDesign() {
  WindowDesign d = dialogDesign("Tonefast Tuner", Frame::MovableModal, {200, 90, 380, 489}, kWhite);
  // The tuner keeps the platform's own window colour.
  d.backColor.reset();
  return d;
}

std::vector<ControlDesign> twindowControls() {
  Form f;
  // The credit, dark blue with a light grey copy one pixel right of and below it.
  const char* credit = "Tonefast Deluxe\rby\rtavish vesk";
  f.centred(Kind::StaticText, "credit", 0, {22, 4, 336, 60}, credit, {"times", 20, true}).textColor =
      Color::rgb(13, 8, 142);
  f.centred(Kind::StaticText, "credit", 1, {23, 5, 336, 60}, credit, {"times", 20, true}).textColor =
      Color::rgb(239, 237, 237);
  f.centred(Kind::StaticText, "hint", -1, {23, 70, 332, 15}, "Use the cursor keys to move around - Or click the notes",
            kTimes14);
  f.centred(Kind::StaticText, "heading", 0, {116, 93, 116, 20}, "5 string bass", kTimes14);
  f.centred(Kind::StaticText, "heading", 1, {250, 93, 116, 20}, "Other stuff...", kTimes14);
  for (int i = 0; i < 15; ++i)
    f.centred(Kind::StaticText, "field", i, toneCell(i, 16, 135, 264, 20, 17), ">", {"times", 20, true}).visible =
        false;
  for (int i = 0; i < 15; ++i)
    f.add(Kind::StaticText, "l", i, toneCell(i, 38, 158, 287, 50, 17), toneLabels()[static_cast<std::size_t>(i)],
          kSystem12);

  f.centred(Kind::BevelButton, "playbutt", -1, {29, 226, 167, 28}, "Play/Stop.... (space bar)", {"times", 18}).bevel =
      1;
  ControlDesign& vol = f.add(Kind::Slider, "Volslider", -1, {208, 233, 100, 16});
  vol.minimum = 0;
  vol.maximum = 100;
  vol.sliderValue = 20;
  f.centred(Kind::StaticText, "volfield", -1, {322, 231, 30, 20}, "000", kSystem12);
  f.centred(Kind::BevelButton, "selbut", -1, {26, 269, 328, 28}, "Guitar Tuner", {"times", 18}).bevel = 1;

  constexpr std::array<const char*, 12> kNotes = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  constexpr std::array<int, 12> kNoteLefts = {28, 55, 83, 110, 138, 165, 193, 220, 248, 275, 303, 331};
  // The index is the number of semitones above C, which the window adds to its octave: F# is 6, so
  // in octave 60 it plays 66.
  for (std::size_t i = 0; i < kNotes.size(); ++i)
    f.add(Kind::StaticText, "n", static_cast<int>(i), {kNoteLefts[i], 312, 20, 20}, kNotes[i], kTimesCE14);
  f.add(Kind::GroupBox, "GroupBox1", -1, {22, 342, 334, 43}, "Octaves", {"Times CE", 12});
  constexpr std::array<int, 7> kOctaveLefts = {28, 75, 122, 169, 216, 263, 311};
  for (std::size_t i = 0; i < kOctaveLefts.size(); ++i) {
    ControlDesign& o = f.add(Kind::RadioButton, "obutt", static_cast<int>(i), {kOctaveLefts[i], 357, 40, 20},
                             "C" + std::to_string(i), kTimesCE14);
    o.parent = "GroupBox1";
    // C3 starts out chosen to agree with Open(), which sets the octave to 60 = 24 + 12 * 3.
    o.value = i == 3;
  }
  f.add(Kind::PopupMenu, "instrument", -1, {28, 392, 148, 28}, "", kTimesCE14);
  ControlDesign& vel = f.add(Kind::Slider, "velslider", -1, {208, 398, 100, 16});
  vel.minimum = 0;
  vel.maximum = 127;
  vel.sliderValue = 0;
  f.centred(Kind::StaticText, "velfield", -1, {322, 396, 30, 20}, "000", kSystem12);
  f.add(Kind::PushButton, "PushButton1", -1, {138, 437, 93, 30}, "Close", kTimes14).isCancel = true;

  // The red rules: six across (two of them two pixels thick) and two down between the columns.
  constexpr std::array<Rect, 8> kRules = {{{22, 66, 335, 1},
                                           {22, 87, 335, 1},
                                           {22, 218, 335, 1},
                                           {22, 261, 335, 2},
                                           {22, 304, 335, 2},
                                           {22, 423, 335, 1},
                                           {108, 88, 1, 129},
                                           {242, 88, 1, 129}}};
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    ControlDesign& line = f.add(Kind::Line, "Line" + std::to_string(i + 1), -1, kRules[i]);
    line.edgeTopLeft = line.edgeBottomRight = kRule;
    // The shorter side is the thickness, whichever way the line runs: 335 by 2 gives 2, and 1 by
    // 129 gives 1.
    line.borderWidth = std::min(kRules[i].width, kRules[i].height);
  }
  // A member of a local object is not moved implicitly on return, so without std::move the list
  // would be copied.
  return std::move(f.rows);
}

}  // namespace kv::win
