#include "platform/window.h"

#include <algorithm>

#include "platform/application.h"

namespace kv {

Window::Window(std::string className) : className_(std::move(className)) {}

Window::~Window() {
  // The view goes first: its widgets point at the controls.
  view_.reset();
  Application::instance().windowGone(*this);
}

void Window::setTitle(std::string t) {
  if (t == title_) return;
  title_ = std::move(t);
  changedWindow(WProp::Title);
}

void Window::setBounds(Rect r) {
  const int dw = r.width - bounds_.width, dh = r.height - bounds_.height;
  bounds_ = r;
  if (dw != 0 || dh != 0) {
    for (Control* c : order_) {
      Rect b = c->bounds();
      const Locks& l = c->locks();
      if (l.right) (l.left ? b.width : b.left) += dw;
      if (l.bottom) (l.top ? b.height : b.top) += dh;
      if (!(b == c->bounds())) c->setBounds(b);
    }
  }
  changedWindow(WProp::Bounds);
  if ((dw != 0 || dh != 0) && visible_) Resized();
}

void Window::setBoundsOnScreen(Rect r) {
  const Size screen = Application::instance().services().screenSize();
  r.width = std::clamp(r.width, std::min(minW_, maxW_), maxW_);
  r.height = std::clamp(r.height, std::min(minH_, maxH_), maxH_);
  r.width = std::min(r.width, std::max(screen.width, minW_));
  r.height = std::min(r.height, std::max(screen.height, minH_));
  r.left = std::max(0, std::min(r.left, screen.width - r.width));
  r.top = std::max(0, std::min(r.top, screen.height - r.height));
  setBounds(r);
}

void Window::setSizeLimits(int minW, int minH, int maxW, int maxH) {
  minW_ = minW;
  minH_ = minH;
  maxW_ = maxW;
  maxH_ = maxH;
  changedWindow(WProp::Bounds);
}

void Window::setBackColor(Color c) {
  backColor_ = c;
  changedWindow(WProp::BackColour);
}

void Window::setMenuBar(MenuBar* m) {
  menuBar_ = m;
  changedWindow(WProp::MenuBar);
}

void Window::refresh() { changedWindow(WProp::Repaint); }

void Window::adopt(std::unique_ptr<Control> c) {
  c->window_ = this;
  Control* raw = c.get();
  auto& members = byName_[raw->name()];
  if (raw->index() >= 0) {
    const auto at = static_cast<std::size_t>(raw->index());
    if (members.size() <= at) members.resize(at + 1, nullptr);
    if (members[at]) throw std::logic_error("duplicate member " + raw->name() + "(" + std::to_string(at) + ")");
    members[at] = raw;
  } else {
    if (!members.empty()) throw std::logic_error("duplicate control " + raw->name());
    members.push_back(raw);
  }
  order_.push_back(raw);
  owned_.push_back(std::move(c));
  changedWindow(WProp::Controls);
}

Control* Window::find(std::string_view name, int index) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  const auto& members = it->second;
  if (index < 0) return members.size() == 1 && members[0]->index() < 0 ? members[0] : nullptr;
  const auto at = static_cast<std::size_t>(index);
  return at < members.size() ? members[at] : nullptr;
}

int Window::memberCount(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return 0;
  int n = 0;
  for (const Control* c : it->second) n += c != nullptr;
  return n;
}

void Window::show() {
  if (closed_) return;
  const bool wasVisible = visible_;
  visible_ = true;
  // The window comes to the front, and its Activate runs, before its view is made: whatever Activate sets
  // (colours, texts, bounds) is there when the window first appears rather than drawn over it.
  Application::instance().windowShown(*this);
  if (!wasVisible && visible_) {
    Application::instance().services().windowShown(*this);
    changedWindow(WProp::Visible);
  }
}

void Window::showModal() {
  if (closed_ || modalDepth_ > 0) return;
  const bool wasVisible = visible_;
  ++modalDepth_;
  Application::instance().enterModal();
  show();
  // A window that was up already is now a modal one, in front of the windows it blocks.
  if (wasVisible && visible_) changedWindow(WProp::Visible);
  Application::instance().services().runModal(*this);
  Application::instance().leaveModal();
  --modalDepth_;
}

void Window::showAsSheetOf(Window& parent) {
  sheetParent_ = &parent;
  showModal();
  sheetParent_ = nullptr;
}

