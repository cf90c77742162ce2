#include "platform/control.h"

#include "platform/application.h"
#include "platform/window.h"

namespace kv {

namespace {

// Code points of a UTF-8 text, so that limits and selections count characters, not bytes.
std::vector<std::string> characters(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) n = s.size() - i;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string join(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to && i < chars.size(); ++i) s += chars[i];
  return s;
}

std::string withoutLineBreaks(std::string t) {
  std::erase_if(t, [](char c) { return c == '\r' || c == '\n'; });
  return t;
}

// Every form of line break as "\r": "\r\n", "\n" and the Unicode line and paragraph separators.
std::string crLineBreaks(const std::string& t) {
  static const std::string kLineSep = "\u2028", kParaSep = "\u2029";
  std::string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      out += '\r';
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

void Control::setBounds(Rect r) {
  bounds_ = r;
  changed(Prop::Bounds);
}

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed(Prop::Visible);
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

void EditField::store(std::string t, bool byPerson) {
  if (t == text_) return;
  text_ = std::move(t);
  const int len = static_cast<int>(characters(text_).size());
  if (selStart_ > len) selStart_ = len;
  if (selStart_ + selLength_ > len) selLength_ = len - selStart_;
  changed(Prop::Text);
  const bool outer = byPerson_;
  byPerson_ = byPerson;
  if (TextChange) TextChange();
  byPerson_ = outer;
}

std::string EditField::normalised(std::string t) const {
  return multiline_ ? crLineBreaks(t) : withoutLineBreaks(std::move(t));
}

void EditField::setText(std::string t) {
  t = normalised(std::move(t));
  const bool differs = t != text_;
  store(std::move(t), false);
  // Code that sets a text leaves the caret at its end, as the platform does.
  if (differs) {
    selStart_ = static_cast<int>(characters(text_).size());
    selLength_ = 0;
  }
}

void EditField::setTextSize(int size) {
  Font f = font();
  f.size = size;
  setFont(std::move(f));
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
  const int len = static_cast<int>(characters(text_).size());
  start = std::clamp(start, 0, len);
  length = std::clamp(length, 0, len - start);
  selStart_ = start;
  selLength_ = length;
  changed(Prop::Selection);
}

void EditField::selectAll() { setSelection(0, static_cast<int>(characters(text_).size())); }

void EditField::typeText(const std::string& chars) { insertTyped(chars, true); }

void EditField::typeTextHeard(const std::string& chars) { insertTyped(chars, false); }

void EditField::insertTyped(const std::string& chars, bool askKeyDown) {
  if (readOnly_ || !enabled() || !visible()) return;
  for (const std::string& ch : characters(chars)) {
    if (askKeyDown && KeyDown && KeyDown(ch)) continue;
    if (ch.size() == 1 && refused_.find(ch[0]) != std::string::npos) continue;
    const bool lineBreak = ch == "\r" || ch == "\n";
    if (!multiline_ && lineBreak) continue;
    auto current = characters(text_);
    const auto start = static_cast<std::size_t>(selStart_);
    const auto end = start + static_cast<std::size_t>(selLength_);
    const bool deleting = ch == "\b";
    if (deleting) {
      if (selLength_ == 0 && start == 0) continue;
      const std::size_t from = selLength_ > 0 ? start : start - 1;
      std::string t = join(current, 0, from) + join(current, end, current.size());
      selStart_ = static_cast<int>(from);
      selLength_ = 0;
      store(std::move(t), true);
      continue;
    }
    if (limit_ > 0 && static_cast<int>(current.size()) - selLength_ + 1 > limit_) continue;
    std::string t = join(current, 0, start) + (lineBreak ? "\r" : ch) + join(current, end, current.size());
    selStart_ = static_cast<int>(start + 1);
    selLength_ = 0;
    store(std::move(t), true);
  }
}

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
  if (Action) Action();
}

void ButtonBase::ordinaryClick() {
  if (enabled()) push();
}

void BevelButton::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
}

void BevelButton::push() {
  if (type_ == Type::Toggle) setValue(!value_);
  if (type_ == Type::Sticky) setValue(true);
  ButtonBase::push();
}

void CheckBox::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
  if (Action) Action();
}

void RadioButton::setValueQuietly(bool v) {
  if (v == value_) return;
  value_ = v;
  changed(Prop::Value);
}

void RadioButton::setValue(bool v) {
  if (v == value_) return;
  if (!v) {
    setValueQuietly(false);
    return;
  }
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

void PopupMenu::addRow(std::string row) {
  rows_.push_back(std::move(row));
  changed(Prop::Rows);
}

void PopupMenu::deleteAllRows() {
  rows_.clear();
  listIndex_ = -1;
  changed(Prop::Rows);
}

void PopupMenu::setRows(std::vector<std::string> rows) {
  rows_ = std::move(rows);
  listIndex_ = -1;
  changed(Prop::Rows);
}

void PopupMenu::setListIndex(int i) {
  if (i < -1 || i >= listCount()) i = -1;
  if (i == listIndex_) return;
  listIndex_ = i;
  changed(Prop::Value);
  if (Change) Change();
}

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
  rows_.erase(rows_.begin() + i);
  if (listIndex_ == i)
    listIndex_ = -1;
  else if (listIndex_ > i)
    --listIndex_;
  changed(Prop::Rows);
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
  if (mode_ == Single) setMode(Off);
  if (Action) Action();
}

// --------------------------------------------------------------------------------------- ContextualMenu

void ContextualMenu::popup(int x, int y) {
  items_.clear();
  if (Open) Open();
  const int chosen = services().popupMenu(items_, *this, x, y);
  if (chosen >= 0 && chosen < static_cast<int>(items_.size()) && Action)
    Action(items_[static_cast<std::size_t>(chosen)]);
}

}  // namespace kv
