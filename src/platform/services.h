#pragma once
// Everything that waits on a person or on the machine goes through Services, so that tests can answer it:
// message boxes, beeps, modal loops, file dialogs, popup menus, timers, the clock, the screen and the
// folders. The Qt view supplies the on-screen implementation; HeadlessServices records and answers from
// scripts.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kv {

class Window;
class Control;
struct Font;
class Timer;
class Graphics;
class Picture;
class RecordingPage;

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct Size {
  int width = 0, height = 0;
};

// A file type as the open and save dialogs filter by it.
struct FileType {
  std::string name;                     // e.g. "Kestrovane sessions"
  std::vector<std::string> extensions;  // without the dot, e.g. {"kvn"}
};

class Services {
 public:
  virtual ~Services() = default;

  virtual void message(const std::string& text) = 0;
  virtual void beep() = 0;
  // Runs until the window is hidden or closed.
  virtual void runModal(Window& w) = 0;
  // A window is about to appear on screen for the first time (the view builds its widgets).
  virtual void windowShown(Window&) {}
  virtual std::optional<std::filesystem::path> chooseOpenFile(const std::vector<FileType>& types) = 0;
  virtual std::optional<std::filesystem::path> chooseSaveFile(const std::string& prompt,
                                                              const std::string& suggestedName,
                                                              const std::vector<FileType>& types) = 0;
  // The print dialog: a page to print on, with the pages and copies chosen there, or nothing when the person
  // cancels. The one who asked ends the job with endPrint once the document is drawn.
  virtual std::shared_ptr<Graphics> printerDialog() = 0;
  // A page from the default printer without asking, its job ended as the print dialog's is; nothing when
  // there is no printer.
  virtual std::shared_ptr<Graphics> defaultPrinter() = 0;
  // The page setup dialog. What the person sets there is not kept.
  virtual void pageSetup() = 0;
  // A picture file (GIF, JPEG, BMP, PNG, TIFF), or nothing when it cannot be read.
  virtual std::shared_ptr<Picture> openPicture(const std::filesystem::path& file) = 0;
  // Whether openPicture reads pictures of a MIME type ("image/png", "image/bmp").
  virtual bool readsPictureType(const std::string& mimeType) = 0;
  // Pops up a menu of items at a point of a control; returns the chosen index or -1.
  virtual int popupMenu(const std::vector<std::string>& items, Control& at, int x, int y) = 0;
  // A timer's mode or period changed: start or stop its ticking.
  virtual void timerChanged(Timer&) {}
  virtual void timerGone(Timer&) {}

  virtual DateTime now() = 0;
  // The system's short date and short time texts of a moment (taken once with now(), so that the date,
  // its text and the clock text all speak of the same moment). The short time is always the 24-hour
  // clock, hours and minutes, "HH:MM" ("14:05", "09:30"), whatever the locale.
  virtual std::string shortDate(const DateTime& moment) = 0;
  virtual std::string shortTime(const DateTime& moment) = 0;
  virtual Size screenSize() = 0;
  // The width in pixels of a one-line text in a control's font, as the screen shows it. Without a screen
  // it is the fixed measure of the recording page: every character half the text size wide.
  virtual double textWidth(const std::string& text, const Font& font);
  // The preferences folder and the application's data folder (created when missing).
  virtual std::filesystem::path prefsFolder() = 0;
  virtual std::filesystem::path appFolder() = 0;
  // Where the program's shipped data (the help) is looked for, first to last: the data folder, the
  // installed share folder, the executable's own folder.
  virtual std::vector<std::filesystem::path> dataFolders() { return {appFolder()}; }
  // Ends the program at once.
  virtual void quit() = 0;
};

// A failure message with the system's reason, when there is one, on a line of its own.
std::string withReason(std::string message, const std::string& reason);

// Ends the print job on the page and lets the page go, where the print ends: a job that did not reach its
// printer or its file whole is told then, with kPrintFailure and the system's reason. Nothing without a page.
void endPrint(std::shared_ptr<Graphics>& page);

// Messages and file dialogs are shown over the front window, which becomes active again when they go.
// Records what the program shows and answers from what a test has scripted. Unscripted modal windows
// are hidden at once (and recorded); unscripted dialogs answer "cancelled".
class HeadlessServices : public Services {
 public:
  std::vector<std::string> messages;
  int beeps = 0;
  std::vector<std::string> modalShown;  // class names, in order
  std::deque<std::function<void(Window&)>> modalResponders;
  std::deque<std::optional<std::filesystem::path>> openAnswers, saveAnswers;
  std::vector<std::vector<FileType>> openRequests;  // the types each open dialog offered, in order
  struct SaveRequest {
    std::string prompt, suggested;
    std::vector<FileType> types;
  };
  std::vector<SaveRequest> saveRequests;
  // Pages the print dialog and the default printer hand out, in order; none left answers "cancelled".
  std::deque<std::shared_ptr<Graphics>> printAnswers;
  std::vector<std::string> printRequests;  // "dialog" or "default", in order
  int pageSetups = 0;
  // Picture files the machine can read, by path, with their sizes.
  std::map<std::filesystem::path, std::pair<int, int>> pictureFiles;
  // The picture types the machine reads.
  std::set<std::string> pictureTypes = {"image/bmp", "image/gif", "image/jpeg", "image/png", "image/tiff"};
  std::deque<int> popupAnswers;
  std::vector<std::vector<std::string>> popupsShown;
  DateTime clock;
  std::string dateText = "16/12/2026", timeText = "14:05";
  Size screen{1280, 1024};
  std::filesystem::path prefsDir, appDir;
  // The installed share folder and the executable's folder; empty ones are looked in by no one.
  std::filesystem::path installedDataDir, executableDir;
  bool quitRequested = false;

  // Queues an action for the next modal window; it must hide or close that window.
  void onModal(std::function<void(Window&)> responder) { modalResponders.push_back(std::move(responder)); }

  void message(const std::string& text) override;
  void beep() override { ++beeps; }
  void runModal(Window& w) override;
  std::optional<std::filesystem::path> chooseOpenFile(const std::vector<FileType>& types) override;
  std::optional<std::filesystem::path> chooseSaveFile(const std::string& prompt, const std::string& suggestedName,
                                                      const std::vector<FileType>&) override;
  int popupMenu(const std::vector<std::string>& items, Control&, int, int) override;
  std::shared_ptr<Graphics> printerDialog() override;
  std::shared_ptr<Graphics> defaultPrinter() override;
  void pageSetup() override { ++pageSetups; }
  std::shared_ptr<Picture> openPicture(const std::filesystem::path& file) override;
  bool readsPictureType(const std::string& mimeType) override { return pictureTypes.count(mimeType) != 0; }
  // Queues a recording page as the next print answer and returns it for the test's assertions.
  std::shared_ptr<RecordingPage> answerPrint();
  DateTime now() override { return clock; }
  std::string shortDate(const DateTime&) override { return dateText; }
  std::string shortTime(const DateTime&) override { return timeText; }
  Size screenSize() override { return screen; }
  std::filesystem::path prefsFolder() override { return prefsDir; }
  std::filesystem::path appFolder() override { return appDir; }
  std::vector<std::filesystem::path> dataFolders() override { return {appDir, installedDataDir, executableDir}; }
  void quit() override { quitRequested = true; }
};

}  // namespace kv
