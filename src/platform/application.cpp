#include "platform/application.h"

#include <algorithm>

#include "platform/menu.h"

namespace kv {

Application& Application::instance() {
  static Application a;
  return a;
}

Application::Application() : services_(std::make_unique<HeadlessServices>()) {}

void Application::windowShown(Window& w) {
  Window* previous = front();
  // The window left behind keeps what was typed into it.
  if (previous && previous != &w) previous->finishEditInProgress();
  std::erase(shown_, &w);
  shown_.insert(shown_.begin(), &w);
  if (previous == &w) return;
  if (previous) previous->Deactivate();
  w.Activate();
}

void Application::finishEditInProgress() {
  // A handler run by the finishing may show or hide windows.
  const std::vector<Window*> shown = shown_;
  for (Window* w : shown)
    if (std::find(shown_.begin(), shown_.end(), w) != shown_.end()) w->finishEditInProgress();
}

void Application::windowGone(Window& w) {
  const bool wasFront = front() == &w;
  std::erase(shown_, &w);
  if (wasFront && front()) front()->Activate();
}

void Application::frontReturned() {
  if (Window* w = front()) w->Activate();
}

void Application::setKeyDown(int code, bool down) {
  if (down)
    keys_.insert(code);
  else
    keys_.erase(code);
}

void Application::bury(std::unique_ptr<Window> w) {
  if (w) closed_.push_back(std::move(w));
}

void Application::collectClosed() {
  if (modalDepth_ == 0) closed_.clear();
}

namespace {

std::string describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure that is not a std::exception";
  }
}

}  // namespace

std::string EventName::text() const {
  std::string t = control_ ? control_->describe() : window_ ? window_->className() : std::string();
  t += what_;
  t += detail_;
  return t;
}

bool Application::dispatch(const EventName& what, const std::function<void()>& event) {
  try {
    event();
    return true;
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    bool claimed = false;
    if (object_) {
      try {
        claimed = object_->UnhandledException(failure);
      } catch (...) {
        claimed = false;
      }
    }
    if (!claimed) throw;
    if (failureHook_) failureHook_(describe(failure), what.text());
    return false;
  }
}

void Application::launched(const std::vector<std::filesystem::path>& documents) {
  if (object_) {
    dispatch("application Open", [this] { object_->Open(); });
    openDocuments(documents);
  }
  launched_ = true;
}

void Application::openDocuments(const std::vector<std::filesystem::path>& documents) {
  for (const std::filesystem::path& d : documents) {
    if (!object_) return;
    dispatch({"OpenDocument ", d.native()}, [this, &d] { object_->OpenDocument(d); });
  }
}

MenuBar* Application::currentMenuBar() const {
  if (Window* w = front(); w && w->menuBar()) return w->menuBar();
  return object_ ? object_->menuBar() : nullptr;
}

MenuItem* Application::menuItem(const std::string& name) const {
  MenuBar* bar = currentMenuBar();
  return bar ? bar->find(name) : nullptr;
}

void Application::enableMenuItems() {
  std::vector<MenuBar*> bars;
  if (object_ && object_->menuBar()) bars.push_back(object_->menuBar());
  if (Window* w = front(); w && w->menuBar() && std::find(bars.begin(), bars.end(), w->menuBar()) == bars.end())
    bars.push_back(w->menuBar());
  for (MenuBar* b : bars) b->disableAll();
  if (object_) object_->EnableMenuItems();
  if (Window* w = front()) w->EnableMenuItems();
  for (MenuBar* b : bars) b->enableQuitItems();
}

bool Application::chooseMenu(const std::string& name) {
  bool available = false;
  dispatch({"menu item ", name}, [&] { runMenuItem(name, available); });
  return available;
}

void Application::runMenuItem(const std::string& name, bool& available) {
  // A command that is still running (waiting on a window it showed) is not started a second time over it.
  if (name.empty() || runningCommands_.count(name)) return;
  // The command, and the enabling that decides whether it may run, see the edit in progress as data. The
  // Edit menu's text items act on that edit itself.
  if (const MenuItem* chosen = menuItem(name);
      chosen && !chosen->isSeparator() && chosen->textAction() == MenuItem::TextAction::None)
    finishEditInProgress();
  enableMenuItems();
  MenuItem* item = menuItem(name);
  if (!item || !item->enabled() || item->isSeparator() || item->textAction() != MenuItem::TextAction::None) return;
  available = true;
  const bool quitItem = item->kind() == MenuItem::Kind::Quit;
  struct Running {
    std::set<std::string>& set;
    std::string name;
    ~Running() { set.erase(name); }
  } running{runningCommands_, name};
  runningCommands_.insert(name);

  bool handled = false;
  if (Window* w = front())
    if (const auto* h = w->menuHandler(name)) handled = (*h)();
  if (!handled && object_)
    if (const auto* h = object_->menuHandler(name)) handled = (*h)();
  if (quitItem && !handled) quitProgram();
}

bool Application::chooseShortcut(const std::string& shortcut) {
  MenuBar* bar = currentMenuBar();
  MenuItem* item = bar ? bar->findShortcut(shortcut) : nullptr;
  if (!item || item->textAction() != MenuItem::TextAction::None) return false;
  chooseMenu(item->name());
  return true;
}

bool Application::quitForDesktop() {
  quitStarted_ = false;
  const MenuBar* bar = currentMenuBar();
  if (const MenuItem* quit = bar ? bar->quitItem() : nullptr)
    chooseMenu(quit->name());
  else
    quitProgram();
  return quitStarted_;
}

bool Application::terminate() {
  // First, so that nothing the writing below would show (a message, a question) waits for an answer. A quit
  // already under way has written what it writes before it shows anything more (the stock warnings), and
  // now goes on to its end without waiting on them.
  services().quit();
  if (quitStarted_) return false;
  quitStarted_ = true;
  dispatch("finishing the edits in progress", [this] { finishEditInProgress(); });
  if (object_) dispatch("application Terminate", [this] { object_->Terminate(); });
  return true;
}

void Application::quitProgram() {
  quitStarted_ = true;
  if (object_) dispatch("application Close", [this] { object_->Close(); });
  for (WindowSlotBase* s : slots_) dispatch("closing a window to quit", [s] { s->closeWindow(); });
  services().quit();
}

void Application::reset() {
  object_.reset();
  launched_ = false;
  quitStarted_ = false;
  runningCommands_.clear();
  for (WindowSlotBase* s : slots_) s->drop();
  modalDepth_ = 0;
  closed_.clear();
  shown_.clear();
  keys_.clear();
  modifiers_ = 0;
}

}  // namespace kv
