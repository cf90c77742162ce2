/*
 * Lays out the calculator window as data: one function gives the window's own properties, the
 * other its control rows. A small row builder supplies the looks that buttons, texts, panels and
 * toggles share, and each call returns its new row for further adjustment. The Calwindow
 * constructor builds the controls from these rows before binding handlers, which find them by name
 * and index, so both must match the accessors in calwindow.h.
 */
#include "tools/calwindow_design.h"

#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

constexpr Color kEdgeDark = Color::rgb(64, 1, 100);
constexpr Color kEdgeLight = Color::rgb(178, 78, 255);
constexpr Color kLabelGrey = Color::rgb(171, 171, 171);

class Form : public DesignRows {
 public:
  // An index of -1 marks a control that stands alone; 0 and up number the members of an array such
  // as key. Use the returned reference before adding the next row, since a growing vector may move
  // its elements.
  ControlDesign& button(std::string name, int index, Rect r, std::string caption, int size) {
    ControlDesign& d = add(Kind::PushButton, std::move(name), index, r, std::move(caption), {"times", size});
    d.bold = true;
    return d;
  }

  ControlDesign& text(std::string name, int index, Rect r, std::string caption, int size, bool bold,
                      Align align = Align::Left) {
    ControlDesign& d = add(Kind::StaticText, std::move(name), index, r, std::move(caption), {"times", size});
    d.bold = bold;
    d.align = align;
    return d;
  }

  ControlDesign& panel(std::string name, Rect r, Color fill) {
    ControlDesign& d = add(Kind::Rectangle, std::move(name), -1, r);
    d.fill = fill;
    d.borderWidth = 5;
    d.edgeTopLeft = kEdgeDark;
    d.edgeBottomRight = kEdgeLight;
    return d;
  }

  // A bevel button that turns over at each click.
  ControlDesign& toggle(std::string name, Rect r, std::string caption, bool on, std::string help) {
    ControlDesign& d = add(Kind::BevelButton, std::move(name), -1, r, std::move(caption), {"times", 10});
    d.value = on;
    d.help = std::move(help);
    return d;
  }
};

}  // namespace

WindowDesign CalwindowDesign() {
  return dialogDesign("Tallydesk 2 - by Tavish Vesk", Frame::MovableModal, {150, 80, 444, 469},
                      Color::rgb(143, 4, 220));
}

