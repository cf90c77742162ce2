/*
 * Lays out the diary as a ruled paper page with a column of buttons to its right. Form adds
 * helpers to DesignRows that append one row and return it for further settings. Names and indexes
 * are the keys by which the window finds its controls, so textfield 0 to 15 and printbutt 0 to 2
 * have to stay in step with its handlers. Positions are absolute, so entry lines, rules and group
 * captions must be moved together.
 */
#include "tools/dwindow_design.h"

#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

constexpr Color kPage = Color::rgb(239, 255, 243);
constexpr Color kThinRule = Color::rgb(0, 76, 0);
constexpr Color kRedRule = Color::rgb(255, 7, 11);

// Tops of the sixteen entry lines: four "am", six "pm", six "late".
constexpr std::array<int, 16> kLineTops = {64,  83,  102, 121, 158, 177, 196, 215,
                                           234, 253, 289, 308, 327, 346, 365, 384};
// The thin rule under each entry line.
constexpr std::array<int, 16> kRuleYs = {79, 97, 116, 135, 172, 191, 210, 229, 248, 267, 303, 322, 341, 360, 379, 398};

class Form : public DesignRows {
 public:
  ControlDesign& button(std::string name, int index, Rect r, std::string caption) {
    return add(Kind::PushButton, std::move(name), index, r, std::move(caption), {"Times", 14});
  }

  // The caption of a group of entry lines, standing right against the margin.
  ControlDesign& group(std::string name, Rect r, std::string caption) {
    ControlDesign& d = add(Kind::StaticText, std::move(name), -1, r);
    d.text = std::move(caption);
    d.align = Align::Right;
    return d;
  }

  ControlDesign& rule(int n, Rect r, Color c, int width) {
    ControlDesign& d = add(Kind::Line, "Line" + std::to_string(n), -1, r);
    d.borderWidth = width;
    // Both edge colours get the same value, so that the rule has a single colour.
    d.edgeTopLeft = d.edgeBottomRight = c;
    return d;
  }
};

}  // namespace

WindowDesign DwindowDesign() {
  return dialogDesign("Session Diary", Frame::MovableModal, {100, 60, 606, 490}, Color::rgb(24, 28, 226));
}

std::vector<ControlDesign> DwindowControls() {
  Form f;
  f.add(Kind::PopupMenu, "monthup", -1, {56, 14, 156, 20});
  f.add(Kind::PopupMenu, "dayup", -1, {300, 14, 156, 20});
  {
    // The page comes before the entry lines in creation order. Its right edge is 20 + 462 = 482,
    // which leaves 7 free before the buttons at 489.
    ControlDesign& d = f.add(Kind::RoundRectangle, "rect", -1, {20, 44, 462, 375});
    d.fill = kPage;
    d.borderWidth = 2;
  }
  for (int i = 0; i < 16; ++i) {
    ControlDesign& d = f.add(Kind::EditField, "textfield", i, {56, kLineTops[static_cast<std::size_t>(i)], 400, 15});
    d.limit = 57;
    d.backColor = kPage;
  }
  // The three captions end at the same place, 27 + 20 and 22 + 25 both giving 47, just left of the
  // red margin at 51.
  f.group("StaticText17", {27, 64, 20, 15}, "am");
  f.group("StaticText18", {27, 158, 20, 15}, "pm");
  f.group("StaticText19", {22, 289, 25, 15}, "late");
  {
    ControlDesign& d = f.add(Kind::StaticText, "lbl", 0, {486, 43, 110, 15});
    d.text = "alt click these";
    d.align = Align::Centre;
  }
  f.button("wipedaybutt", -1, {489, 71, 100, 25}, "Wipe day");
  f.button("wipemonthbutt", -1, {489, 113, 100, 25}, "Wipe month");
  f.button("wipeyearbutt", -1, {489, 154, 100, 25}, "Wipe year");
  f.add(Kind::Separator, "Separator1", -1, {489, 198, 100, 4});
  f.button("printbutt", 0, {489, 218, 100, 25}, "Print Day");
  f.button("printbutt", 1, {489, 260, 100, 25}, "Print Month");
  f.button("printbutt", 2, {489, 301, 100, 25}, "Print Year");
  f.add(Kind::Separator, "Separator2", -1, {489, 341, 100, 4});
  f.button("loadbakbutt", -1, {489, 374, 100, 25}, "Load backup");
  f.button("exitbutt", -1, {20, 430, 69, 25}, "Exit").setDefaultAndCancel();
  f.button("savebutt", -1, {251, 430, 205, 25}, "Save diary");
  f.button("savebakbutt", -1, {486, 430, 100, 25}, "Save backup");
  {
    ControlDesign& d = f.add(Kind::EditField, "l", -1, {132, 437, 80, 22});
    d.multiline = true;
    d.visible = false;
    d.enabled = false;
    d.backColor = kWhite;
  }
  // The ruled page: a thin rule under every line, red rules between the groups and a red margin.
  int n = 1;
  // The number runs on past this loop: the thin rules become Line1 to Line16, the red ones Line17
  // to Line19.
  for (int y : kRuleYs) f.rule(n++, {56, y, 400, 1}, kThinRule, 1);
  // Falls in the gap between the last "am" line, which ends at 121 + 15 = 136, and the first "pm"
  // line at 158.
  f.rule(n++, {53, 149, 403, 2}, kRedRule, 2);
  f.rule(n++, {53, 279, 403, 2}, kRedRule, 2);
  f.rule(n++, {51, 61, 2, 345}, kRedRule, 2);
  return std::move(f.rows);
}

}  // namespace kv::win
