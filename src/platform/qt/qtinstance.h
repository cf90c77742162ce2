#pragma once
// One copy of the program for each settings and data folder. Each copy keeps the diary, the player base and
// the settings it read at start and writes them whole, so two copies on one home would undo each other's work.
// The first copy listens on a local socket; a later launch (a session opened from the file manager, say) hands
// its documents to it and ends.
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

class QLocalServer;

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
// waits until it opens them. A copy that is busy (a long print, a question being answered) is waited for as
// long as it holds the connection: its message is with it, and it opens the documents once it is free. False
// when no copy listens there, or when the copy ends (a quit) before it opens them; this launch then starts a
// copy of its own, which opens them.
bool handToRunningCopy(const QString& channel, const std::vector<std::filesystem::path>& documents);

// The running copy's end of the channel. A launch's documents are opened as documents from the desktop are
// (each with the save-changes question first), after the window `mainWindow` gives is brought to the front.
// They wait for the program's start-up to be over and for any modal window or message to end, and are opened
// from an event of their own, never from the socket's signals, so a launch that goes away meanwhile does no
// harm. The launch is told its documents are taken only when they are about to open: while a quit is being
// asked it is not, so that when the quit goes ahead the launch opens them in a copy of its own.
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
  struct Handed {
    QPointer<QLocalSocket> launch;
    std::vector<std::filesystem::path> documents;
  };

  void accept();
  void read(QLocalSocket* peer);
  void openLater(int delayMs);
  void openWhenFree();

  std::function<Window*()> mainWindow_;
  QLocalServer* server_;
  std::deque<Handed> waiting_;
  bool timerRunning_ = false;
};

}  // namespace kv::qt
