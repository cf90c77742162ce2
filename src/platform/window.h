#pragma once
// A window owns its controls in creation order (later controls lie over earlier ones) and raises its
// events by the platform's rules:
//  - the accessor of an implicit instance builds the window from its design and raises Open, hidden;
//  - show, showModal (returns when the window hides or closes; modal showings nest), showAsSheetOf;
//  - hide keeps the window and its contents; close drops it, so its next reference builds it afresh;
//  - when a window over another goes away, the one now in front is activated again.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"

namespace kv {

class MenuBar;

// Frame kinds in the numbering the window designs use.
enum class Frame { Document = 0, MovableModal = 1, ModalDialog = 2, Floating = 3, PlainBox = 4, Sheet = 8 };

enum class WProp { Title, Bounds, BackColour, Visible, Controls, Focus, MenuBar, Repaint };

class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual void refresh(WProp what) = 0;
};

class Window {
 public:
  explicit Window(std::string className);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& className() const { return className_; }

  // ---- design properties ----
  const std::string& title() const { return title_; }
  void setTitle(std::string t);
  Frame frame() const { return frame_; }
  void setFrame(Frame f) { frame_ = f; }
  const Rect& bounds() const { return bounds_; }
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  // A new size moves and stretches the controls by their locked edges and then, on a shown window, raises
  // Resized (a hidden window is being set up, not resized by anyone).
  void setBounds(Rect r);
  void setTop(int y) { setBounds({bounds_.left, y, bounds_.width, bounds_.height}); }
  void setLeft(int x) { setBounds({x, bounds_.top, bounds_.width, bounds_.height}); }
  void setWidth(int w) { setBounds({bounds_.left, bounds_.top, w, bounds_.height}); }
  void setHeight(int h) { setBounds({bounds_.left, bounds_.top, bounds_.width, h}); }
  // The bounds held within the window's size limits and then within the screen, so that the whole
  // window is on it (a window larger than the screen keeps its top left corner on it).
  void setBoundsOnScreen(Rect r);
  // Equal minimum and maximum sizes make the window fixed-size.
  void setSizeLimits(int minW, int minH, int maxW, int maxH);
  int minWidth() const { return minW_; }
  int minHeight() const { return minH_; }
  int maxWidth() const { return maxW_; }
  int maxHeight() const { return maxH_; }
  bool resizable() const { return resizable_ && !(minW_ == maxW_ && minH_ == maxH_); }
  void setResizable(bool r) {
    resizable_ = r;
    changedWindow(WProp::Bounds);
  }
  std::optional<Color> backColor() const { return backColor_; }
  void setBackColor(Color c);
  MenuBar* menuBar() const { return menuBar_; }
  void setMenuBar(MenuBar* m);
  // A window that is hidden, never closed, when done: its close box leaves it as its cancel button does
  // (or just hides it), whatever its frame, so that its controls keep their contents for the whole run.
  bool closeBoxHides() const { return closeBoxHides_; }
  void setCloseBoxHides(bool h) { closeBoxHides_ = h; }
  // Redraw the whole window.
  void refresh();

