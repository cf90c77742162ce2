#include "platform/qt/qtinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/application.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/qtview.h"
#include "platform/textfile.h"
#include "platform/window.h"

namespace kv::qt {

namespace fs = std::filesystem;

namespace {

constexpr quint32 kMagic = 0x4b564f31;  // "KVO1"
const QByteArray kTaken = QByteArrayLiteral("OK\n");
// A launch's documents are a few paths; anything near this is not a launch of this program.
constexpr qint64 kMaxMessage = qint64{1} << 20;
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;
constexpr int kRetryMs = 200;
// Tries at handing documents over to copies that end before they open them.
constexpr int kAttempts = 10;
// How long a launch waits for a copy that holds the channel's lock but takes no connection (one starting,
// one ending, or one holding as many connections as it takes at once) before it gives up on it.
constexpr int kUnreachableMs = 15000;
// What the running copy holds at once: launches send their message at once, so one that has said nothing
// for a while is not a launch of this program, and no number of them may use up the copy's descriptors.
// Connections the server has taken from the system but not yet handed over wait in its own queue, which holds
// descriptors too: together at most 64.
constexpr int kMaxConnections = 48;
constexpr int kMaxQueued = 16;
constexpr int kIdleMs = 5000;
constexpr int kWatchMs = 1000;
// The longest socket path: an address holds 107 bytes, and a socket listening only for this user is first
// made at a temporary path a few bytes longer and then renamed into place.
constexpr std::size_t kMaxSocketPath = 90;

// The channel's folder is the user's own, but whichever end it is, the other must be this same user, or
// neither hears what the other says.
bool peerIsThisUser(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::getuid();
}

QByteArray bytesOf(const fs::path& p) {
  const std::string& native = p.native();
  return QByteArray(native.data(), static_cast<qsizetype>(native.size()));
}

// The folder as the file system knows it: links followed, "." and ".." resolved and no separator at the end,
// however it was spelled.
fs::path realPath(const fs::path& folder) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(folder, ec);
  if (ec) real = folder.lexically_normal();
  std::string s = real.native();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Whether the folder is there, or can be made, as one that only this user can enter.
bool privateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
  return true;
}

// The lock that the copy running on a channel holds for as long as it runs: whoever takes it is that copy,
// so no two launches can both find no copy and start one.
int openLock(const QString& channel) {
  const QByteArray path = QFile::encodeName(channel) + ".lock";
  return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

bool takeLock(int fd) { return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace

QString instanceChannelName(const fs::path& settingsFolder, const fs::path& dataFolder) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(bytesOf(realPath(settingsFolder)));
  hash.addData(QByteArrayView("\0", 1));
  hash.addData(bytesOf(realPath(dataFolder)));
  const QString hex = QString::fromLatin1(hash.result().toHex());
  const std::string names[] = {QStringLiteral("kestrovane-%1.socket").arg(hex.left(16)).toStdString(),
                               QStringLiteral("kv-%1").arg(hex.left(12)).toStdString()};
  // The user's runtime folder; without one (a session that set none, or one whose shared fallback another
  // user took first), a folder of the user's own beside the data, and last one of theirs in the temporary
  // folder. A path too long for a socket's address takes the short name, or the next folder.
  std::vector<fs::path> folders;
  if (const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); !runtime.isEmpty())
    folders.emplace_back(QFile::encodeName(runtime).toStdString());
  folders.push_back(dataFolder / "run");
  std::error_code ec;
  folders.push_back(fs::temp_directory_path(ec) / ("kestrovane-" + std::to_string(::getuid())));
  fs::path chosen;
  for (const fs::path& folder : folders) {
    if (!privateFolder(folder)) continue;
    for (const std::string& name : names) {
      chosen = folder / name;
      if (chosen.native().size() <= kMaxSocketPath)
        return QFile::decodeName(QByteArray::fromStdString(chosen.native()));
    }
  }
  // No folder will do: the channel cannot be had, which listen() reports.
  return QFile::decodeName(QByteArray::fromStdString(chosen.empty() ? folders.back() / names[1] : chosen));
}

QString instanceChannelName() {
  auto folder = [](QStandardPaths::StandardLocation where) {
    return fs::path(QFile::encodeName(QStandardPaths::writableLocation(where)).toStdString());
  };
  return instanceChannelName(folder(QStandardPaths::AppConfigLocation), folder(QStandardPaths::AppDataLocation));
}

namespace {

enum class Answer { Taken, Gone };

// Waits for the copy's word that it opens the documents. A copy that says nothing for a while is busy, not
// gone: the message is with it and waiting on it is the only way not to open the same files twice.
Answer awaitTaken(QLocalSocket& socket) {
  QByteArray answer;
  bool toldBusy = false;
  while (answer.size() < kTaken.size()) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kAnswerMs)) {
      if (socket.state() != QLocalSocket::ConnectedState) return Answer::Gone;
      if (!toldBusy) qWarning("Kestrovane: the program is busy; the files open in it as soon as it is free");
      toldBusy = true;
      continue;
    }
    answer += socket.read(kTaken.size() - answer.size());
  }
  return answer == kTaken ? Answer::Taken : Answer::Gone;
}

}  // namespace

