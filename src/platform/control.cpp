/*
 * Holds the behaviour behind the window's controls: fields, buttons, menus, sliders, lists and
 * timers. A setter typically stores the new state, reports it through changed() with the kind of
 * property touched, and only then calls the program's handler, so a handler reads the finished
 * state. Many setters return early when nothing differs, which also stops a handler that sets the
 * same value again from looping. Text edits meet in EditField::store, and list rows keep one cell
 * per column so that the cell methods can index after a range check. Handlers are optional and may
 * call back into the control, which is why the order of steps matters in the edit and timer code.
 */
#include "platform/control.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/application.h"
#include "platform/strings.h"
#include "platform/window.h"

namespace kv {

namespace {

// The breaks vanish with nothing put in their place: "a\r\nb" becomes "ab".
std::string withoutLineBreaks(std::string t) {
  // Looked for first: a long text rarely holds one, and finding is much quicker than erasing.
  if (t.find('\r') != std::string::npos || t.find('\n') != std::string::npos)
    std::erase_if(t, [](char c) { return c == '\r' || c == '\n'; });
  return t;
}

// Every form of line break as "\r": "\r\n", "\n" and the Unicode line and paragraph separators.
std::string crLineBreaks(const std::string& t) {
  // Each separator is three bytes in UTF-8, hence the compare over 3 bytes and the extra step of 2
  // below, on top of the loop's own.
  static const std::string kLineSep = "\u2028", kParaSep = "\u2029";
  std::string out;
  // No break grows when it is replaced, so the input's size is enough room.
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      out += '\r';
      // A pair counts as one break, while a further "\n" is its own: "a\r\n\nb" becomes "a\r\rb".
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else if (t[i] == '\n') {
      out += '\r';
    } else if (t.compare(i, 3, kLineSep) == 0 || t.compare(i, 3, kParaSep) == 0) {
      out += '\r';
      i += 2;
    } else {
      out += t[i];
    }
  }
  return out;
}

}  // namespace

Control::Control(Kind kind, std::string name, int index) : kind_(kind), name_(std::move(name)), index_(index) {}

// Gives for example "Main.Row(2)". The window part is missing while the control has no window, and
// a negative index means there is none to show.
std::string Control::describe() const {
  std::string d = (window_ ? window_->className() + "." : std::string()) + name_;
  if (index_ >= 0) d += "(" + std::to_string(index_) + ")";
  return d;
}

void Control::setBounds(Rect r) {
  bounds_ = r;
  changed(Prop::Bounds);
}

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed(Prop::Visible);
}

// Walks up the parents and stops at the first hidden one. visible() gives a control's own flag
// only, so a visible control in a hidden parent is not shown.
bool Control::shown() const {
  bool s = visible_;
  for (const Control* p = parent(); p && s; p = p->parent()) s = p->visible();
  return s;
}

void Control::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  changed(Prop::Enabled);
}

void Control::setFont(Font f) {
  font_ = std::move(f);
  changed(Prop::Font);
}

void Control::setBold(bool b) {
  font_.bold = b;
  changed(Prop::Font);
}

void Control::setUnderline(bool u) {
  font_.underline = u;
  changed(Prop::Font);
}

void Control::setTextColor(Color c) {
  textColor_ = c;
  changed(Prop::Colours);
}

void Control::setBackColor(Color c) {
  backColor_ = c;
  changed(Prop::Colours);
}

void Control::setHelpText(std::string t) {
  help_ = std::move(t);
  changed(Prop::Help);
}

void Control::setHelpTag(std::string t) {
  helpTag_ = std::move(t);
  changed(Prop::Help);
}

bool Control::hasFocus() const { return window_ && window_->focus() == this; }

void Control::setFocus() {
  if (window_) window_->setFocusTo(this);
}

// Goes through the window at the control's centre instead of calling ordinaryClick() directly, so
// the window decides what the click reaches.
void Control::click(int modifiers) { window().click(left() + width() / 2, top() + height() / 2, modifiers); }

void Control::ordinaryClick() {
  if (takesFocus()) setFocus();
}

void Control::mouseEnter() {
  if (MouseEnter) MouseEnter();
}

void Control::mouseExit() {
  if (MouseExit) MouseExit();
}

