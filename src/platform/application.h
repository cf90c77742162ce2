#pragma once
// The platform's application object: the stack of shown windows, the input state of the moment (modifier
// keys at a click, keys held down) and the services. One per program.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appobject.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace kv {

// The key codes of classic Mac OS keyboards for the keys the program tests by their held-down state.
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
  kKeySpace = 49,
};

class WindowSlotBase;
class MenuBar;
class MenuItem;

// Names an event for the failure hook: whose it is (a control, a window), what happened and a detail (the
// key, the menu item). Only a claimed failure reads the name, so it is put together only then: a painted
// list cell, a timer tick or a key pays nothing for it. It refers to its parts and lives only as long as the
// call it is handed to; the control or window must outlive that call (closed windows are kept until no
// handler of theirs can still be running).
class EventName {
 public:
  EventName(const char* what) : what_(what) {}
  EventName(const std::string& what) : what_(what) {}
  EventName(std::string_view what, std::string_view detail) : what_(what), detail_(detail) {}
  EventName(const Control& subject, std::string_view what) : control_(&subject), what_(what) {}
  EventName(const Window& subject, std::string_view what, std::string_view detail = {})
      : window_(&subject), what_(what), detail_(detail) {}

  std::string text() const;

 private:
  const Control* control_ = nullptr;
  const Window* window_ = nullptr;
  std::string_view what_;
  std::string_view detail_;
};

class Application {
 public:
  static Application& instance();

  Services& services() { return *services_; }
  void setServices(std::unique_ptr<Services> s) { services_ = std::move(s); }
  // The one sound output of the program; a recording one until the screen's is set.
  SoundOutput& soundOutput() { return *sound_; }
  void setSoundOutput(std::unique_ptr<SoundOutput> s) { sound_ = std::move(s); }

  // ---- shown windows, front first ----
  Window* front() const { return shown_.empty() ? nullptr : shown_.front(); }
  const std::vector<Window*>& shownWindows() const { return shown_; }
  void windowShown(Window& w);
  void windowGone(Window& w);
  // A message or a file dialog shown over the front window has gone: that window is active again.
  void frontReturned();
  // Every shown window finishes its edit in progress (Window::finishEditInProgress). Runs before a menu
  // command and when another window comes to the front, so that no command, print, save, quit or window
  // switch passes over typing that is not yet in its cell or field's data.
  void finishEditInProgress();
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

  // ---- the program's application object ----
  ApplicationObject* applicationObject() const { return object_.get(); }
  void setApplicationObject(std::unique_ptr<ApplicationObject> o) { object_ = std::move(o); }

  // Runs one event that comes from outside the program's code: a person's input, a timer, a menu choice,
  // a document from the desktop; `what` names it for the failure hook. A failure escaping it goes to the
  // application object's UnhandledException: claimed, the event is abandoned where it failed (what it
  // changed stays changed), the failure hook hears of it and the result is false; unclaimed, or with no
  // application object, it is thrown on.
  bool dispatch(const EventName& what, const std::function<void()>& event);

  // Hears of every failure the application object claimed: what the failure said and the event it ended.
  // A claimed failure changes nothing else, so this is the only trace it leaves: the running program logs
  // it, a test fails on it. Kept by reset().
  using FailureHook = std::function<void(const std::string& failure, const std::string& event)>;
  void setFailureHook(FailureHook hook) { failureHook_ = std::move(hook); }
  bool hasFailureHook() const { return static_cast<bool>(failureHook_); }

  // The event loop has started: raises the application object's Open, then OpenDocument for each
  // document handed over at launch, in order.
  void launched(const std::vector<std::filesystem::path>& documents);
  // Whether launched() has run to its end: the start-up has filled the program's tables and opened the
  // launch's own documents, so that a document handed over from outside may open now without being undone.
  bool hasLaunched() const { return launched_; }
  // Raises the application object's OpenDocument for each document, in order: those handed over at launch,
  // and those a later launch hands to the running program.
  void openDocuments(const std::vector<std::filesystem::path>& documents);