  // ---- controls ----
  // Adds a control under its name (array members share one name and are told apart by index).
  template <class T>
  T& add(std::unique_ptr<T> c) {
    T& ref = *c;
    adopt(std::move(c));
    return ref;
  }
  const std::vector<Control*>& controls() const { return order_; }
  Control* find(std::string_view name, int index = -1) const;
  template <class T>
  T& get(std::string_view name, int index = -1) const {
    Control* c = find(name, index);
    T* t = dynamic_cast<T*>(c);
    if (!t)
      throw std::logic_error("no control " + std::string(name) + (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
    return *t;
  }
  // Number of members of a control array (1 for a single control, 0 when there is none).
  int memberCount(std::string_view name) const;

  // ---- showing ----
  bool visible() const { return visible_; }
  bool isModal() const { return modalDepth_ > 0; }
  bool isClosed() const { return closed_; }
  void show();
  void showModal();
  void showAsSheetOf(Window& parent);
  Window* sheetParent() const { return sheetParent_; }
  void hide();
  // Closes the window: raises Close, takes it off the screen and lets its accessor build it afresh.
  void close();

  // ---- focus ----
  Control* focus() const { return focus_; }
  // Gives the focus to a control (nullptr: to none). An open cell editor of any other list is finished
  // first.
  void setFocusTo(Control* c);
  // Finishes the edit in progress as leaving it would, through the controls' own handling: an open cell
  // editor gives its cell the text typed into it (raising CellAction), and a field a person has edited
  // since it took the focus hears LostFocus while it keeps the focus. Typing that only leaving would
  // have committed is then data for whatever runs next (a command, a print, a save, another window).
  void finishEditInProgress();

  // ---- events (the program overrides) ----
  virtual void Open() {}
  virtual void Activate() {}
  virtual void Deactivate() {}
  virtual void Close() {}
  // The shown window's size changed, by a person or by code; the locked controls have already moved.
  virtual void Resized() {}
  // A key event reached the window; true consumes it.
  virtual bool KeyDown(const std::string& /*key*/) { return false; }
  // A click on the window itself, where no control lies; true consumes it.
  virtual bool MouseDown(int /*x*/, int /*y*/) { return false; }
  // The menus are about to be used while this window is in front: it enables the items it offers, after
  // the application's own enabling.
  virtual void EnableMenuItems() {}
  // The window manager's close box was pressed on a document window; true keeps the window open.
  virtual bool CancelClose() { return false; }

  // ---- menu handlers of the window's own ----
  // While the window is in front a chosen item goes first to the handler bound here under its name; the
  // handler answers whether the command is fully handled, and false passes it on to the application.
  void bindMenu(const std::string& name, std::function<bool()> handler) { menuHandlers_[name] = std::move(handler); }
  const std::function<bool()>* menuHandler(const std::string& name) const {
    auto it = menuHandlers_.find(name);
    return it == menuHandlers_.end() ? nullptr : &it->second;
  }

  // ---- input entry points: a person's actions, from a test or from the screen ----
  // A click at a point of the window: MouseDown of the topmost visible control there, then (unless it
  // consumed the click) the platform's ordinary handling; where no control lies, the window's MouseDown.
  void click(int x, int y, int modifiers = 0);
  // A key typed while this window is in front. Return presses the default button and Escape the cancel
  // button when the window has one; any key then reaches KeyDown (and the focused field, for characters).
  void pressKey(const std::string& key);
  // The window manager's close box: presses the cancel button of a dialog or of a window whose close box
  // hides it (hiding it when it has none), closes any other document window.
  void closeBox();
  PushButton* defaultButton() const;
  // The button Escape and the close box press: the first cancel button, unless a window that marks
  // several chooses one of them.
  virtual PushButton* cancelButton() const;
  Control* controlAt(int x, int y) const;

  void attachView(std::unique_ptr<WindowView> v);
  WindowView* view() const { return view_.get(); }
  // Called by the implicit-instance slot so that close() can let go of the window.
  std::function<void(Window&)> released;

 protected:
  void changedWindow(WProp w) {
    if (view_) view_->refresh(w);
  }

 private:
  void adopt(std::unique_ptr<Control> c);
  void finishEdits(const Control* except);
  std::string className_;
  std::string title_;
  Frame frame_ = Frame::Document;
  Rect bounds_{0, 0, 300, 200};
  int minW_ = 0, minH_ = 0, maxW_ = 32000, maxH_ = 32000;
  bool resizable_ = true;
  bool closeBoxHides_ = false;
  std::optional<Color> backColor_;
  MenuBar* menuBar_ = nullptr;
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
  // Looked up by a name's characters, so that the accessors' literal names make no string of their own.
  std::map<std::string, std::vector<Control*>, std::less<>> byName_;
  bool visible_ = false, closed_ = false;
  int modalDepth_ = 0;
  Window* sheetParent_ = nullptr;
  Control* focus_ = nullptr;
  std::unique_ptr<WindowView> view_;
  std::map<std::string, std::function<bool()>> menuHandlers_;
};

}  // namespace kv