// ---------------------------------------------------------------------------------------------- EditField

// Limits and selections count characters (code points), not bytes. A text may be megabytes long (a damaged
// file, a paste), so characters are counted and found in place (Len, CharOffset), never split out one
// string each: every operation is a few passes over the text.

void EditField::store(std::string t, bool byPerson, bool evenIfEqual) {
  // An equal text ends here without a report or a TextChange, unless the caller asks for them with
  // evenIfEqual.
  if (t == text_ && !evenIfEqual) return;
  // The old text goes at once and its room with it: a short text moved over a long one would otherwise be
  // copied into the long one's room, and a cleared field would go on holding the megabytes it held.
  std::exchange(text_, std::move(t));
  // The selection is cut to the new length before anyone is told. With 5 characters left, a
  // selection of 4 from 3 shrinks to 2, and one starting at 8 becomes a caret at 5.
  length_ = Len(text_);
  if (selStart_ > length_) selStart_ = length_;
  if (selStart_ + selLength_ > length_) selLength_ = length_ - selStart_;
  changed(Prop::Text);
  if (byPerson) editInProgress_ = true;
  // TextChange may set this field's text again, which nests another store(). Saving the flag and
  // putting it back keeps it right for the remainder of the outer handler.
  const bool outer = byPerson_;
  byPerson_ = byPerson;
  if (TextChange) TextChange();
  byPerson_ = outer;
}

// Text is brought to this form before it is compared with text_, so "a\r\nb" counts as equal to a
// stored "a\rb" in a multiline field.
std::string EditField::normalised(std::string t) const {
  return multiline_ ? crLineBreaks(t) : withoutLineBreaks(std::move(t));
}

void EditField::setText(std::string t) {
  t = normalised(std::move(t));
  // Compared before the move below empties t. The caret is placed after store(), so it uses the
  // length that TextChange may have left, and an equal text leaves the caret alone.
  const bool differs = t != text_;
  store(std::move(t), false);
  // Code that sets a text leaves the caret at its end, as the platform does.
  if (differs) {
    selStart_ = length_;
    selLength_ = 0;
  }
}

void EditField::setTextSize(int size) {
  Font f = font();
  f.size = size;
  setFont(std::move(f));
}

void EditField::setTextAndRaise(std::string t) {
  t = normalised(std::move(t));
  const bool differs = t != text_;
  // The last argument makes TextChange run even when the text is the same, the one difference from
  // setText().
  store(std::move(t), false, true);
  if (differs) {
    selStart_ = length_;
    selLength_ = 0;
  }
}

void EditField::setReadOnly(bool r) {
  readOnly_ = r;
  changed(Prop::Enabled);
}

void EditField::setAlignment(Align a) {
  align_ = a;
  changed(Prop::Font);
}

void EditField::setSelection(int start, int length) {
  // The start is limited first because the length depends on it: in a text of 5, start 3 and
  // length 10 select the last 2 characters.
  start = std::clamp(start, 0, length_);
  length = std::clamp(length, 0, length_ - start);
  selStart_ = start;
  selLength_ = length;
  changed(Prop::Selection);
}

void EditField::selectAll() { setSelection(0, length_); }

void EditField::typeText(const std::string& chars) { insertTyped(chars, true); }

void EditField::typeTextHeard(const std::string& chars) { insertTyped(chars, false); }

