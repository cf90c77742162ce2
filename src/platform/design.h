#pragma once
// A window's design as data: one row per control in creation order, with the design columns of the
// window tables. build() turns rows into controls of the window.
//
// Every window keeps its design in <window>_design.cpp next to it, in one form:
//   WindowDesign <window>Design();              from a preset below (dialogDesign, fixedDesign, ...)
//   std::vector<ControlDesign> <window>Controls(); rows added with DesignRows::add in creation order, each
//                                                  row's other columns set on the row add returns.
// A window whose rows repeat a look gives those rows a helper of its own on a DesignRows subclass.
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace kv {

struct ControlDesign {
  Kind kind = Kind::StaticText;
  std::string name;
  int index = -1;  // array member index, -1 for a single control
  int left = 0, top = 0, width = 0, height = 0;
  std::string text;  // caption or design text
  std::string font = "System";
  int size = 12;
  bool bold = false, italic = false, underline = false;
  Align align = Align::Left;
  std::optional<Color> textColor, backColor;
  Locks locks;
  int limit = 0;
  bool readOnly = false, visible = true, enabled = true, multiline = false;
  std::string help;
  std::string parent;  // name of the enclosing control, if any
  bool isDefault = false, isCancel = false;
  // Kind-specific values: bevel size of a bevel button, facing of a popup arrow, selected state of a radio
  // button / check box, timer mode; period of a timer in milliseconds.
  int bevel = 0;
  int facing = 0;
  bool value = false;
  int timerMode = 0;
  int period = 0;
  // Sliders: the range and the value.
  int minimum = 0, maximum = 100, sliderValue = 0;
  // Lists: columns, whether a heading row shows and its texts, column widths ("80,100"), row height.
  int columnCount = 1;
  bool hasHeading = false;
  std::vector<std::string> headings;
  std::string columnWidths;
  int rowHeight = 0;
  // Shapes: fill colour, border width and the two edge colours.
  std::optional<Color> fill;
  int borderWidth = 1;
  Color edgeTopLeft = kBlack, edgeBottomRight = kBlack;

  // Sets the font columns (name, size, bold, italic, underline) at once.
  ControlDesign& setFont(const Font& f);
  // The button Return and Escape both press.
  ControlDesign& setDefaultAndCancel();
};

struct WindowDesign {
  std::string title;
  Frame frame = Frame::Document;
  int left = 0, top = 0, width = 0, height = 0;
  int minWidth = 0, minHeight = 0, maxWidth = 32000, maxHeight = 32000;
  std::optional<Color> backColor;
  // A fixed-size window may still carry wider size limits in its design.
  bool resizable = true;
  // The window is hidden, never closed, when done: the close box of a document window leaves it as its
  // cancel button does instead of closing it.
  bool closeBoxHides = false;
};

// A row with the columns every control has: kind, name, bounds and, where given, its caption or design
// text; every other column keeps its default.
ControlDesign designRow(Kind kind, std::string name, Rect r, std::string text = {});

// Collects a window's rows in creation order. A returned row is valid only until the next one is added.
class DesignRows {
 public:
  ControlDesign& add(Kind kind, std::string name, int index, Rect r);
  // A row with its caption or design text and its font.
  ControlDesign& add(Kind kind, std::string name, int index, Rect r, std::string text, const Font& font);

  std::vector<ControlDesign> rows;
};

// A fixed-size dialog. Its design still carries the usual size limits, 64 up to 32000.
WindowDesign dialogDesign(std::string title, Frame frame, Rect bounds, Color back);
// A fixed-size window whose size limits are its size.
WindowDesign fixedDesign(std::string title, Frame frame, Rect bounds);
// A window a person may resize from the given least size upwards.
WindowDesign resizableDesign(std::string title, Frame frame, Rect bounds, int minWidth, int minHeight);

// Applies the window's properties.
void applyDesign(Window& w, const WindowDesign& d);
// Creates one control from its row and adds it to the window.
Control& build(Window& w, const ControlDesign& d);
// Creates every row, in order.
void build(Window& w, const std::vector<ControlDesign>& rows);

}  // namespace kv