std::vector<ControlDesign> CalwindowControls() {
  Form f;
  // A later row lies over an earlier one, so each panel comes before the controls that stand on
  // it.
  f.panel("Rectangle1", {6, 6, 310, 73}, Color::rgb(98, 160, 109));
  f.text("display", -1, {12, 17, 295, 57}, "", 60, true, Align::Right);
  f.text("memdisplay", -1, {7, 89, 310, 28}, "Use enter key for %", 18, false, Align::Centre);
  ControlDesign& big = f.add(Kind::BevelButton, "tbut", -1, {330, 89, 100, 25});
  big.text = "Big Text";
  big.font = "Times";
  big.size = 14;
  // The logo: a light word with a grey one over it, read as one shadowed title.
  f.text("StaticText2", -1, {322, 11, 106, 80}, "Tally\rdesk", 24, true, Align::Centre).textColor =
      Color::rgb(237, 220, 230);
  f.text("StaticText1", -1, {330, 12, 90, 64}, "Tally\rdesk", 24, true, Align::Centre).textColor =
      Color::rgb(148, 144, 146);

  f.button("clear", -1, {8, 129, 50, 25}, "C", 16);
  // The index is the operator's Op value, not its place on the keypad: it reaches domod as the
  // operation to perform.
  f.button("modbutt", 4, {69, 129, 50, 25}, "=", 16);
  f.button("modbutt", 2, {131, 129, 50, 25}, "÷", 18);
  f.button("modbutt", 3, {193, 129, 50, 25}, "x", 18);
  // The digits' captions are set at every activation.
  constexpr std::array<int, 3> kColumns = {8, 69, 131};
  for (int i = 0; i < 3; ++i)
    f.button("key", 7 + i, {kColumns[static_cast<std::size_t>(i)], 162, 50, 25}, "Untitled", 16);
  f.button("modbutt", 0, {193, 162, 50, 25}, "-", 24);
  for (int i = 0; i < 3; ++i)
    f.button("key", 4 + i, {kColumns[static_cast<std::size_t>(i)], 196, 50, 25}, "Untitled", 16);
  f.button("modbutt", 1, {193, 196, 50, 25}, "+", 18);
  for (int i = 0; i < 3; ++i)
    f.button("key", 1 + i, {kColumns[static_cast<std::size_t>(i)], 230, 50, 25}, "Untitled", 16);
  // Spans the last two key rows: 230 + 59 = 289, the bottom edge of the 0 key at 264 + 25.
  f.button("pc", -1, {193, 230, 50, 59}, "%", 18);
  f.button("key", 0, {8, 264, 111, 25}, "Untitled", 16);
  f.button("point", -1, {131, 264, 50, 25}, ".", 24);
  f.button("clearentry", -1, {8, 297, 235, 25}, "Space - clear entry", 14);

  // The tempo panel.
  f.panel("Rectangle4", {254, 118, 182, 203}, Color::rgb(66, 66, 255));
  f.button("calctempo", -1, {266, 129, 158, 25}, "Calculate Tempo", 14);
  constexpr std::array<const char*, 4> kLengths = {"Quarter", "Eight", "Sixteen", "Bar len"};
  for (int i = 0; i < 4; ++i) {
    // The tops run 157, 186, 215, 244. The order is the one dotempo fills: a tempo of 120 gives
    // 500, 250 and 125 ms, then a bar of 2 seconds.
    const int top = 157 + 29 * i;
    f.text("label", i, {265, top, 50, 25}, kLengths[static_cast<std::size_t>(i)], 12, true, Align::Right).textColor =
        kLabelGrey;
    f.text("equals", i, {326, top, 100, 25}, "", 14, false).font = "Times";
  }
  // Starts on, so "=" leaves the tempo results alone until this is switched off. The caption has
  // to agree with the starting value, as the handler changes it only at a click.
  f.toggle("useequals", {267, 280, 75, 25}, "Don't Use =", true,
           "Use =: if clicked the = will not calculate the tempo.");
  f.toggle("decimal2", {350, 280, 75, 25}, ".00", false,
           "Select between 2 and 4 decimal places. Works on Calculate time too.");

  // The time panel.
  f.panel("Rectangle5", {6, 333, 430, 83}, Color::rgb(66, 66, 255));
  f.button("barsbutt", -1, {18, 345, 90, 25}, "No of Bars", 14).help =
      "Click to transfer the main display to the bars display. short cut: page up key";
  f.button("timebutt", -1, {18, 376, 90, 25}, "Seconds", 14).help =
      "Click to transfer the main display to the seconds display. Short cut: page down key";
  // With these starting figures a bar lasts 28.5 / 16 = 1.78125 seconds, and 60 / 1.78125 * 4
  // gives a tempo of 134.74.
  f.text("bars", -1, {117, 345, 50, 25}, "16", 18, true);
  f.text("time", -1, {117, 376, 50, 25}, "28.5", 18, true);
  f.button("calctime", -1, {265, 345, 158, 25}, "Calculate Time", 14).help =
      "Click to calculate the required tempo. short cut: home key";
  f.text("label", 4, {267, 375, 50, 25}, "Tempo =", 12, true, Align::Right).textColor = kLabelGrey;
  f.text("timeanswer", -1, {326, 375, 100, 25}, "", 18, true);

  f.button("closebutt", -1, {177, 433, 90, 25}, "Close", 14);
  // A member is not moved implicitly on return, so without std::move the rows would be copied.
  return std::move(f.rows);
}

}  // namespace kv::win