// Each character is an edit of its own, with its own TextChange, as if typed one by one. The caret
// and text are read anew each time round because a handler may have changed them.
void EditField::insertTyped(const std::string& chars, bool askKeyDown) {
  if (readOnly_ || !enabled() || !visible()) return;
  for (std::size_t at = 0; at < chars.size();) {
    // CharOffset counts from the start of the view it gets, so adding at turns its result into a
    // byte position in chars. A character may take several bytes.
    const std::size_t next = CharOffset(std::string_view(chars).substr(at), 1) + at;
    const std::string ch = chars.substr(at, next - at);
    at = next;
    // A KeyDown that returns true has dealt with the key, and the character is not inserted.
    if (askKeyDown && KeyDown && KeyDown(ch)) continue;
    if (ch.size() == 1 && refused_.find(ch[0]) != std::string::npos) continue;
    const bool lineBreak = ch == "\r" || ch == "\n";
    if (!multiline_ && lineBreak) continue;
    // Read only after KeyDown has run, since that handler may move the selection.
    const int start = selStart_;
    const int end = selStart_ + selLength_;
    // Takes character positions and converts them to byte offsets, then builds the new text in one
    // allocation of the exact size.
    auto replaced = [this](int from, int to, std::string_view with) {
      const std::size_t a = CharOffset(text_, from), b = CharOffset(text_, to);
      std::string t;
      t.reserve(text_.size() - (b - a) + with.size());
      t.append(text_, 0, a).append(with).append(text_, b, std::string::npos);
      return t;
    };
    if (ch == "\b") {
      if (selLength_ == 0 && start == 0) continue;
      // Backspace removes the selection if there is one, otherwise the character before the caret:
      // at caret 3 it removes from 2 to 3.
      const int from = selLength_ > 0 ? start : start - 1;
      std::string t = replaced(from, end, {});
      // Set before store(), so that TextChange already sees the new caret.
      selStart_ = from;
      selLength_ = 0;
      store(std::move(t), true);
      continue;
    }
    // The selected characters are about to go, so they don't count. With a limit of 10 and 10
    // characters, typing over 2 selected ones gives 9 and passes, while a bare caret gives 11 and
    // is dropped. Backspace is handled above and so works in a full field; a limit of 0 means
    // none.
    if (limit_ > 0 && length_ - selLength_ + 1 > limit_) continue;
    std::string t = replaced(start, end, lineBreak ? "\r" : ch);
    selStart_ = start + 1;
    selLength_ = 0;
    store(std::move(t), true);
  }
}

// Takes the whole text after an edit rather than single keys, so KeyDown is not asked; refused
// characters are filtered out here instead.
void EditField::editedByPerson(std::string newText) {
  newText = normalised(std::move(newText));
  std::erase_if(newText, [this](char c) { return refused_.find(c) != std::string::npos; });
  store(std::move(newText), true);
}

void EditField::dropFile(const std::filesystem::path& file) {
  if (readOnly_ || !enabled() || !visible() || !FileDropped) return;
  FileDropped(file);
}

// --------------------------------------------------------------------------------------------- StaticText

void StaticText::setCaption(std::string c) {
  if (c == caption_) return;
  caption_ = std::move(c);
  changed(Prop::Caption);
}

void StaticText::setAlignment(Align a) {
  align_ = a;
  changed(Prop::Font);
}

// ---------------------------------------------------------------------------------------------- buttons

void ButtonBase::setCaption(std::string c) {
  if (c == caption_) return;
  caption_ = std::move(c);
  changed(Prop::Caption);
}

void ButtonBase::push() {
  // The edit in progress is finished before Action runs, so the handler works with its outcome.
  if (Window* w = owner()) w->finishEditInProgress();
  if (Action) Action();
}

// Replaces the control's ordinary click, so a button does not take the focus here. The enabled
// check lies here and not in push().
void ButtonBase::ordinaryClick() {
  if (enabled()) push();
}

void BevelButton::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
}

// The value changes before Action runs, so the handler reads the new one. setValue() raises no
// Action itself, so a push raises it once.
void BevelButton::push() {
  if (type_ == Type::Toggle) setValue(!value_);
  if (type_ == Type::Sticky) setValue(true);
  ButtonBase::push();
}

// Action runs on a change made by code too, not just on a click.
void CheckBox::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
  if (Action) Action();
}

// Lets setValue() clear the other buttons of a group without running their Action.
void RadioButton::setValueQuietly(bool v) {
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
}

void RadioButton::setValue(bool v) {
  if (v == value_) return;
  // Switching a button off touches no other button and raises no Action, so a group can end up
  // with none chosen.
  if (!v) {
    setValueQuietly(false);
    return;
  }
  // Buttons with the same parent form a group. The others are cleared before this one is set, so
  // Action never sees two chosen by this call.
  for (Control* c : window().controls()) {
    auto* other = dynamic_cast<RadioButton*>(c);
    if (other && other != this && other->parent() == parent()) other->setValueQuietly(false);
  }
  setValueQuietly(true);
  if (Action) Action();
}

// ----------------------------------------------------------------------------------------- LittleArrows

