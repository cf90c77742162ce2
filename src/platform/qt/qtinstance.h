#pragma once
// One copy of the program for each settings and data folder. Each copy keeps the diary, the player base and
// the settings it read at start and writes them whole, so two copies on one home would undo each other's work.
// The first copy holds a lock that lies with the folders and listens on a local socket; a later launch (a
// session opened from the file manager, say) hands its documents to it and ends.
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/textfile.h"

class QLocalServer;
class QTimer;

namespace kv {
class Window;
}

namespace kv::qt {

// Where the copy that runs on a settings and a data folder is found, from any session: whatever runtime folder
// a launch has (another login, su, ssh, cron, none at all), it meets the same lock. The lock and the note of
// where the copy's socket lies are in a folder only this user can enter, inside the data folder; both are
// named after the two folders' real paths (however they are spelled), so that copies with other folders
// (tests, benchmarks) never meet and copies with the same ones always do.
struct InstancePlace {
  // "<the data folder's real path>/run".
  std::filesystem::path folder;
  // "kestrovane-<digest of both real paths>": the lock is "<name>.lock", the note "<name>.channel".
  std::string name;
  std::filesystem::path lock() const { return folder / (name + ".lock"); }
  std::filesystem::path note() const { return folder / (name + ".channel"); }
};
InstancePlace instancePlace(const std::filesystem::path& settingsFolder, const std::filesystem::path& dataFolder);
// The place for the folders Qt gives this user.
InstancePlace instancePlace();

enum class Handing {
  // A running copy took the documents and opens them.
  Taken,
  // No copy runs: this launch holds the lock and is the copy (InstanceServer::listen).
  ThisIsTheCopy,
  // This launch ends without its documents opening anywhere: a copy holds the lock but cannot be reached (the
  // person was told to end it or wait), the lock cannot be had safely (the person was told why), or the
  // person cancelled the wait for a busy copy, or a terminate signal came while it waited.
  Ended,
};

struct Handover {
  Handing handing = Handing::Ended;
  // With ThisIsTheCopy, the lock, to be held until the copy ends.
  FileDescriptor lock{-1};
};

// Hands the documents, made absolute against this process's folder, to the copy running on `place` and
// waits until it opens them, or takes the lock and makes this launch the copy. A copy that is busy (a long
// print, a question being answered) is waited for as long as it holds the connection: its message is with
// it, and it opens the documents once it is free; after a few seconds a message window says so, whose Cancel
// ends the launch. When the copy ends (a quit) before it opens them, this launch takes the lock and becomes
// the copy. Runs on the program's main thread, with its own event loop, before the program's windows exist.
Handover handToRunningCopy(const InstancePlace& place, const std::vector<std::filesystem::path>& documents);

// The running copy's end of the channel. A launch's documents are opened as documents from the desktop are
// (each with the save-changes question first), after the window `mainWindow` gives is brought to the front.
// They wait for the program's start-up to be over and for any modal window or message to end, and are opened
// from an event of their own, never from the socket's signals, so a launch that goes away meanwhile does no
// harm. The launch is told its documents are taken only when they are about to open: while a quit is being
// asked it is not, so that when the quit goes ahead the launch opens them in a copy of its own.
class InstanceServer : public QObject {
 public:
  // Which file a name stood for when this copy made it (device and inode), to tell when it is gone or another.
  using Identity = std::pair<std::uint64_t, std::uint64_t>;

  explicit InstanceServer(std::function<Window*()> mainWindow);
  ~InstanceServer() override;
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Makes this the copy on `place`, holding `lock` (from handToRunningCopy) until it ends, and listens in the
  // first private folder where the socket's path fits: the runtime folder, the place's own folder, or one of
  // this user's in the temporary folder. The note beside the lock says where, for launches from any session.
  // False, with one warning, when no channel can be made: the copy then runs without one (the lock still keeps
  // it the only copy, and its note says that it takes nothing), and goes on trying quietly. The server
  // listens again when it stops listening (an error taking a connection) or when its socket file is removed
  // or replaced.
  bool listen(const InstancePlace& place, FileDescriptor lock);
  // The socket this copy listens on; empty when it has none.
  QString channel() const;

 private:
  struct Handed {
    QPointer<QLocalSocket> launch;
    std::vector<std::filesystem::path> documents;
  };
  bool startListening();
  void check();
  void accept();
  void read(QLocalSocket* peer);
  void openLater(int delayMs);
  void openWhenFree();

  std::function<Window*()> mainWindow_;
  QLocalServer* server_;
  QTimer* watch_;
  InstancePlace place_;
  // Where the socket may lie, the first that will do.
  std::vector<std::filesystem::path> socketFolders_;
  // The place's lock, held from the launch's first try until this copy ends.
  std::optional<FileDescriptor> lock_;
  std::optional<Identity> socket_;
  std::optional<Identity> note_;
  bool warned_ = false;
  int connections_ = 0;
  // Connections whose launch's message has come, which the idle limit no longer lets go.
  QSet<const QLocalSocket*> spoken_;
  std::deque<Handed> waiting_;
  bool timerRunning_ = false;
};

// Tells the person, once, that launches cannot reach this copy: no folder of their own was there for its
// channel. A message window, for a copy started from the file manager has no terminal.
void tellNoChannel();

}  // namespace kv::qt
