#include "platform/application.h"

#include <algorithm>

namespace kv {

Application& Application::instance() {
  static Application a;
  return a;
}

Application::Application() : services_(std::make_unique<HeadlessServices>()) {}

void Application::windowShown(Window& w) {
  Window* previous = front();
  std::erase(shown_, &w);
  shown_.insert(shown_.begin(), &w);
  if (previous == &w) return;
  if (previous) previous->Deactivate();
  w.Activate();
}

void Application::windowGone(Window& w) {
  const bool wasFront = front() == &w;
  std::erase(shown_, &w);
  if (wasFront && front()) front()->Activate();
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

void Application::reset() {
  for (WindowSlotBase* s : slots_) s->drop();
  modalDepth_ = 0;
  closed_.clear();
  shown_.clear();
  keys_.clear();
  modifiers_ = 0;
}

}  // namespace kv
