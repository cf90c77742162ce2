/*
 * Describes the player base window as data: one function gives the window's own properties, the
 * other the rows its constructor hands to build. The window finds each control again by the name
 * and index set here, so these pairs must stay in step with its accessors and handlers.
 */
#include "people/pbwindow_design.h"

#include <string>
#include <utility>

namespace kv::win {

namespace {

constexpr int kLeft = 20;
constexpr int kFieldWidth = 300;

class Form : public DesignRows {
 public:
  ControlDesign& label(int index, Rect r, std::string caption) {
    return add(Kind::StaticText, "ql", index, r, std::move(caption), {"Times", 14});
  }

  // The index is also the entry's column: the window copies pbField(i) to and from column i. Label
  // indexes have no such tie.
  ControlDesign& field(int index, int top, int height) {
    return add(Kind::EditField, "pbField", index, {kLeft, top, kFieldWidth, height}, "", {"System", 14});
  }

  ControlDesign& button(const char* name, int index, Rect r, std::string caption, bool bold) {
    ControlDesign& d = add(Kind::PushButton, name, index, r, std::move(caption), {"Times", 14});
    d.bold = bold;
    return d;
  }
};

}  // namespace

WindowDesign PbwindowDesign() {
  WindowDesign w = fixedDesign("PlayerBase", Frame::Document, {0, 0, 583, 447});
  w.closeBoxHides = true;
  w.backColor = kWhite;
  return w;
}

std::vector<ControlDesign> PbwindowControls() {
  Form f;
  {
    ControlDesign& heading = f.label(4, {kLeft, 6, kFieldWidth, 31}, "PlayerBase");
    heading.size = 24;
    heading.bold = true;
    heading.align = Align::Centre;
  }
  // Each field under its label, in the order of the entry's columns.
  f.label(5, {kLeft, 37, 80, 20}, "Name:");
  f.field(0, 55, 25);
  f.label(0, {kLeft, 86, 190, 20}, "Address: 4 lines only please...");
  {
    ControlDesign& address = f.field(1, 104, 85);
    address.multiline = true;
    address.limit = 249;
  }
  f.label(1, {kLeft, 195, 80, 20}, "Instrument:");
  f.field(2, 212, 25);
  f.label(2, {kLeft, 243, 80, 20}, "Phone:");
  f.field(3, 261, 25);
  f.label(3, {kLeft, 292, 80, 20}, "E-mail:");
  f.field(4, 310, 25);

  f.button("newguy", -1, {kLeft, 344, 125, 50}, "New guy", true);
  f.button("save", -1, {195, 344, 125, 50}, "Save", true);
  {
    ControlDesign& done = f.button("Done", -1, {kLeft, 406, kFieldWidth, 25}, "Exit", true);
    done.isDefault = done.isCancel = true;
  }
  f.button("delete", -1, {332, 406, 69, 25}, "Delete", false);
  // The handler prints only the entry shown for index 2 and takes another index as all entries, so
  // swapping these two would swap the buttons' work.
  f.button("printbutt", 3, {413, 406, 69, 25}, "Print all", false);
  f.button("printbutt", 2, {494, 406, 69, 25}, "Print 1", false);
  {
    // Runs from 55 to 394, level with the foot of the buttons at 344 that are 50 high.
    ControlDesign& list = f.add(Kind::ListBox, "nameup", -1, {332, 55, 231, 339});
    list.font = "System";
    list.size = 12;
  }
  // A member is not moved on return by itself; without std::move the rows would be copied.
  return std::move(f.rows);
}

}  // namespace kv::win
