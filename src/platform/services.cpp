#include "platform/services.h"

#include <stdexcept>

#include "platform/application.h"
#include "platform/window.h"

namespace kv {

void HeadlessServices::runModal(Window& w) {
  modalShown.push_back(w.className());
  if (modalResponders.empty()) {
    w.hide();
    return;
  }
  auto responder = std::move(modalResponders.front());
  modalResponders.pop_front();
  responder(w);
  if (w.visible()) throw std::logic_error("modal window " + w.className() + " is still shown after its responder");
}

void HeadlessServices::message(const std::string& text) {
  messages.push_back(text);
  Application::instance().frontReturned();
}

std::optional<std::filesystem::path> HeadlessServices::chooseOpenFile(const std::vector<FileType>&) {
  Application::instance().frontReturned();
  if (openAnswers.empty()) return std::nullopt;
  auto answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

std::optional<std::filesystem::path> HeadlessServices::chooseSaveFile(const std::string& prompt,
                                                                      const std::string& suggestedName,
                                                                      const std::vector<FileType>& types) {
  saveRequests.push_back({prompt, suggestedName, types});
  Application::instance().frontReturned();
  if (saveAnswers.empty()) return std::nullopt;
  auto answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

int HeadlessServices::popupMenu(const std::vector<std::string>& items, Control&, int, int) {
  popupsShown.push_back(items);
  if (popupAnswers.empty()) return -1;
  const int answer = popupAnswers.front();
  popupAnswers.pop_front();
  return answer;
}

}  // namespace kv
