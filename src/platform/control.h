#pragma once
// The platform's controls. Each object owns its state and raises its events by one set of rules, the
// same whether or not a view shows it on screen:
//  - text, captions and values set by code raise the change event before the setter returns, exactly as a
//    person's edit does; setting the value a control already holds raises nothing;
//  - a character limit binds typing only (code may set longer texts);
//  - refilling a popup menu raises no change;
//  - MouseDown runs before the ordinary click handling and returns whether it consumed the click.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/color.h"

namespace kv {

class Window;
class Control;
class Picture;

enum class Kind {
  EditField,
  StaticText,
  PushButton,
  BevelButton,
  CheckBox,
  RadioButton,
  PopupMenu,
  PopupArrow,
  ListBox,
  Canvas,
  Slider,
  LittleArrows,
  Rectangle,
  RoundRectangle,
  Line,
  Separator,
  GroupBox,
  Timer,
  ContextualMenu,
};

enum class Align { Left, Centre, Right };

// Modifier keys at a click, in the numbering the program's code tests.
enum Modifier : int { kCommand = 256, kShift = 512, kOption = 2048 };

// What changed on a control, so that a view repaints only that.
enum class Prop {
  Text,
  Caption,
  Visible,
  Enabled,
  Colours,
  Font,
  Bounds,
  Value,
  Rows,
  Help,
  Selection,
  Scroll,
  Editor,
  All
};

// A view (on screen: a widget) that mirrors one control.
class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void refresh(Prop what) = 0;
  virtual void takeFocus() {}
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
  bool operator==(const Rect&) const = default;
};

// The edges of a control that keep their distance from the same edges of the window when the window is
// resized. Locked left and right (or top and bottom), the control stretches with the window.
struct Locks {
  bool left = true, top = true, right = false, bottom = false;
  bool operator==(const Locks&) const = default;
};

struct Font {
  std::string name = "System";
  int size = 12;
  bool bold = false, italic = false, underline = false;
  bool operator==(const Font&) const = default;
};

class Control {
 public:
  Control(Kind kind, std::string name, int index);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 for a control that is not an array member
  Window& window() const { return *window_; }
  // "window.name" or "window.name(index)", naming the control in a log.
  std::string describe() const;

  const Rect& bounds() const { return bounds_; }
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  void setBounds(Rect r);
  const Locks& locks() const { return locks_; }
  void setLocks(Locks l) { locks_ = l; }

  bool visible() const { return visible_; }
  // Visible, and so is every control that encloses it: whether it is on screen when its window is.
  bool shown() const;
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);

  const Font& font() const { return font_; }
  void setFont(Font f);
  void setBold(bool b);
  void setUnderline(bool u);

  std::optional<Color> textColor() const { return textColor_; }
  void setTextColor(Color c);
  std::optional<Color> backColor() const { return backColor_; }
  void setBackColor(Color c);

  // Balloon help and help tag; the program sets both to the same text.
  const std::string& helpText() const { return help_; }
  const std::string& helpTag() const { return helpTag_; }
  void setHelpText(std::string t);
  void setHelpTag(std::string t);

  Control* parent() const { return parent_; }
  void setParent(Control* p) { parent_ = p; }

  // Whether a click can give this control the keyboard focus.
  virtual bool takesFocus() const { return false; }
  bool hasFocus() const;
  void setFocus();

  // Events the program binds.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void()> MouseEnter, MouseExit, GotFocus, LostFocus;

  // ---- input entry points: a person's actions, from a test or from the screen ----
  // A click at the control's centre with the given modifier keys held.
  void click(int modifiers = 0);
  // The platform's ordinary handling of a click that MouseDown left unconsumed.
  virtual void ordinaryClick();
  void mouseEnter();
  void mouseExit();

  void attachView(ControlView* v) { view_ = v; }
  ControlView* view() const { return view_; }

 protected:
  // The window the control belongs to; null before it is added to one.
  Window* owner() const { return window_; }
  void changed(Prop what) {
    if (view_) view_->refresh(what);
  }

 private:
  friend class Window;
  Kind kind_;
  std::string name_;
  int index_;
  Window* window_ = nullptr;
  Rect bounds_;
  Locks locks_;
  bool visible_ = true, enabled_ = true;
  Font font_;
  std::optional<Color> textColor_, backColor_;
  std::string help_, helpTag_;
  Control* parent_ = nullptr;
  ControlView* view_ = nullptr;
};

class EditField : public Control {
 public:
  EditField(std::string name, int index = -1) : Control(Kind::EditField, std::move(name), index) {}