void Window::finishEdits(const Control* except) {
  for (Control* c : order_)
    if (auto* l = dynamic_cast<ListBox*>(c); l && l != except) l->commitEdit();
}

void Window::finishEditInProgress() {
  finishEdits(nullptr);
  if (auto* f = dynamic_cast<EditField*>(focus_); f && f->takeEditInProgress() && f->LostFocus) f->LostFocus();
}

void Window::hide() {
  if (!visible_) return;
  // A cell or field still being edited keeps what was typed into it.
  finishEditInProgress();
  visible_ = false;
  changedWindow(WProp::Visible);
  Application::instance().windowGone(*this);
}

void Window::close() {
  if (closed_) return;
  // The close event (a save, say) sees what was typed.
  if (visible_) finishEditInProgress();
  Close();
  hide();
  closed_ = true;
  if (released) {
    auto release = std::move(released);
    release(*this);
  }
}

void Window::setFocusTo(Control* c) {
  if (c == focus_) return;
  if (c && (!c->takesFocus() || !c->visible() || !c->enabled())) return;
  finishEdits(c);
  if (c == focus_) return;
  Control* old = focus_;
  focus_ = c;
  changedWindow(WProp::Focus);
  // Leaving the field finishes its edit; what is typed after this is a new one.
  if (auto* f = dynamic_cast<EditField*>(old)) f->takeEditInProgress();
  if (auto* f = dynamic_cast<EditField*>(c)) f->takeEditInProgress();
  if (old && old->LostFocus) old->LostFocus();
  // A LostFocus handler may have moved the focus elsewhere; then this focus change is over.
  if (focus_ != c) return;
  if (c) {
    if (auto* f = dynamic_cast<EditField*>(c)) f->selectAll();
    if (c->GotFocus) c->GotFocus();
  }
}

Control* Window::controlAt(int x, int y) const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    Control* c = *it;
    if (c->kind() == Kind::Timer || c->kind() == Kind::ContextualMenu) continue;
    if (!c->shown()) continue;
    // A group box only frames what it encloses and a separator only marks a place: clicks go to what
    // lies under them.
    if (c->kind() == Kind::GroupBox || c->kind() == Kind::Separator) continue;
    if (c->bounds().contains(x, y)) return c;
  }
  return nullptr;
}

void Window::click(int x, int y, int modifiers) {
  Application& a = Application::instance();
  const int before = a.modifiers();
  a.setModifiers(modifiers);
  if (Control* c = controlAt(x, y); c && c->enabled()) {
    const bool consumed = c->MouseDown ? c->MouseDown(x - c->left(), y - c->top()) : false;
    if (!consumed) c->ordinaryClick();
  } else if (!c) {
    MouseDown(x, y);
  }
  a.setModifiers(before);
}

PushButton* Window::defaultButton() const {
  for (Control* c : order_)
    if (auto* b = dynamic_cast<PushButton*>(c); b && b->isDefault() && b->visible() && b->enabled()) return b;
  return nullptr;
}

PushButton* Window::cancelButton() const {
  for (Control* c : order_)
    if (auto* b = dynamic_cast<PushButton*>(c); b && b->isCancel() && b->visible() && b->enabled()) return b;
  return nullptr;
}

void Window::pressKey(const std::string& key) {
  // As on screen, the focused field hears every key first; what it leaves goes to the window.
  auto* field = dynamic_cast<EditField*>(focus_);
  if (field && field->KeyDown && field->KeyDown(key)) return;
  if (KeyDown(key)) return;
  const bool fieldTakesReturn = field && field->multiline();
  if ((key == "\r" || key == "\n") && !fieldTakesReturn) {
    if (PushButton* b = defaultButton()) b->push();
    return;
  }
  if (key == "\x1b") {
    if (PushButton* b = cancelButton()) b->push();
    return;
  }
  if (field) field->typeTextHeard(key);
}

void Window::closeBox() {
  if (frame_ != Frame::Document || closeBoxHides_) {
    if (PushButton* b = cancelButton()) {
      b->push();
      return;
    }
    hide();
    return;
  }
  if (CancelClose()) return;
  close();
}

void Window::attachView(std::unique_ptr<WindowView> v) { view_ = std::move(v); }

}  // namespace kv
