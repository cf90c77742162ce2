#pragma once
// The platform's application object: the stack of shown windows, the input state of the moment (modifier
// keys at a click, keys held down) and the services. One per program.
#include <memory>
#include <set>
#include <vector>

#include "platform/services.h"
#include "platform/window.h"

namespace kv {

// Key codes of keys the program tests by their held-down state.
enum KeyCode : int {
  kKeyEscape = 53,
  kKeyF1 = 122,
  kKeyF2 = 120,
  kKeyF3 = 99,
  kKeyF4 = 118,
  kKeyF5 = 96,
  kKeyF6 = 97,
  kKeyF7 = 98,
  kKeyHelp = 114,
  kKeyReturn = 36,
  kKeyEnter = 76,
  kKeyLeft = 123,
  kKeyRight = 124,
  kKeyDown = 125,
  kKeyUp = 126,
  kKeyHome = 115,
  kKeyEnd = 119,
  kKeyPageUp = 116,
  kKeyPageDown = 121,
  kKeyClear = 71,
};

class WindowSlotBase;

class Application {
 public:
  static Application& instance();

  Services& services() { return *services_; }
  void setServices(std::unique_ptr<Services> s) { services_ = std::move(s); }

  // ---- shown windows, front first ----
  Window* front() const { return shown_.empty() ? nullptr : shown_.front(); }
  const std::vector<Window*>& shownWindows() const { return shown_; }
  void windowShown(Window& w);
  void windowGone(Window& w);
  int modalDepth() const { return modalDepth_; }
  void enterModal() { ++modalDepth_; }
  void leaveModal() { --modalDepth_; }

  // ---- input state ----
  int modifiers() const { return modifiers_; }
  void setModifiers(int m) { modifiers_ = m; }
  bool keyIsDown(int code) const { return keys_.count(code) != 0; }
  void setKeyDown(int code, bool down);
  void releaseAllKeys() { keys_.clear(); }

  // ---- closed windows are destroyed only when no handler of theirs can still be running ----
  void bury(std::unique_ptr<Window> w);
  void collectClosed();

  // Drops every window instance and forgets all state (tests start each case afresh).
  void reset();
  void registerSlot(WindowSlotBase* s) { slots_.push_back(s); }

 private:
  Application();
  std::unique_ptr<Services> services_;
  std::vector<Window*> shown_;
  std::vector<std::unique_ptr<Window>> closed_;
  std::vector<WindowSlotBase*> slots_;
  std::set<int> keys_;
  int modifiers_ = 0;
  int modalDepth_ = 0;
};

inline Application& app() { return Application::instance(); }
inline Services& services() { return Application::instance().services(); }

// Holds the implicit instance of one window class: the first reference builds the window from its design
// (the class's constructor) and raises Open, hidden; later references return the same window until it
// is closed.
class WindowSlotBase {
 public:
  WindowSlotBase() { Application::instance().registerSlot(this); }
  virtual ~WindowSlotBase() = default;
  virtual void drop() = 0;
  virtual bool exists() const = 0;
};

template <class T>
class WindowSlot final : public WindowSlotBase {
 public:
  T& get() {
    if (!window_) {
      // Window classes keep their constructors private (friend WindowSlot<T>) so that nothing but the
      // accessor can make an instance by mistake.
      window_.reset(new T());
      window_->released = [this](Window&) { Application::instance().bury(std::move(window_)); };
      window_->Open();
    }
    return *window_;
  }
  bool exists() const override { return window_ != nullptr; }
  void drop() override {
    if (window_) Application::instance().bury(std::move(window_));
  }

 private:
  std::unique_ptr<T> window_;
};

}  // namespace kv