Handing handToRunningCopy(const QString& channel, const std::vector<fs::path>& documents) {
  QList<QByteArray> paths;
  for (const fs::path& d : documents) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(d, ec);
    paths.push_back(bytesOf(ec ? d : absolute));
  }
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << kMagic << paths;

  const FileDescriptor lockFile(openLock(channel));
  const int lock = lockFile.get();
  QElapsedTimer unanswered;
  int gone = 0;
  for (;;) {
    // Nobody holds the lock: no copy runs, and this launch may become it.
    if (takeLock(lock)) return Handing::NoCopy;
    QLocalSocket socket;
    socket.connectToServer(channel);
    if (!socket.waitForConnected(kConnectMs)) {
      // Without a lock file the channel is all there is to go by.
      if (lock < 0) return Handing::NoCopy;
      if (!unanswered.isValid()) unanswered.start();
      if (unanswered.elapsed() > kUnreachableMs) {
        qWarning("Kestrovane: a copy runs on these folders but takes no files; starting a copy of its own");
        return Handing::Unreachable;
      }
      QThread::msleep(kRetryMs / 2);
      continue;
    }
    unanswered.invalidate();
    if (!peerIsThisUser(socket.socketDescriptor())) {
      qWarning("Kestrovane: the program listening on %s belongs to another user; starting a copy of its own",
               qPrintable(channel));
      return Handing::Unreachable;
    }
    socket.write(message);
    if (awaitTaken(socket) == Answer::Taken) return Handing::Taken;
    // The copy closed without taking them: its quit went ahead, and by the next try it has gone or a newer
    // copy has started, which takes them.
    if (++gone >= kAttempts) {
      qWarning("Kestrovane: the copy already running did not take the files; starting a copy of its own");
      return Handing::Unreachable;
    }
    QThread::msleep(kRetryMs);
  }
}

InstanceServer::InstanceServer(std::function<Window*()> mainWindow)
    : mainWindow_(std::move(mainWindow)), server_(new QLocalServer(this)), watch_(new QTimer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(kMaxQueued);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
  // The server closes itself when taking a connection fails (no descriptor left, say): later launches would
  // find nobody and start copies of their own, so it listens again.
  watch_->setInterval(kWatchMs);
  connect(watch_, &QTimer::timeout, this, [this] {
    if (server_->isListening()) return;
    qWarning("Kestrovane: the channel for later launches closed (%s); listening again",
             qPrintable(server_->errorString()));
    startListening();
  });
}

InstanceServer::~InstanceServer() {
  // No launch may hand anything more to a copy that is ending; those whose documents did not open hear
  // nothing and open them in a copy of their own, once the channel's lock has gone with this copy (a member,
  // let go after this).
  watch_->stop();
  for (QLocalSocket* peer : server_->findChildren<QLocalSocket*>()) peer->disconnect(this);
  server_->close();
  for (Handed& h : waiting_)
    if (h.launch) h.launch->abort();
}