  const std::string& text() const { return text_; }
  // Text set by code: raises TextChange before returning, unless the field already holds exactly this text.
  // A single-line field never holds a line break, so one is dropped from what is set; a multi-line field's
  // line break is "\r", so every other form of one ("\r\n", "\n", U+2028, U+2029) becomes that.
  void setText(std::string t);
  // The text size of the whole field.
  void setTextSize(int size);
  // The same, but TextChange is raised also when the field already holds this text: for windows whose
  // showing of a record runs every field's change handling, equal or not.
  void setTextAndRaise(std::string t);

  int limit() const { return limit_; }  // 0 = no limit; binds typing only
  void setLimit(int l) { limit_ = l; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool r);
  bool multiline() const { return multiline_; }
  void setMultiline(bool m) { multiline_ = m; }
  Align alignment() const { return align_; }
  void setAlignment(Align a);

  // Selection in characters (code points).
  int selStart() const { return selStart_; }
  int selLength() const { return selLength_; }
  void setSelection(int start, int length);
  void selectAll();
  // Scrolls the field's text back to its first line.
  void scrollToTop() { changed(Prop::Scroll); }

  // Characters a person can never put into the field: a typed one is refused and a pasted one left out.
  // Text set by code is the code's own business.
  const std::string& refused() const { return refused_; }
  void setRefused(std::string chars) { refused_ = std::move(chars); }

  bool takesFocus() const override { return true; }

  std::function<void()> TextChange;
  // True while TextChange runs for a person's edit (typeText, editedByPerson), false while it runs for
  // text set by code, even when code sets the text from inside the handler of a person's edit.
  bool changedByPerson() const { return byPerson_; }
  // Whether a person has edited the text since the field last took or left the focus, or since its edit
  // was last finished; asking clears it.
  bool takeEditInProgress() { return std::exchange(editInProgress_, false); }
  // A key typed into the field; returning true swallows it.
  std::function<bool(const std::string& key)> KeyDown;
  // A file was dropped on the field. The field takes drops of files only while this is bound, and adds
  // nothing by itself: what the file means to the field is the handler's to decide.
  std::function<void(const std::filesystem::path& file)> FileDropped;

  // ---- input entry points ----
  // A person types these characters at the caret (replacing the selection). Read-only fields take none;
  // once the limit is reached further characters are refused. Each character raises TextChange.
  void typeText(const std::string& chars);
  // The screen's editor reports the whole text after a person's edit (typing, paste, cut, delete).
  void editedByPerson(std::string newText);
  // The same typing for keys whose KeyDown has already been heard (the window passes them on).
  void typeTextHeard(const std::string& chars);
  // A person drops a file on the field.
  void dropFile(const std::filesystem::path& file);

 private:
  std::string normalised(std::string t) const;
  void store(std::string t, bool byPerson, bool evenIfEqual = false);
  void insertTyped(const std::string& chars, bool askKeyDown);
  std::string text_;
  int length_ = 0;  // characters in text_, kept with it
  bool byPerson_ = false;
  bool editInProgress_ = false;
  int limit_ = 0;
  bool readOnly_ = false, multiline_ = false;
  Align align_ = Align::Left;
  int selStart_ = 0, selLength_ = 0;
  std::string refused_;
};

class StaticText : public Control {
 public:
  StaticText(std::string name, int index = -1) : Control(Kind::StaticText, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  Align alignment() const { return align_; }
  void setAlignment(Align a);

 private:
  std::string caption_;
  Align align_ = Align::Left;
};

// Push buttons, bevel buttons, check boxes and radio buttons share a caption and an Action event.
class ButtonBase : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  std::function<void()> Action;
  // The button is pressed (by a click, Return/Escape for default/cancel, or code). The edit in progress
  // in its window is finished first, so what the button does (print, save, leave) sees what was typed.
  virtual void push();
  void ordinaryClick() override;

 private:
  std::string caption_;
};

class PushButton : public ButtonBase {
 public:
  PushButton(std::string name, int index = -1) : ButtonBase(Kind::PushButton, std::move(name), index) {}
  bool isDefault() const { return default_; }
  bool isCancel() const { return cancel_; }
  void setDefault(bool d) {
    default_ = d;
    changed(Prop::Value);
  }
  void setCancel(bool c) { cancel_ = c; }

 private:
  bool default_ = false, cancel_ = false;
};

