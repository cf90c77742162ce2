/*
 * Turns design data into live windows and controls. Presets and row helpers only fill plain
 * structs, which a window's design code may adjust before use. applyDesign() then copies the
 * window columns onto a Window, and build() makes one control per row in two stages: make()
 * creates it with the columns of its kind, then build() adds it to the window and sets what every
 * control shares. Rows are built in order and a parent is looked up by name at that moment, so an
 * enclosing control's row must come before the rows inside it.
 */
#include "platform/design.h"

#include <memory>
#include <utility>

namespace kv {

ControlDesign designRow(Kind kind, std::string name, Rect r, std::string text) {
  ControlDesign d;
  d.kind = kind;
  d.name = std::move(name);
  d.left = r.left;
  d.top = r.top;
  d.width = r.width;
  d.height = r.height;
  d.text = std::move(text);
  return d;
}

ControlDesign& ControlDesign::setFont(const Font& f) {
  font = f.name;
  size = f.size;
  bold = f.bold;
  italic = f.italic;
  underline = f.underline;
  return *this;
}

// Only push buttons read these two flags; make() ignores them on a row of another kind.
ControlDesign& ControlDesign::setDefaultAndCancel() {
  isDefault = isCancel = true;
  return *this;
}

ControlDesign& DesignRows::add(Kind kind, std::string name, int index, Rect r) {
  rows.push_back(designRow(kind, std::move(name), r));
  rows.back().index = index;
  return rows.back();
}

// The shorter overload has already stored the row, so text and font are written into the stored
// row through its reference, and that same row is returned for further columns.
ControlDesign& DesignRows::add(Kind kind, std::string name, int index, Rect r, std::string text, const Font& font) {
  ControlDesign& d = add(kind, std::move(name), index, r);
  d.text = std::move(text);
  return d.setFont(font);
}

// The upper size limits and the resizable flag keep their defaults, 32000 each way and true.
WindowDesign resizableDesign(std::string title, Frame frame, Rect bounds, int minWidth, int minHeight) {
  WindowDesign d;
  d.title = std::move(title);
  d.frame = frame;
  d.left = bounds.left;
  d.top = bounds.top;
  d.width = bounds.width;
  d.height = bounds.height;
  d.minWidth = minWidth;
  d.minHeight = minHeight;
  return d;
}

WindowDesign dialogDesign(std::string title, Frame frame, Rect bounds, Color back) {
  WindowDesign d = resizableDesign(std::move(title), frame, bounds, 64, 64);
  d.resizable = false;
  d.backColor = back;
  return d;
}

// Least and greatest size both equal the bounds: a 300 x 200 window gets limits of 300 to 300 and
// 200 to 200.
WindowDesign fixedDesign(std::string title, Frame frame, Rect bounds) {
  WindowDesign d = resizableDesign(std::move(title), frame, bounds, bounds.width, bounds.height);
  d.maxWidth = bounds.width;
  d.maxHeight = bounds.height;
  d.resizable = false;
  return d;
}

void applyDesign(Window& w, const WindowDesign& d) {
  w.setTitle(d.title);
  w.setFrame(d.frame);
  w.setBounds({d.left, d.top, d.width, d.height});
  w.setSizeLimits(d.minWidth, d.minHeight, d.maxWidth, d.maxHeight);
  w.setResizable(d.resizable);
  w.setCloseBoxHides(d.closeBoxHides);
  if (d.backColor) w.setBackColor(*d.backColor);
}

namespace {

// Sets only what is particular to a kind. No handler is bound to the new control yet, so a change
// event raised by these setters reaches nobody.
std::unique_ptr<Control> make(const ControlDesign& d) {
  switch (d.kind) {
    case Kind::EditField: {
      auto c = std::make_unique<EditField>(d.name, d.index);
      // Must precede setText, which treats line breaks by this flag: "a\nb" is kept as "a\rb" in a
      // multi-line field but becomes "ab" in a single-line one.
      c->setMultiline(d.multiline);
      c->setLimit(d.limit);
      c->setReadOnly(d.readOnly);
      c->setAlignment(d.align);
      c->setText(d.text);
      return c;
    }
    case Kind::StaticText: {
      auto c = std::make_unique<StaticText>(d.name, d.index);
      c->setCaption(d.text);
      c->setAlignment(d.align);
      return c;
    }
    case Kind::PushButton: {
      auto c = std::make_unique<PushButton>(d.name, d.index);
      c->setCaption(d.text);
      c->setDefault(d.isDefault);
      c->setCancel(d.isCancel);
      return c;
    }
    case Kind::BevelButton: {
      auto c = std::make_unique<BevelButton>(d.name, d.index);
      c->setCaption(d.text);
      c->setBevel(d.bevel);
      c->setValue(d.value);
      return c;
    }
    case Kind::CheckBox: {
      auto c = std::make_unique<CheckBox>(d.name, d.index);
      c->setCaption(d.text);
      c->setValue(d.value);
      return c;
    }
    case Kind::RadioButton: {
      auto c = std::make_unique<RadioButton>(d.name, d.index);
      c->setCaption(d.text);
      return c;
    }
    case Kind::PopupMenu:
      return std::make_unique<PopupMenu>(d.name, d.index);
    case Kind::PopupArrow: {
      auto c = std::make_unique<PopupArrow>(d.name, d.index);
      c->setFacing(d.facing);
      return c;
    }
    case Kind::Rectangle:
    case Kind::RoundRectangle:
    case Kind::Line:
    case Kind::Separator: {
      auto c = std::make_unique<Shape>(d.kind, d.name, d.index);
      if (d.fill) c->setFillColor(*d.fill);
      c->setBorderWidth(d.borderWidth);
      c->setBorderColors(d.edgeTopLeft, d.edgeBottomRight);
      return c;
    }
    case Kind::GroupBox: {
      auto c = std::make_unique<GroupBox>(d.name, d.index);
      c->setCaption(d.text);
      return c;
    }
    case Kind::Timer:
      return std::make_unique<Timer>(d.name, d.index);
    case Kind::ContextualMenu:
      return std::make_unique<ContextualMenu>(d.name, d.index);
    case Kind::Canvas:
      return std::make_unique<Canvas>(d.name, d.index);
    case Kind::LittleArrows:
      return std::make_unique<LittleArrows>(d.name, d.index);
    case Kind::Slider: {
      auto c = std::make_unique<Slider>(d.name, d.index);
      // The range goes first because setValue clamps to it: with a range of 0 to 500 and a value
      // of 300, the reverse order would clamp to the initial maximum and leave 100.
      c->setRange(d.minimum, d.maximum);
      c->setValue(d.sliderValue);
      return c;
    }
    case Kind::ListBox: {
      auto c = std::make_unique<ListBox>(d.name, d.index);
      c->setColumnCount(d.columnCount);
      c->setHasHeading(d.hasHeading);
      for (std::size_t i = 0; i < d.headings.size(); ++i) c->setHeading(static_cast<int>(i), d.headings[i]);
      c->setColumnWidths(d.columnWidths);
      // A row height of 0 keeps the list's own default of 16.
      if (d.rowHeight > 0) c->setRowHeight(d.rowHeight);
      return c;
    }
  }
  // Reached only by a kind without a case above. It throws before the window is given anything for
  // this row, but controls from earlier rows stay.
  throw std::logic_error("this kind of control has no builder yet: " + d.name);
}

}  // namespace

Control& build(Window& w, const ControlDesign& d) {
  Control& c = w.add(make(d));
  c.setBounds({d.left, d.top, d.width, d.height});
  c.setLocks(d.locks);
  c.setFont({d.font, d.size, d.bold, d.italic, d.underline});
  if (d.textColor) c.setTextColor(*d.textColor);
  if (d.backColor) c.setBackColor(*d.backColor);
  c.setVisible(d.visible);
  c.setEnabled(d.enabled);
  if (!d.help.empty()) {
    c.setHelpText(d.help);
    c.setHelpTag(d.help);
  }
  if (!d.parent.empty()) c.setParent(w.find(d.parent));
  // A radio button joins its group only once it has its enclosing control.
  if (auto* r = dynamic_cast<RadioButton*>(&c); r && d.value) r->setValue(true);
  if (auto* t = dynamic_cast<Timer*>(&c)) {
    // The period is set before the mode, so a timer the design turns on already has its own
    // period; 0 keeps the default of 1000.
    if (d.period > 0) t->setPeriod(d.period);
    t->setMode(static_cast<Timer::Mode>(d.timerMode));
  }
  return c;
}

void build(Window& w, const std::vector<ControlDesign>& rows) {
  for (const ControlDesign& d : rows) build(w, d);
}

}  // namespace kv