bool InstanceServer::listen(const QString& channel) {
  channel_ = channel;
  if (!lock_) lock_.emplace(openLock(channel));
  if (lock_->get() >= 0) {
    // Whoever holds the lock is the copy on these folders; this one runs beside it only if it takes it.
    if (!takeLock(lock_->get())) return false;
  } else {
    // No lock can be had: a copy that answers keeps its channel.
    QLocalSocket probe;
    probe.connectToServer(channel);
    if (probe.waitForConnected(kConnectMs)) return false;
  }
  startListening();
  watch_->start();
  return true;
}

void InstanceServer::startListening() {
  // A socket there was left by a copy that ended badly: the lock says no copy runs.
  QLocalServer::removeServer(channel_);
  if (!server_->listen(channel_))
    qWarning("Kestrovane: later launches cannot reach this copy yet (%s: %s)", qPrintable(channel_),
             qPrintable(server_->errorString()));
}

void InstanceServer::accept() {
  // Beyond the number held at once, connections wait in the system's queue until one here has ended.
  while (connections_ < kMaxConnections) {
    QLocalSocket* peer = server_->nextPendingConnection();
    if (!peer) break;
    ++connections_;
    connect(peer, &QObject::destroyed, this, [this] {
      --connections_;
      QTimer::singleShot(0, this, &InstanceServer::accept);
    });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!peerIsThisUser(peer->socketDescriptor())) {
      peer->abort();
      continue;
    }
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { read(peer); });
    // One that has not said what it wants by then is let go; what it said so far is read first, in case the
    // copy was too busy to hear it.
    QTimer::singleShot(kIdleMs, peer, [this, peer] {
      if (peer->property("kvTaken").toBool()) return;
      read(peer);
      if (!peer->property("kvTaken").toBool()) peer->abort();
    });
    read(peer);
  }
}

// Runs in the socket's signals: it only takes the message. Opening runs modal questions, and a launch that
// ends meanwhile deletes its socket under them.
void InstanceServer::read(QLocalSocket* peer) {
  if (peer->bytesAvailable() > kMaxMessage) {
    peer->abort();
    return;
  }
  QDataStream in(peer);
  in.startTransaction();
  quint32 magic = 0;
  QList<QByteArray> paths;
  in >> magic >> paths;
  if (!in.commitTransaction()) return;  // the rest is still on its way
  if (magic != kMagic) {
    peer->abort();
    return;
  }
  // One message per launch.
  disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
  peer->setProperty("kvTaken", true);
  std::vector<std::filesystem::path> documents;
  for (const QByteArray& p : paths) documents.emplace_back(p.toStdString());
  waiting_.push_back({peer, std::move(documents)});
  openLater(0);
}

void InstanceServer::openLater(int delayMs) {
  if (timerRunning_) return;
  timerRunning_ = true;
  QTimer::singleShot(delayMs, this, [this] {
    timerRunning_ = false;
    openWhenFree();
  });
}

void InstanceServer::openWhenFree() {
  if (waiting_.empty()) return;
  Application& a = Application::instance();
  // The start-up is still filling the program's tables, a question, a dialog or the splash is being answered,
  // or the program is ending: the documents wait their turn rather than open a session that would be undone
  // or under a window that waits for an answer.
  const QtServices* services = QtServices::current();
  if (services && services->quitting()) return;
  if (!a.hasLaunched() || a.modalDepth() > 0 || QApplication::activeModalWidget() ||
      QApplication::activePopupWidget()) {
    openLater(kRetryMs);
    return;
  }
  Handed handed = std::move(waiting_.front());
  waiting_.pop_front();
  if (!handed.launch || handed.launch->state() != QLocalSocket::ConnectedState) {
    // Whoever started that launch stopped it before the program was free: what it asked for is not done
    // behind their back.
    qWarning("Kestrovane: a launch ended before its files could open; they were not opened");
    openLater(0);
    return;
  }
  handed.launch->write(kTaken);
  handed.launch->flush();
  if (Window* w = mainWindow_ ? mainWindow_() : nullptr) {
    a.dispatch({*w, " brought to front"}, [w] { w->show(); });
    if (QWidget* top = windowWidget(*w)) {
      if (top->isMinimized()) top->showNormal();
      top->raise();
      top->activateWindow();
    }
  }
  a.openDocuments(handed.documents);
  openLater(0);
}

}  // namespace kv::qt
