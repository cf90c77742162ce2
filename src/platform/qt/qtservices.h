#pragma once
// The services on screen: Qt's message boxes, file dialogs, menus, timers, event loops, clock and folders.
#include <QString>
#include <map>
#include <vector>

#include "platform/services.h"

class QEventLoop;
class QTimer;

namespace kv::qt {

// A name chosen in a save dialog without an extension gets the first extension of its file type.
std::filesystem::path withDefaultExtension(std::filesystem::path chosen, const FileType* type);

// The short date as the date fields hold it: the locale's order of day, month and year, all numeric with a
// two-digit year ("16/12/26"), so it fits the fields' eight characters whatever the locale spells out.
std::string compactDate(int year, int month, int day, const QString& localeShortFormat);

class QtServices final : public Services {
 public:
  QtServices();
  ~QtServices() override;
  QtServices(const QtServices&) = delete;
  QtServices& operator=(const QtServices&) = delete;

  // The services the application runs on, when they are these.
  static QtServices* current();

  void message(const std::string& text) override;
  void beep() override;
  // A nested event loop that ends when the window hides or closes; modal showings nest, and each
  // returns once its own window has gone and every showing above it has returned.
  void runModal(Window& w) override;
  void windowShown(Window& w) override;
  std::optional<std::filesystem::path> chooseOpenFile(const std::vector<FileType>& types) override;
  std::optional<std::filesystem::path> chooseSaveFile(const std::string& prompt, const std::string& suggestedName,
                                                      const std::vector<FileType>& types) override;
  int popupMenu(const std::vector<std::string>& items, Control& at, int x, int y) override;
  std::shared_ptr<Graphics> printerDialog() override;
  std::shared_ptr<Graphics> defaultPrinter() override;
  void pageSetup() override;
  std::shared_ptr<Picture> openPicture(const std::filesystem::path& file) override;
  bool readsPictureType(const std::string& mimeType) override;
  void timerChanged(Timer& t) override;
  void timerGone(Timer& t) override;
  DateTime now() override;
  std::string shortDate(const DateTime& moment) override;
  std::string shortTime(const DateTime& moment) override;
  Size screenSize() override;
  double textWidth(const std::string& text, const Font& font) override;
  std::filesystem::path prefsFolder() override;
  std::filesystem::path appFolder() override;
  std::vector<std::filesystem::path> dataFolders() override;
  // Ends every event loop, the outermost included; from then on nothing waits on a person.
  void quit() override;
  bool quitting() const { return quitting_; }

  // The window view reports that a window left the screen.
  void windowHidden(Window& w);

 private:
  struct ModalLoop {
    Window* window;
    QEventLoop* loop;
  };
  std::vector<ModalLoop> modalLoops_;
  std::map<Timer*, QTimer*> timers_;
  bool quitting_ = false;
};

}  // namespace kv::qt