class BevelButton : public ButtonBase {
 public:
  enum class Type { Push, Toggle, Sticky };
  BevelButton(std::string name, int index = -1) : ButtonBase(Kind::BevelButton, std::move(name), index) {}
  int bevel() const { return bevel_; }
  void setBevel(int b) { bevel_ = b; }
  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  bool value() const { return value_; }
  void setValue(bool v);
  void push() override;

 private:
  int bevel_ = 0;
  Type type_ = Type::Push;
  bool value_ = false;
};

class CheckBox : public ButtonBase {
 public:
  CheckBox(std::string name, int index = -1) : ButtonBase(Kind::CheckBox, std::move(name), index) {}
  bool value() const { return value_; }
  // Setting a new value raises Action, as a click does.
  void setValue(bool v);
  void push() override { setValue(!value_); }

 private:
  bool value_ = false;
};

// Radio buttons with the same enclosing control form one group: selecting one clears the others.
class RadioButton : public ButtonBase {
 public:
  RadioButton(std::string name, int index = -1) : ButtonBase(Kind::RadioButton, std::move(name), index) {}
  bool value() const { return value_; }
  // Selecting raises Action on the newly selected button; clearing raises nothing.
  void setValue(bool v);
  void push() override { setValue(true); }

 private:
  void setValueQuietly(bool v);
  bool value_ = false;
};

// The rows of a popup menu, which several popups may show at once: filled once, a view builds its rows once
// for all of them. A popup that changes rows it shares first takes a copy of its own.
class RowList {
 public:
  RowList() = default;
  explicit RowList(std::vector<std::string> rows) : rows_(std::move(rows)) {}
  const std::vector<std::string>& rows() const { return rows_; }
  // Counts the changes of the rows since the list was filled, so that a view can tell that the rows it
  // built from this list are out of date.
  unsigned changes() const { return changes_; }

 private:
  friend class PopupMenu;
  std::vector<std::string> rows_;
  unsigned changes_ = 0;
};

class PopupMenu : public Control {
 public:
  PopupMenu(std::string name, int index = -1)
      : Control(Kind::PopupMenu, std::move(name), index), rows_(std::make_shared<RowList>()) {}
  // Filling and emptying raise no Change.
  void addRow(std::string row);
  void deleteAllRows();
  // Replaces every row in one step (a long list is refilled without a cost per row on screen); the chosen
  // row is dropped, without a Change.
  void setRows(std::vector<std::string> rows);
  // The same with rows other popups show too: they are kept, and shown on screen, once for all of them.
  void setRows(std::shared_ptr<RowList> rows);
  int listCount() const { return static_cast<int>(rows().size()); }
  const std::string& list(int i) const { return rows().at(static_cast<std::size_t>(i)); }
  const std::vector<std::string>& rows() const { return rows_->rows(); }
  std::shared_ptr<const RowList> rowList() const { return rows_; }
  int listIndex() const { return listIndex_; }
  // Choosing a row, by code or by a person, raises Change (a row already chosen raises nothing).
  void setListIndex(int i);
  // A person chooses a row (the screen's popup, or a test). As setListIndex, except that a popup whose
  // every choice acts raises Change also when the row chosen is the one already chosen.
  void choose(int i);
  void setEveryChoiceActs(bool on) { everyChoiceActs_ = on; }
  // Removes one row; the chosen row moves with its text, and removing it leaves no row chosen. Raises
  // no Change.
  void removeRow(int i);
  std::string text() const { return listIndex_ >= 0 && listIndex_ < listCount() ? list(listIndex_) : std::string(); }
  std::function<void()> Change;

 private:
  // The rows to change: this popup's alone, copied first if other popups share them.
  std::vector<std::string>& rowsToChange();
  std::shared_ptr<RowList> rows_;
  int listIndex_ = -1;
  bool everyChoiceActs_ = false;
};

// A list of rows and columns, with an optional heading row. Rows added, removed or filled by code raise
// nothing; the selection, set by code or by a person, raises Change. An editable cell is edited in an
// editor that a person opens, types into and finishes; finishing raises CellAction. An open editor is
// finished when its window hides or another control takes the focus, so no typed cell is lost.
class ListBox : public Control {
 public:
  // What a cell paint handler draws with: the colour it sets, and whether it filled the cell with it.
  struct CellGraphics {
    std::optional<Color> foreColor;
    std::optional<Color> filled;
    void fillRect() { filled = foreColor; }
  };
  // The colours a cell is drawn in, as its paint handlers left them (unset: the platform's own).
  struct CellLook {
    std::optional<Color> text, back;
  };