  // ---- menus ----
  // The bar the menus show: the front window's own, else the application object's.
  MenuBar* currentMenuBar() const;
  // The item of that name in the current bar, nullptr when there is none.
  MenuItem* menuItem(const std::string& name) const;
  // Works out which items are available now: every item disabled, then the application object's
  // EnableMenuItems, then the front window's; items of the Quit kind are always available.
  void enableMenuItems();
  // A person (or a test) chooses an item by name. The enabling runs first and an item that is not
  // available does nothing; otherwise the front window's handler of that name runs, and unless it
  // answers that it handled the command, the application object's. An item of the Quit kind that no
  // handler handled quits the program. An item whose command is still running is not started again.
  // Returns whether the item was available.
  bool chooseMenu(const std::string& name);
  // The same for a shortcut typed with Command ("S", "shift-S"): true when an item of the current bar has
  // that shortcut, whether or not it was available. The text-editing items are left to the fields.
  bool chooseShortcut(const std::string& shortcut);

  // Ends the program: raises the application object's Close, closes every window (raising their Close
  // events), then stops the event loop.
  void quitProgram();
  // The system ends the program at once and asks nothing (a terminate signal, the display gone): every
  // window's edit in progress goes into its data, the application object's Terminate writes what can be
  // written without a question, and the event loop stops. Runs once; false when it had already run or the
  // program was already quitting, which then goes on to its end without waiting for an answer.
  bool terminate();
  // The desktop session is ending (a logout or a shutdown) and asks the program to end first: it ends as
  // the current bar's Quit item ends it, so that unsaved work is offered to be saved. False when the program
  // stays (the person cancelled, or a save failed), so that the desktop can be asked not to end the session.
  bool quitForDesktop();

  // Drops every window instance and forgets all state (tests start each case afresh).
  void reset();
  void registerSlot(WindowSlotBase* s) { slots_.push_back(s); }

 private:
  Application();
  void runMenuItem(const std::string& name, bool& available);

  std::unique_ptr<Services> services_;
  std::unique_ptr<SoundOutput> sound_ = std::make_unique<RecordingSoundOutput>();
  std::unique_ptr<ApplicationObject> object_;
  FailureHook failureHook_;
  std::set<std::string> runningCommands_;
  // Set when quitProgram or terminate runs, so that quitForDesktop can tell whether the Quit item ended the
  // program and terminate runs once.
  bool quitStarted_ = false;
  bool launched_ = false;
  std::vector<Window*> shown_;
  std::vector<std::unique_ptr<Window>> closed_;
  std::vector<WindowSlotBase*> slots_;
  std::set<int> keys_;
  int modifiers_ = 0;
  int modalDepth_ = 0;
};

inline Application& app() { return Application::instance(); }
inline Services& services() { return Application::instance().services(); }
// Whether the modifier key (kCommand, kShift, kOption) was held at the click or key being handled.
inline bool held(int modifier) { return (app().modifiers() & modifier) != 0; }

// Holds the implicit instance of one window class: the first reference builds the window from its design
// (the class's constructor) and raises Open, hidden; later references return the same window until it
// is closed.
class WindowSlotBase {
 public:
  WindowSlotBase() { Application::instance().registerSlot(this); }
  virtual ~WindowSlotBase() = default;
  virtual void drop() = 0;
  virtual bool exists() const = 0;
  // Closes the window when it exists (raising its Close event), as quitting does.
  virtual void closeWindow() = 0;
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
  void closeWindow() override {
    // The window's own close: a window class may name a control's accessor close (a Close button).
    if (window_) window_->Window::close();
  }
  void drop() override {
    if (window_) Application::instance().bury(std::move(window_));
  }

 private:
  std::unique_ptr<T> window_;
};

}  // namespace kv
