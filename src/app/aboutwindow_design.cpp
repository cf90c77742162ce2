/*
 * Describes the about box as data: the window's properties, then its label rows, built through one
 * helper.
 */
#include "app/aboutwindow_design.h"

#include <string>
#include <utility>

namespace kv::win {

namespace {

// The lines of the box, each centred across its whole width.
class Form : public DesignRows {
 public:
  // Left 6 plus width 481 ends at 487, leaving 6 of the window's 493 on the right too, so centred
  // text sits mid-window.
  ControlDesign& line(int index, int top, int height, std::string text, const Font& font) {
    ControlDesign& d = add(Kind::StaticText, "st", index, {6, top, 481, height}, std::move(text), font);
    d.align = Align::Centre;
    return d;
  }
};

}  // namespace

WindowDesign aboutwindowDesign() {
  return dialogDesign("About Kestrovane", Frame::Sheet, {265, 200, 493, 303}, Color::hex(0xADADAD));
}

std::vector<ControlDesign> aboutwindowControls() {
  Form f;
  // Indexes run from 0 to kLabels - 1, because Activate recolours st(0) to st(2).
  f.line(0, 6, 40, "Kestrovane", {"Times", 32, false, false, true});
  f.line(1, 47, 21, "Version 0.1, written in C++ with Qt 6.", {"System", 12});
  f.line(2, 68, 22, "Software for Midi, Project and Recording studios.", {"Times", 16, true});
  return std::move(f.rows);
}

}  // namespace kv::win