  ListBox(std::string name, int index = -1) : Control(Kind::ListBox, std::move(name), index) {}

  int columnCount() const { return columnCount_; }
  void setColumnCount(int n);
  bool hasHeading() const { return hasHeading_; }
  void setHasHeading(bool h);
  // Headings by column; a column without one has the empty text.
  std::string heading(int column) const;
  void setHeading(int column, std::string text);
  // Column widths as "80,100": the columns named get those pixels, the others share what remains of the
  // list's width equally (or of `available` pixels, when the screen knows that frame and scroll bar take
  // some of the width).
  const std::string& columnWidths() const { return columnWidths_; }
  void setColumnWidths(std::string widths);
  std::vector<int> columnPixelWidths(int available = -1) const;
  int rowHeight() const { return rowHeight_; }
  void setRowHeight(int h);

  // ---- rows, by code: none of these raises Change ----
  void addRow(std::string firstCell);
  void removeRow(int row);
  void deleteAllRows();
  // Replaces every row by rows of these first cells in one step (a long list is refilled without a cost
  // per row on screen); no row is chosen afterwards.
  void setRows(const std::vector<std::string>& firstCells);
  int listCount() const { return static_cast<int>(rows_.size()); }
  // Cells outside the rows and columns read as the empty text, and setting one changes nothing.
  std::string cell(int row, int column) const;
  void setCell(int row, int column, std::string text);
  // The text of a row's first cell.
  std::string list(int row) const { return cell(row, 0); }
  bool cellEditable(int row, int column) const;
  void setCellEditable(int row, int column, bool editable);

  // The selected row, -1 for none. Choosing a row, by code or by a person, raises Change (a row already
  // chosen raises nothing).
  int listIndex() const { return listIndex_; }
  void setListIndex(int row);
  std::string text() const { return list(listIndex_); }

  bool takesFocus() const override { return true; }

  std::function<void()> Change;
  // A person finished editing a cell.
  std::function<void(int row, int column)> CellAction;
  // Paint handlers: each sets a drawing colour (and may fill the cell with it) and returns whether it
  // painted the cell all by itself; false lets the platform draw the cell's text, or its selection
  // highlight, over what the handler left.
  std::function<bool(CellGraphics&g, int row, int column)> CellTextPaint, CellBackgroundPaint;
  // Runs both paint handlers for a cell and tells the colours it is drawn in.
  CellLook paintCell(int row, int column);

  // ---- input entry points ----
  // A person clicks a row (selecting it) in a column.
  void clickCell(int row, int column);
  // A person opens the editor of an editable cell; false when the cell cannot be edited.
  bool openEditor(int row, int column);
  bool editing() const { return editorRow_ >= 0; }
  int editorRow() const { return editorRow_; }
  int editorColumn() const { return editorColumn_; }
  const std::string& editorText() const { return editorText_; }
  // The editor's text after a person's edit in it.
  void setEditorText(std::string t);
  // The person finishes the edit: the cell takes the editor's text and CellAction is raised.
  void commitEdit();
  // The person gives the edit up (Escape): the cell keeps its text.
  void cancelEdit();
  // A whole edit of one cell: open, type, finish.
  void editCell(int row, int column, std::string text);

 private:
  struct Row {
    std::vector<std::string> cells;
    std::vector<bool> editable;
  };
  int columnCount_ = 1;
  bool hasHeading_ = false;
  std::vector<std::string> headings_;
  std::string columnWidths_;
  int rowHeight_ = 16;
  std::vector<Row> rows_;
  int listIndex_ = -1;
  int editorRow_ = -1, editorColumn_ = -1;
  std::string editorText_;
};

class PopupArrow : public Control {
 public:
  PopupArrow(std::string name, int index = -1) : Control(Kind::PopupArrow, std::move(name), index) {}
  int facing() const { return facing_; }
  void setFacing(int f) { facing_ = f; }

 private:
  int facing_ = 0;
};

// A pair of little arrows, one pointing up and one down; each press raises its event.
class LittleArrows : public Control {
 public:
  LittleArrows(std::string name, int index = -1) : Control(Kind::LittleArrows, std::move(name), index) {}
  std::function<void()> Up, Down;
  // ---- input entry points: a person presses one of the arrows ----
  void pressUp();
  void pressDown();
};

