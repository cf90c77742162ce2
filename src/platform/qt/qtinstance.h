#pragma once
// One copy of the program for each settings and data folder. Each copy keeps the diary, the player base and
// the settings it read at start and writes them whole, so two copies on one home would undo each other's work.
// The first copy listens on a local socket; a later launch (a session opened from the file manager, say) hands
// its documents to it and ends.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace kv {
class Window;
}

namespace kv::qt {

// The channel of the copies that keep their settings and data in these folders: a socket in the user's own
// runtime folder, named after the two folders, so that copies with other folders (tests, benchmarks) never
// meet.
QString instanceChannelName(const std::filesystem::path& settingsFolder, const std::filesystem::path& dataFolder);
// The channel for the folders Qt gives this user.
QString instanceChannelName();

// Hands the documents, made absolute against this process's folder, to the copy listening on `channel` and
// waits until it has taken them. False when no copy listens there or none answers in time (one that is hung),
// and then this launch starts a copy of its own.
bool handToRunningCopy(const QString& channel, const std::vector<std::filesystem::path>& documents);

// The running copy's end of the channel. A launch's documents are opened as documents from the desktop are
// (each with the save-changes question first), after the window `mainWindow` gives is brought to the front;
// while a modal window or message runs, they wait for it to end.
class InstanceServer : public QObject {
 public:
  explicit InstanceServer(std::function<Window*()> mainWindow);
  ~InstanceServer() override;
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Starts listening; a socket left by a copy that ended without closing it is taken over. False when the
  // channel cannot be had, and the program then runs without it.
  bool listen(const QString& channel);

 private:
  void accept();
  void read(QLocalSocket* peer);
  void openWhenFree();

  std::function<Window*()> mainWindow_;
  QLocalServer* server_;
  std::vector<std::vector<std::filesystem::path>> waiting_;
  bool timerRunning_ = false;
};

}  // namespace kv::qt
