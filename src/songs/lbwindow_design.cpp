/*
 * Lays out the track sheet window as design rows giving the place, caption, typing limit and
 * alignment of its labels, fields, buttons and effects grid. lbwindowControls appends the rows
 * through Form and hands over the finished list. The names and indices given here are the keys by
 * which lbwindow's accessors, such as t(i) and qt(i), find their controls, so the two must change
 * together. A control that stands alone takes index -1.
 */
#include "songs/lbwindow_design.h"

#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

// The left edges of the four track columns (tracks 1-8, 9-16, 17-24, 25-32).
constexpr std::array<int, 4> kTrackColumns = {212, 364, 520, 671};

// Tracks fill a column of eight before moving right: index 9, the tenth track, has 9 % 8 = 1 and 9
// / 8 = 1, so top 90 and left 364. An index above 31 would read past kTrackColumns.
int trackTop(int i) { return 62 + 28 * (i % 8); }
int trackLeft(int i) { return kTrackColumns[static_cast<std::size_t>(i / 8)]; }

class Form : public DesignRows {
 public:
  ControlDesign& label(int index, Rect r, std::string caption, Align align = Align::Left) {
    ControlDesign& d = add(Kind::StaticText, "ql", index, r);
    d.text = std::move(caption);
    d.align = align;
    return d;
  }

  ControlDesign& button(std::string name, Rect r, std::string caption) {
    ControlDesign& d = add(Kind::PushButton, std::move(name), -1, r);
    d.text = std::move(caption);
    return d;
  }
};

}  // namespace

const std::vector<std::string>& fxDesignHeadings() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Its twelve entries match the grid's columnCount.
  static const std::vector<std::string> headings = {"BoxName", "ProgName", "Param", "setting", "Param", "setting",
                                                    "Param",   "setting",  "Param", "setting", "Param", "setting"};
  return headings;
}

WindowDesign lbwindowDesign() {
  WindowDesign d = fixedDesign("Song data - Track sheet Window", Frame::Document, {0, 50, 800, 640});
  d.closeBoxHides = true;
  return d;
}

std::vector<ControlDesign> lbwindowControls() {
  Form f;
  f.label(0, {6, 10, 60, 16}, "Song Title:");
  f.add(Kind::PopupMenu, "titlepopup", -1, {67, 7, 271, 25});
  f.button("patsbutt", {547, 4, 125, 22}, "Print this song");
  f.button("Patsallbutt", {678, 4, 115, 22}, "Print all songs");
  f.label(12, {326, 20, 95, 16}, "Track listing...", Align::Right);
  f.add(Kind::StaticText, "trackcount", -1, {425, 20, 146, 16});
  f.label(11, {35, 45, 100, 16}, "Cue points...");
  for (int i = 0; i < 10; ++i) {
    ControlDesign& n = f.add(Kind::StaticText, "num", i, {13, 64 + 22 * i, 18, 16});
    n.text = std::to_string(i + 1);
    n.align = Align::Centre;
  }
  // The tenth cue starts at 62 + 22 * 9 = 260 and ends at 280, just above the song fact labels at
  // 283.
  for (int i = 0; i < 10; ++i) f.add(Kind::EditField, "clock", i, {32, 62 + 22 * i, 60, 20}).limit = 8;
  for (int i = 0; i < 10; ++i) f.add(Kind::EditField, "qt", i, {94, 62 + 22 * i, 100, 20}).limit = 12;
  for (int i = 0; i < 32; ++i) {
    ControlDesign& t = f.add(Kind::EditField, "t", i, {trackLeft(i), trackTop(i), 120, 22});
    t.limit = 18;
    t.multiline = true;
  }
  // The track numbers: 5 to 8 head the four columns, 13 to 40 number the other tracks in order.
  int next = 13;
  for (int i = 0; i < 32; ++i) {
    // Track 1 takes ql 5 and track 2 ql 13; track 9 takes ql 6 and track 10 ql 20. A column's head
    // leaves next alone, so 13 to 40 come out without gaps.
    const int index = i % 8 == 0 ? 5 + i / 8 : next++;
    f.label(index, {trackLeft(i) - 26, trackTop(i) + 3, 24, 16}, std::to_string(i + 1) + ".", Align::Right);
  }
  constexpr std::array<int, 4> kFactLefts = {13, 61, 109, 152};
  constexpr std::array<int, 4> kFactWidths = {44, 44, 40, 50};
  constexpr std::array<int, 4> kFactLimits = {8, 8, 8, 12};
  const std::array<const char*, 4> kFactNames = {"Tempo", "Key", "Meter", "Smpte/fps"};
  for (std::size_t i = 0; i < 4; ++i)
    f.label(static_cast<int>(i) + 1, {kFactLefts[i], 283, kFactWidths[i] + 10, 14}, kFactNames[i]);
  for (std::size_t i = 0; i < 4; ++i)
    f.add(Kind::EditField, "info", static_cast<int>(i), {kFactLefts[i], 298, kFactWidths[i], 20}).limit =
        kFactLimits[i];
  f.button("ocbutt", {kTrackColumns[0], 294, 120, 22}, "Customise");
  f.button("opbutt", {kTrackColumns[1], 294, 120, 22}, "Prefs");
  f.button("pepbutt", {kTrackColumns[2], 294, 120, 22}, "People");
  f.button("lyricsbutt", {kTrackColumns[3], 294, 120, 22}, "Lyrics");
  f.label(9, {13, 321, 100, 16}, "Comments...");
  ControlDesign& comment = f.add(Kind::EditField, "scfield", -1, {13, 337, 471, 58});
  comment.multiline = true;
  comment.limit = 100;
  f.button("close", {520, 337, 271, 58}, "Close this window").isCancel = true;
  f.add(Kind::Separator, "Separator2", -1, {13, 400, 779, 4});
  f.label(41, {13, 406, 600, 16}, "FX settings:  Press return to enter data - only the 1st 5 characters print!");
  ControlDesign& grid = f.add(Kind::ListBox, "Box", -1, {13, 423, 779, 182});
  grid.columnCount = 12;
  grid.hasHeading = true;
  grid.headings = fxDesignHeadings();
  grid.columnWidths = "80,100";
  grid.rowHeight = 16;
  f.button("PushButton2", {13, 611, 200, 25}, "Change FX box headings").isCancel = true;
  f.label(10, {700, 611, 10, 16}, ".").visible = false;
  // rows is a member of the local form, so a plain return would copy it; std::move hands the list
  // over.
  return std::move(f.rows);
}

}  // namespace kv::win
