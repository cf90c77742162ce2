/*
 * Answers the program's requests from a test's scripts, and supplies the helpers that end a print
 * job and word its failure. A dialog call first records what was asked, then takes the front
 * answer from its queue; an empty queue counts as a cancel. Messages, file dialogs and the print
 * dialog also tell the application that its front window is back.
 */
#include "platform/services.h"

#include <stdexcept>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/graphics.h"
#include "platform/window.h"

namespace kv {

double Services::textWidth(const std::string& text, const Font& font) { return fixedTextWidth(text, font.size); }

void HeadlessServices::runModal(Window& w) {
  modalShown.push_back(w.className());
  if (modalResponders.empty()) {
    w.hide();
    return;
  }
  // The responder is taken off the queue before it runs, because it may open another modal window,
  // and that nested call must find the next responder at the front.
  auto responder = std::move(modalResponders.front());
  modalResponders.pop_front();
  responder(w);
  if (w.visible()) throw std::logic_error("modal window " + w.className() + " is still shown after its responder");
}

void HeadlessServices::message(const std::string& text) {
  messages.push_back(text);
  Application::instance().frontReturned();
}

std::optional<std::filesystem::path> HeadlessServices::chooseOpenFile(const std::vector<FileType>& types) {
  openRequests.push_back(types);
  Application::instance().frontReturned();
  if (openAnswers.empty()) return std::nullopt;
  // An answer is itself optional, so a queued nullopt cancels this one dialog and leaves the later
  // answers in place.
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

std::string withReason(std::string message, const std::string& reason) {
  // The line break of the program's texts.
  if (!reason.empty()) message += "\r" + reason;
  return message;
}

void endPrint(std::shared_ptr<Graphics>& page) {
  if (!page) return;
  std::string why;
  const bool whole = page->endJob(why);
  // The caller's own pointer is cleared before the message goes up, so a second endPrint on it
  // does nothing.
  page.reset();
  if (!whole) services().message(withReason(kPrintFailure, why));
}

namespace {

std::shared_ptr<Graphics> nextPage(std::deque<std::shared_ptr<Graphics>>& answers) {
  if (answers.empty()) return nullptr;
  auto page = answers.front();
  answers.pop_front();
  return page;
}

}  // namespace

std::shared_ptr<Graphics> HeadlessServices::printerDialog() {
  printRequests.push_back("dialog");
  // As on screen, the window in front becomes active again when the dialog goes.
  std::shared_ptr<Graphics> page = nextPage(printAnswers);
  Application::instance().frontReturned();
  return page;
}

// Shares its queue with the print dialog, so pages go out in the order of the calls, whichever
// kind they are. No dialog covers the front window here, so its return is not reported.
std::shared_ptr<Graphics> HeadlessServices::defaultPrinter() {
  printRequests.push_back("default");
  return nextPage(printAnswers);
}

std::shared_ptr<RecordingPage> HeadlessServices::answerPrint() {
  // The queue and the test hold the same page, so the test sees what is drawn on it.
  auto page = std::make_shared<RecordingPage>();
  printAnswers.push_back(page);
  return page;
}

std::shared_ptr<Picture> HeadlessServices::openPicture(const std::filesystem::path& file) {
  const auto found = pictureFiles.find(file);
  if (found == pictureFiles.end()) return nullptr;
  return std::make_shared<SizedPicture>(found->second.first, found->second.second);
}

}  // namespace kv