void LittleArrows::pressUp() {
  if (enabled() && visible() && Up) Up();
}

void LittleArrows::pressDown() {
  if (enabled() && visible() && Down) Down();
}

// -------------------------------------------------------------------------------------------- PopupMenu

std::vector<std::string>& PopupMenu::rowsToChange() {
  // The list may be shared with other holders through setRows(). It is copied before the first
  // change, so the others keep their rows.
  if (rows_.use_count() > 1) rows_ = std::make_shared<RowList>(rows_->rows_);
  ++rows_->changes_;
  return rows_->rows_;
}

void PopupMenu::addRow(std::string row) {
  rowsToChange().push_back(std::move(row));
  changed(Prop::Rows);
}

void PopupMenu::deleteAllRows() {
  // A new list rather than a cleared one, because the old one may be shared.
  rows_ = std::make_shared<RowList>();
  listIndex_ = -1;
  changed(Prop::Rows);
}

void PopupMenu::setRows(std::vector<std::string> rows) { setRows(std::make_shared<RowList>(std::move(rows))); }

void PopupMenu::setRows(std::shared_ptr<RowList> rows) {
  // A null list becomes an empty one, since other methods use rows_ without a check.
  rows_ = rows ? std::move(rows) : std::make_shared<RowList>();
  listIndex_ = -1;
  changed(Prop::Rows);
}

void PopupMenu::setListIndex(int i) {
  // An index outside the rows means no selection: with 5 rows, 5 becomes -1.
  if (i < -1 || i >= listCount()) i = -1;
  if (i == listIndex_) return;
  listIndex_ = i;
  changed(Prop::Value);
  if (Change) Change();
}

// Unlike setListIndex(), an index out of range is ignored and does not clear the selection.
// Choosing the current row again runs Change only when everyChoiceActs_ is set.
void PopupMenu::choose(int i) {
  if (i < 0 || i >= listCount()) return;
  if (i == listIndex_ && everyChoiceActs_) {
    if (Change) Change();
    return;
  }
  setListIndex(i);
}

void PopupMenu::removeRow(int i) {
  if (i < 0 || i >= listCount()) return;
  std::vector<std::string>& rows = rowsToChange();
  rows.erase(rows.begin() + i);
  // The selection stays with its row: with row 4 selected, removing row 2 makes it 3. Change is
  // not run, even when the selected row itself goes.
  if (listIndex_ == i)
    listIndex_ = -1;
  else if (listIndex_ > i)
    --listIndex_;
  changed(Prop::Rows);
}

// ----------------------------------------------------------------------------------------------- Slider

void Slider::setValue(int v) {
  v = std::clamp(v, minimum_, maximum_);
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
  if (ValueChanged) ValueChanged();
}

void Slider::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  // The maximum is never below the minimum, which std::clamp in setValue() requires.
  maximum_ = std::max(minimum, maximum);
  changed(Prop::Value);
  // Pulls the value into the new range, and ValueChanged runs only if it moves: 8 becomes 5 when
  // the range shrinks to 0 to 5.
  setValue(value_);
}

// ---------------------------------------------------------------------------------------------- ListBox

void ListBox::setColumnCount(int n) {
  // At least one column remains, because adding a row writes to cells[0].
  columnCount_ = std::max(n, 1);
  for (Row& r : rows_) {
    r.cells.resize(static_cast<std::size_t>(columnCount_));
    r.editable.resize(static_cast<std::size_t>(columnCount_), false);
  }
  // An editor in a column that is gone must close, as commitEdit() uses its position without a
  // range check.
  if (editorColumn_ >= columnCount_) cancelEdit();
  changed(Prop::Rows);
}

void ListBox::setHasHeading(bool h) {
  hasHeading_ = h;
  changed(Prop::Rows);
}

std::string ListBox::heading(int column) const {
  if (column < 0 || column >= static_cast<int>(headings_.size())) return {};
  return headings_[static_cast<std::size_t>(column)];
}

void ListBox::setHeading(int column, std::string text) {
  if (column < 0 || column >= columnCount_) return;
  if (headings_.size() <= static_cast<std::size_t>(column)) headings_.resize(static_cast<std::size_t>(column) + 1);
  headings_[static_cast<std::size_t>(column)] = std::move(text);
  changed(Prop::Caption);
}

