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
#include <optional>
#include <vector>

#include "platform/textfile.h"

class QLocalServer;
class QTimer;

namespace kv {
class Window;
}

namespace kv::qt {

// The channel of the copies that keep their settings and data in these folders: a socket named after the
// folders' real paths (however they are spelled), so that copies with other folders (tests, benchmarks) never
// meet and copies with the same ones always do. It lies in the user's runtime folder, or without a private
// one in a folder of the user's own (beside the data, else in the temporary folder), and is short enough for
// a socket's address.
QString instanceChannelName(const std::filesystem::path& settingsFolder, const std::filesystem::path& dataFolder);
// The channel for the folders Qt gives this user.
QString instanceChannelName();

enum class Handing {
  // A running copy took the documents and opens them.
  Taken,
  // No copy runs on the channel: this launch may be it (InstanceServer::listen).
  NoCopy,
  // A copy holds the channel but takes nothing (another user's, or one that takes no connection for a long
  // while): this launch runs without the channel.
  Unreachable,
};

// Hands the documents, made absolute against this process's folder, to the copy running on `channel` and
// waits until it opens them. A copy that is busy (a long print, a question being answered) is waited for as
// long as it holds the connection: its message is with it, and it opens the documents once it is free. When
// the copy ends (a quit) before it opens them, the next copy takes them, or this launch becomes it.
Handing handToRunningCopy(const QString& channel, const std::vector<std::filesystem::path>& documents);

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

  // Makes this the copy that runs on the channel, if no other copy is: takes the channel's lock, which it
  // holds until it ends, and listens, taking over a socket that a copy which ended badly left. False when
  // another copy holds the channel. A server that stops listening (an error taking a connection) listens
  // again.
  bool listen(const QString& channel);

 private:
  struct Handed {
    QPointer<QLocalSocket> launch;
    std::vector<std::filesystem::path> documents;
  };

  void startListening();
  void accept();
  void read(QLocalSocket* peer);
  void openLater(int delayMs);
  void openWhenFree();

  std::function<Window*()> mainWindow_;
  QLocalServer* server_;
  QTimer* watch_;
  QString channel_;
  // The channel's lock, held from the listen that takes it until this copy ends.
  std::optional<FileDescriptor> lock_;
  int connections_ = 0;
  std::deque<Handed> waiting_;
  bool timerRunning_ = false;
};

}  // namespace kv::qt