// Rectangles (plain and rounded), lines and separators are drawn shapes.
class Shape : public Control {
 public:
  Shape(Kind k, std::string name, int index = -1) : Control(k, std::move(name), index) {}
  std::optional<Color> fillColor() const { return fill_; }
  void setFillColor(Color c) {
    fill_ = c;
    changed(Prop::Colours);
  }
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w) {
    borderWidth_ = w;
    changed(Prop::Colours);
  }
  // Top-left and bottom-right edge colours (a raised or sunken frame).
  Color topLeftColor() const { return topLeft_; }
  Color bottomRightColor() const { return bottomRight_; }
  void setBorderColors(Color topLeft, Color bottomRight) {
    topLeft_ = topLeft;
    bottomRight_ = bottomRight;
    changed(Prop::Colours);
  }

 private:
  std::optional<Color> fill_;
  int borderWidth_ = 1;
  Color topLeft_ = kBlack, bottomRight_ = kBlack;
};

// The platform's standard alert icons, drawn at their own size (32 x 32).
enum class StandardIcon { Caution };

// A canvas is drawn by its Paint handler. What the handler draws is kept as a list of drawing calls, which
// the view renders and tests read; paint() starts a fresh drawing.
class Canvas : public Control {
 public:
  struct IconDrawing {
    StandardIcon icon;
    int x = 0, y = 0;  // top left corner, in the canvas's own coordinates
    bool operator==(const IconDrawing&) const = default;
  };
  struct PictureDrawing {
    std::shared_ptr<const Picture> picture;
    int x = 0, y = 0, width = 0, height = 0;  // the picture is scaled into this rectangle
  };
  Canvas(std::string name, int index = -1) : Control(Kind::Canvas, std::move(name), index) {}

  std::function<void()> Paint;
  // Forgets the last drawing and raises Paint; the view calls it whenever the canvas needs drawing.
  void paint() {
    icons_.clear();
    pictures_.clear();
    if (Paint) Paint();
  }
  // Drawing calls, for the Paint handler.
  void drawIcon(StandardIcon icon, int x, int y) { icons_.push_back({icon, x, y}); }
  void drawPicture(std::shared_ptr<const Picture> picture, int x, int y, int width, int height) {
    pictures_.push_back({std::move(picture), x, y, width, height});
  }
  const std::vector<IconDrawing>& icons() const { return icons_; }
  const std::vector<PictureDrawing>& pictures() const { return pictures_; }

 private:
  std::vector<IconDrawing> icons_;
  std::vector<PictureDrawing> pictures_;
};

// A slider's value stays within its range. A new value, set by code or by a person's drag, raises
// ValueChanged before the setter returns; setting the value it already holds raises nothing.
class Slider : public Control {
 public:
  Slider(std::string name, int index = -1) : Control(Kind::Slider, std::move(name), index) {}
  int value() const { return value_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  // Values outside the range are taken as its nearer end.
  void setValue(int v);
  // A range that leaves the value outside moves the value in, which raises ValueChanged.
  void setRange(int minimum, int maximum);
  std::function<void()> ValueChanged;

  // ---- input entry point ----
  // A person drags the slider's thumb to this value.
  void drag(int v) { setValue(v); }

 private:
  int value_ = 0, minimum_ = 0, maximum_ = 100;
};

class GroupBox : public Control {
 public:
  GroupBox(std::string name, int index = -1) : Control(Kind::GroupBox, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c) {
    caption_ = std::move(c);
    changed(Prop::Caption);
  }

 private:
  std::string caption_;
};

class Timer : public Control {
 public:
  enum Mode { Off = 0, Single = 1, Multiple = 2 };
  Timer(std::string name, int index = -1) : Control(Kind::Timer, std::move(name), index) {}
  ~Timer() override;
  Mode mode() const { return mode_; }
  void setMode(Mode m);
  int period() const { return period_; }
  void setPeriod(int ms);
  std::function<void()> Action;
  // One period has passed: raises Action when the timer runs (a single-shot timer then turns off).
  void fire();

 private:
  Mode mode_ = Off;
  int period_ = 1000;
};

class ContextualMenu : public Control {
 public:
  ContextualMenu(std::string name, int index = -1) : Control(Kind::ContextualMenu, std::move(name), index) {}
  void append(std::string item) { items_.push_back(std::move(item)); }
  void clear() { items_.clear(); }
  const std::vector<std::string>& items() const { return items_; }
  std::function<void()> Open;
  std::function<void(const std::string& item)> Action;
  // Empties the menu, raises Open (which puts the items in), asks the person for an item and raises
  // Action with its text when one is chosen.
  void popup(int x, int y);

 private:
  std::vector<std::string> items_;
};

}  // namespace kv