void ListBox::setColumnWidths(std::string widths) {
  columnWidths_ = std::move(widths);
  changed(Prop::Bounds);
}

// The widths are a comma-separated list. An entry that starts with a digit is a width in pixels;
// other entries and columns without one share the rest evenly. With three columns, "50,*,*" and
// 151 pixels, 101 remain, the share is 50, and the result is 50, 50 and 51.
std::vector<int> ListBox::columnPixelWidths(int available) const {
  std::vector<std::optional<int>> given(static_cast<std::size_t>(columnCount_));
  std::size_t column = 0;
  std::string entry;
  auto take = [&] {
    if (column < given.size()) {
      const auto first = entry.find_first_not_of(' ');
      const std::string t = first == std::string::npos ? std::string() : entry.substr(first);
      if (!t.empty() && t[0] >= '0' && t[0] <= '9') given[column] = std::max(std::atoi(t.c_str()), 0);
    }
    ++column;
    entry.clear();
  };
  for (char c : columnWidths_) {
    if (c == ',')
      take();
    else
      entry += c;
  }
  // The last entry has no comma after it and is taken here.
  if (!columnWidths_.empty()) take();
  int fixed = 0, sharing = 0;
  for (const auto& g : given) {
    if (g)
      fixed += *g;
    else
      ++sharing;
  }
  const int total = available >= 0 ? available : width();
  // When the fixed widths exceed the total, the sharing columns get 0, not a negative width.
  const int rest = std::max(total - fixed, 0);
  const int share = sharing > 0 ? rest / sharing : 0;
  std::vector<int> out;
  for (const auto& g : given) out.push_back(g ? *g : share);
  // The pixels the even share leaves over go to the last sharing column, so the columns end at the edge.
  for (std::size_t c = given.size(); c-- > 0;)
    if (!given[c]) {
      out[c] += rest - share * sharing;
      break;
    }
  return out;
}

void ListBox::setRowHeight(int h) {
  rowHeight_ = h;
  changed(Prop::Bounds);
}

void ListBox::addRow(std::string firstCell) {
  Row r;
  r.cells.resize(static_cast<std::size_t>(columnCount_));
  r.editable.resize(static_cast<std::size_t>(columnCount_), false);
  r.cells[0] = std::move(firstCell);
  rows_.push_back(std::move(r));
  changed(Prop::Rows);
}

void ListBox::removeRow(int row) {
  if (row < 0 || row >= listCount()) return;
  // Cancelled before the row goes, which sets editorRow_ to -1 so that the next line leaves it
  // alone. An editor further down moves with its row: from 3 to 2 when row 1 is removed.
  if (editorRow_ == row) cancelEdit();
  if (editorRow_ > row) --editorRow_;
  rows_.erase(rows_.begin() + row);
  // The rows below move up and the selection with them; the selected row itself goes unselected.
  if (listIndex_ == row)
    listIndex_ = -1;
  else if (listIndex_ > row)
    --listIndex_;
  changed(Prop::Rows);
}

void ListBox::deleteAllRows() {
  cancelEdit();
  rows_.clear();
  listIndex_ = -1;
  changed(Prop::Rows);
}

// Reports the new rows once for the whole list, where addRow() reports each row.
void ListBox::setRows(const std::vector<std::string>& firstCells) {
  cancelEdit();
  rows_.clear();
  rows_.reserve(firstCells.size());
  for (const std::string& first : firstCells) {
    Row r;
    r.cells.resize(static_cast<std::size_t>(columnCount_));
    r.editable.resize(static_cast<std::size_t>(columnCount_), false);
    r.cells[0] = first;
    rows_.push_back(std::move(r));
  }
  listIndex_ = -1;
  changed(Prop::Rows);
}

