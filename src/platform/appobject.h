#pragma once
// The program's application object: the events the platform raises for the program as a whole and the
// menu handlers bound to it by item name. The program derives its own class from this one and registers
// one instance with Application::setApplicationObject.
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace kv {

class MenuBar;

class ApplicationObject {
 public:
  ApplicationObject() = default;
  virtual ~ApplicationObject() = default;
  ApplicationObject(const ApplicationObject&) = delete;
  ApplicationObject& operator=(const ApplicationObject&) = delete;

  // ---- events ----
  // Raised once, as the first thing the event loop does.
  virtual void Open() {}
  // Raised while the program quits, before the windows are closed.
  virtual void Close() {}
  // The system ends the program at once (a terminate signal, the display gone): nobody is there to answer a
  // question, and nothing may be shown. Raised once, with every edit in progress already in its data.
  virtual void Terminate() {}
  // A document handed over by the desktop; each arrives after Open.
  virtual void OpenDocument(const std::filesystem::path& /*file*/) {}
  // Raised each time the menus are about to be used, after every item was disabled.
  virtual void EnableMenuItems() {}
  // A failure escaped the handling of an event. True claims it: the event is abandoned where it failed and
  // the program goes on; false hands it on, which ends the program.
  virtual bool UnhandledException(std::exception_ptr /*failure*/) { return false; }

  // ---- menus ----
  // The menu bar shown while no window with a bar of its own is in front.
  MenuBar* menuBar() const { return menuBar_; }
  void setMenuBar(MenuBar* m) { menuBar_ = m; }

  // Binds an item name to a handler. The handler answers whether the command is fully handled; for an
  // item of the Quit kind, true cancels the quit.
  void bindMenu(const std::string& name, std::function<bool()> handler) { handlers_[name] = std::move(handler); }
  // The handler bound to the name, nullptr when there is none.
  const std::function<bool()>* menuHandler(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
  }

 private:
  MenuBar* menuBar_ = nullptr;
  std::map<std::string, std::function<bool()>> handlers_;
};

}  // namespace kv