std::string ListBox::cell(int row, int column) const {
  if (row < 0 || row >= listCount() || column < 0 || column >= columnCount_) return {};
  return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

void ListBox::setCell(int row, int column, std::string text) {
  if (row < 0 || row >= listCount() || column < 0 || column >= columnCount_) return;
  rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = std::move(text);
  changed(Prop::Text);
}

bool ListBox::cellEditable(int row, int column) const {
  if (row < 0 || row >= listCount() || column < 0 || column >= columnCount_) return false;
  return rows_[static_cast<std::size_t>(row)].editable[static_cast<std::size_t>(column)];
}

void ListBox::setCellEditable(int row, int column, bool editable) {
  if (row < 0 || row >= listCount() || column < 0 || column >= columnCount_) return;
  rows_[static_cast<std::size_t>(row)].editable[static_cast<std::size_t>(column)] = editable;
  // The editor closes when its own cell stops being editable, and the text typed so far is
  // dropped.
  if (!editable && editorRow_ == row && editorColumn_ == column) cancelEdit();
}

void ListBox::setListIndex(int row) {
  if (row < -1 || row >= listCount()) row = -1;
  if (row == listIndex_) return;
  listIndex_ = row;
  changed(Prop::Value);
  if (Change) Change();
}

ListBox::CellLook ListBox::paintCell(int row, int column) {
  CellLook look;
  CellGraphics back;
  if (CellBackgroundPaint) CellBackgroundPaint(back, row, column);
  look.back = back.filled;
  CellGraphics text;
  // The handler's colour is used only when it returns false; otherwise look.text keeps its
  // default.
  if (CellTextPaint && !CellTextPaint(text, row, column)) look.text = text.foreColor;
  return look;
}

// A click outside the cells still takes the focus but leaves the selection as it was.
void ListBox::clickCell(int row, int column) {
  if (!enabled() || !visible()) return;
  setFocus();
  if (row >= 0 && row < listCount() && column >= 0 && column < columnCount_) setListIndex(row);
}

bool ListBox::openEditor(int row, int column) {
  if (!enabled() || !visible() || !cellEditable(row, column)) return false;
  if (editing()) commitEdit();
  // Finishing the other edit may have rebuilt the rows.
  if (!cellEditable(row, column)) return false;
  setFocus();
  editorRow_ = row;
  editorColumn_ = column;
  // The editor works on a copy; the cell keeps its text until commitEdit().
  editorText_ = cell(row, column);
  changed(Prop::Editor);
  return true;
}

void ListBox::setEditorText(std::string t) {
  if (editing()) editorText_ = std::move(t);
}

void ListBox::commitEdit() {
  if (!editing()) return;
  const int row = editorRow_, column = editorColumn_;
  // The editor is closed before anything is reported, so CellAction may open another editor or
  // rebuild the rows without this edit being committed twice. The position is kept in locals for
  // the same reason.
  editorRow_ = editorColumn_ = -1;
  rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = std::move(editorText_);
  editorText_.clear();
  changed(Prop::Editor);
  changed(Prop::Text);
  if (CellAction) CellAction(row, column);
}

void ListBox::cancelEdit() {
  if (!editing()) return;
  editorRow_ = editorColumn_ = -1;
  editorText_.clear();
  changed(Prop::Editor);
}

// Runs a whole edit in one call, ending in CellAction as an edit by hand does. A cell that cannot
// be edited is left alone.
void ListBox::editCell(int row, int column, std::string text) {
  if (!openEditor(row, column)) return;
  setEditorText(std::move(text));
  commitEdit();
}

// ------------------------------------------------------------------------------------------------ Timer

Timer::~Timer() { services().timerGone(*this); }

void Timer::setMode(Mode m) {
  if (m == mode_) return;
  mode_ = m;
  services().timerChanged(*this);
}

void Timer::setPeriod(int ms) {
  if (ms == period_) return;
  period_ = ms;
  services().timerChanged(*this);
}

void Timer::fire() {
  if (mode_ == Off) return;
  // Switched off before Action, so that the handler can set the timer to Single again; done
  // afterwards, this would undo it.
  if (mode_ == Single) setMode(Off);
  if (Action) Action();
}

// --------------------------------------------------------------------------------------- ContextualMenu

void ContextualMenu::popup(int x, int y) {
  // The items are rebuilt by Open each time the menu pops up, so none are left from the last time.
  items_.clear();
  if (Open) Open();
  const int chosen = services().popupMenu(items_, *this, x, y);
  // An index outside the items means that nothing was chosen, and Action does not run.
  if (chosen >= 0 && chosen < static_cast<int>(items_.size()) && Action)
    Action(items_[static_cast<std::size_t>(chosen)]);
}

}  // namespace kv
