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
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QStandardPaths>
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
// How long a launch waits for a copy's socket to take its connection before it tries again.
constexpr int kConnectMs = 1000;
// How long a launch rests between tries at reaching the copy.
constexpr int kRetryMs = 200;
// How often a copy that is not free to open a launch's documents (a modal window is up) looks again.
constexpr int kFreeCheckMs = 200;
// How long a launch waits, without a word on screen, for a copy that is busy or starting.
constexpr int kBusyNoticeMs = 3000;
// Tries at handing documents over to a copy that closes the connection without taking them (its quit went
// ahead, and it ends) while it still holds the lock.
constexpr int kAttempts = 10;
// How long a launch waits for a copy that holds the lock but takes no connection (one starting, one ending, or
// one holding as many connections as it takes at once) before it tells the person the copy is not answering.
constexpr int kUnreachableMs = 15000;
// What the running copy holds at once: launches send their message at once, so one that has said nothing
// for a while is not a launch of this program, and no number of them may use up the copy's descriptors.
// Connections the server has taken from the system but not yet handed over wait in its own queue, which holds
// descriptors too: together at most 64.
constexpr int kMaxConnections = 48;
constexpr int kMaxQueued = 16;
// How long the copy keeps a connection that has not said what it wants.
constexpr int kSilentMs = 5000;
// How often the copy looks that its socket and note are still there and its own.
constexpr int kWatchMs = 1000;
// The longest socket path: an address holds 107 bytes, and a socket listening only for this user is first
// made at a temporary path a few bytes longer and then renamed into place.
constexpr std::size_t kMaxSocketPath = 90;
// A note holds one socket path.
constexpr std::size_t kMaxNote = 4096;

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

fs::path pathOf(const QString& s) { return fs::path(QFile::encodeName(s).toStdString()); }

// The folder, made first when it is not there, only when it is one that only this user can enter: a folder of
// this user's, not a link to one, that nobody else may enter. Anything else may be someone else's doing, and
// nothing is made or opened in it.
// `failure`, when asked for, is the system's reason where a call failed for some other cause than something
// lying in the folder's place (a folder that cannot be written, a full disk), and 0 otherwise.
FileDescriptor openPrivateFolder(const fs::path& folder, int* failure = nullptr) {
  if (failure) *failure = 0;
  const auto failed = [failure] {
    if (failure && errno != ELOOP && errno != ENOTDIR && errno != EEXIST) *failure = errno;
    return FileDescriptor(-1);
  };
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failed();
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return failed();
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
    return FileDescriptor(-1);
  return fd;
}

// The place's lock, made in its private folder and never through a link: whoever holds it is the copy on
// these folders, so no two launches can both find no copy and start one.
FileDescriptor openLock(const InstancePlace& place, int& failure) {
  std::error_code ec;
  fs::create_directories(place.folder.parent_path(), ec);
  const FileDescriptor folder = openPrivateFolder(place.folder, &failure);
  if (folder.get() < 0) return FileDescriptor(-1);
  FileDescriptor lock(::openat(folder.get(), place.lock().filename().c_str(),
                               O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (lock.get() < 0 && errno != ELOOP) failure = errno;
  struct stat st {};
  if (lock.get() < 0 || ::fstat(lock.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
    return FileDescriptor(-1);
  return lock;
}

// What the note beside the lock says: where the copy listens, empty when it listens nowhere; nullopt when there
// is no note (the copy holding the lock is still starting).
std::optional<std::string> readNote(const InstancePlace& place) {
  const FileDescriptor folder = openPrivateFolder(place.folder);
  if (folder.get() < 0) return std::nullopt;
  const FileDescriptor note(
      ::openat(folder.get(), place.note().filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (note.get() < 0 || ::fstat(note.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string text(kMaxNote, '\0');
  const ssize_t n = ::read(note.get(), text.data(), text.size());
  if (n < 0) return std::nullopt;
  text.resize(static_cast<std::size_t>(n));
  return text;
}

void removeNote(const InstancePlace& place) {
  const FileDescriptor folder = openPrivateFolder(place.folder);
  if (folder.get() >= 0) ::unlinkat(folder.get(), place.note().filename().c_str(), 0);
}

QString displayed(const fs::path& p) { return QFile::decodeName(bytesOf(p)); }

// A message window of the launch's own: the program's windows do not exist yet, and a launch from the file
// manager has no terminal. The log has it too.
void showWarning(const QString& text) {
  QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void tellOnScreen(const QString& text) {
  qWarning("Kestrovane: %s", qPrintable(QString(text).replace(u'\n', u' ')));
  showWarning(text);
}

void tellNotAnswering(std::size_t documents) {
  tellOnScreen(QStringLiteral("Kestrovane is already running on these folders but is not answering.\n\n"
                              "End it, or wait until it answers, and %1 again.")
                   .arg(documents == 0 ? QStringLiteral("start Kestrovane")
                                       : QStringLiteral("open the %1")
                                             .arg(documents == 1 ? QStringLiteral("file") : QStringLiteral("files"))));
}

enum class Answer { Taken, Gone, Ended };

// A launch's wait for the copy, in an event loop of its own so that a terminate signal (which quits the
// program's loops) and the busy message's Cancel are heard. Once the wait has gone on for a few seconds, the
// busy message is up until the wait is over.
class Waiting {
 public:
  explicit Waiting(std::size_t documents) : documents_(documents) {
    rest_.setSingleShot(true);
    QObject::connect(&rest_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    notice_.setSingleShot(true);
    QObject::connect(&notice_, &QTimer::timeout, &loop_, [this] { showBusy(); });
    notice_.start(kBusyNoticeMs);
  }
  ~Waiting() { done(); }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

  // The wait is over: the busy message goes.
  void done() {
    notice_.stop();
    if (busy_) busy_->disconnect(&loop_);
    busy_.reset();
  }

  // False when the launch is to end.
  bool rest() {
    rest_.start(kRetryMs);
    return run();
  }

  Answer answer(QLocalSocket& socket) {
    const QMetaObject::Connection read = QObject::connect(&socket, &QLocalSocket::readyRead, &loop_, &QEventLoop::quit);
    const QMetaObject::Connection gone =
        QObject::connect(&socket, &QLocalSocket::disconnected, &loop_, &QEventLoop::quit);
    QByteArray answer;
    Answer result = Answer::Taken;
    while (answer.size() < kTaken.size()) {
      if (socket.bytesAvailable() > 0) {
        answer += socket.read(kTaken.size() - answer.size());
        continue;
      }
      if (socket.state() != QLocalSocket::ConnectedState) {
        result = Answer::Gone;
        break;
      }
      if (!run()) {
        result = Answer::Ended;
        break;
      }
    }
    QObject::disconnect(read);
    QObject::disconnect(gone);
    if (result == Answer::Taken && answer != kTaken) result = Answer::Gone;
    return result;
  }

 private:
  bool ended() const {
    const QtServices* services = QtServices::current();
    return cancelled_ || (services && services->quitting());
  }

  bool run() {
    if (ended()) return false;
    loop_.exec();
    return !ended();
  }

  void showBusy() {
    busy_ = std::make_unique<QMessageBox>(
        QMessageBox::Information, QGuiApplication::applicationDisplayName(),
        documents_ == 0   ? QStringLiteral("Kestrovane is busy. Its window comes to the front as soon as it is free.")
        : documents_ == 1 ? QStringLiteral("Kestrovane is busy. The file opens in it as soon as it is free.")
                          : QStringLiteral("Kestrovane is busy. The files open in it as soon as it is free."),
        QMessageBox::Cancel);
    busy_->setTextFormat(Qt::PlainText);
    qWarning("Kestrovane: %s", qPrintable(busy_->text()));
    if (documents_ > 0)
      busy_->setInformativeText(documents_ == 1 ? QStringLiteral("Cancel if you no longer want it opened.")
                                                : QStringLiteral("Cancel if you no longer want them opened."));
    QObject::connect(busy_.get(), &QDialog::finished, &loop_, [this] {
      cancelled_ = true;
      loop_.quit();
    });
    busy_->show();
    busy_->raise();
    busy_->activateWindow();
  }

  std::size_t documents_;
  QEventLoop loop_;
  QTimer rest_;
  QTimer notice_;
  std::unique_ptr<QMessageBox> busy_;
  bool cancelled_ = false;
};

}  // namespace

InstancePlace instancePlace(const fs::path& settingsFolder, const fs::path& dataFolder) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const fs::path data = realPath(dataFolder);
  hash.addData(bytesOf(realPath(settingsFolder)));
  hash.addData(QByteArrayView("\0", 1));
  hash.addData(bytesOf(data));
  return {data / "run", "kestrovane-" + hash.result().toHex().left(16).toStdString()};
}

InstancePlace instancePlace() {
  auto folder = [](QStandardPaths::StandardLocation where) { return pathOf(QStandardPaths::writableLocation(where)); };
  return instancePlace(folder(QStandardPaths::AppConfigLocation), folder(QStandardPaths::AppDataLocation));
}

Handover handToRunningCopy(const InstancePlace& place, const std::vector<fs::path>& documents) {
  QList<QByteArray> paths;
  for (const fs::path& d : documents) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(d, ec);
    paths.push_back(bytesOf(ec ? d : absolute));
  }
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << kMagic << paths;

  int failure = 0;
  FileDescriptor lock = openLock(place, failure);
  if (lock.get() < 0 && failure != 0) {
    // Without the lock nothing tells this launch from a second copy on the same stores.
    tellOnScreen(QStringLiteral("Kestrovane cannot make the lock that keeps it from running twice on your files "
                                "in %1: %2.\n\nMake sure that folder can be written, and start Kestrovane again.")
                     .arg(displayed(place.folder), QString::fromLocal8Bit(std::strerror(failure))));
    return {};
  }
  if (lock.get() < 0) {
    tellOnScreen(QStringLiteral("Kestrovane cannot make sure that it runs only once on your files: its lock in "
                                "%1 cannot be made safely (a link, or a folder or file that is not yours alone "
                                "lies there).\n\nRemove %1 and start Kestrovane again.")
                     .arg(displayed(place.folder)));
    return {};
  }
  Waiting waiting(documents.size());
  const auto notAnswering = [&] {
    waiting.done();
    tellNotAnswering(documents.size());
    return Handover{};
  };
  QElapsedTimer unreachable;
  int gone = 0;
  for (;;) {
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
      // No copy runs, and this launch is it; a note left by one that ended badly says nothing now.
      removeNote(place);
      return {Handing::ThisIsTheCopy, std::move(lock)};
    }
    const std::optional<std::string> note = readNote(place);
    // The copy runs without a channel.
    if (note && note->empty()) return notAnswering();
    QLocalSocket socket;
    if (note) socket.connectToServer(QFile::decodeName(QByteArray::fromStdString(*note)));
    if (!note || !socket.waitForConnected(kConnectMs)) {
      // No note yet: the copy is starting. A socket that takes nothing: it is starting again, or ending.
      if (!unreachable.isValid()) unreachable.start();
      if (unreachable.elapsed() > kUnreachableMs) return notAnswering();
      if (!waiting.rest()) return {};
      continue;
    }
    unreachable.invalidate();
    if (!peerIsThisUser(socket.socketDescriptor())) return notAnswering();
    socket.write(message);
    socket.flush();
    switch (waiting.answer(socket)) {
      case Answer::Taken:
        return {Handing::Taken};
      case Answer::Ended:
        // The copy drops the documents of a launch that has gone.
        socket.abort();
        return {};
      case Answer::Gone:
        break;
    }
    // The copy closed without taking them: its quit went ahead, and by the next try it has gone and this
    // launch takes the lock.
    if (++gone >= kAttempts) return notAnswering();
    if (!waiting.rest()) return {};
  }
}

// The log has had its warning from the server already.
void tellNoChannel() {
  showWarning(
      QStringLiteral("Kestrovane could not set up the link that lets files opened from the file manager reach "
                     "it: it found no private folder to use for it.\n\nWhile Kestrovane runs, open "
                     "files with File > Open in Kestrovane."));
}

namespace {

std::optional<InstanceServer::Identity> identityAt(const fs::path& path, mode_t type) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || (st.st_mode & S_IFMT) != type) return std::nullopt;
  return InstanceServer::Identity{st.st_dev, st.st_ino};
}

}  // namespace

InstanceServer::InstanceServer(std::function<Window*()> mainWindow)
    : mainWindow_(std::move(mainWindow)), server_(new QLocalServer(this)), watch_(new QTimer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(kMaxQueued);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
  // The server closes itself when taking a connection fails (no descriptor left, say), and a cleaner of
  // temporary folders may remove its socket: later launches would find nobody, so it listens again.
  watch_->setInterval(kWatchMs);
  connect(watch_, &QTimer::timeout, this, &InstanceServer::check);
}

InstanceServer::~InstanceServer() {
  // No launch may hand anything more to a copy that is ending; those whose documents did not open hear
  // nothing and open them in a copy of their own, once the lock has gone with this copy (a member, let go
  // after this).
  watch_->stop();
  for (QLocalSocket* peer : server_->findChildren<QLocalSocket*>()) peer->disconnect(this);
  server_->close();
  if (lock_) removeNote(place_);
  for (Handed& h : waiting_)
    if (h.launch) h.launch->abort();
}

bool InstanceServer::listen(const InstancePlace& place, FileDescriptor lock) {
  place_ = place;
  lock_.emplace(std::move(lock));
  // The user's runtime folder; without a private one (a session that set none, or one whose shared fallback
  // another user took first), the place's own folder, and last one of the user's in the temporary folder. A
  // path too long for a socket's address takes the short name, or the next folder. Asked once: Qt warns each
  // time it is asked about a runtime folder it does not like.
  socketFolders_.clear();
  if (const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); !runtime.isEmpty())
    socketFolders_.push_back(pathOf(runtime));
  socketFolders_.push_back(place_.folder);
  std::error_code ec;
  if (const fs::path temporary = fs::temp_directory_path(ec); !ec)
    socketFolders_.push_back(temporary / ("kestrovane-" + std::to_string(::getuid())));
  const bool listening = startListening();
  watch_->start();
  return listening;
}

QString InstanceServer::channel() const { return server_->isListening() ? server_->fullServerName() : QString(); }

namespace {

// Replaces the note with `text`: a file made afresh in the private folder, never through a link, and renamed
// over the note, so a launch reads all of it or none.
std::optional<InstanceServer::Identity> writeNote(const InstancePlace& place, const QByteArray& text) {
  const FileDescriptor folder = openPrivateFolder(place.folder);
  if (folder.get() < 0) return std::nullopt;
  const std::string name = place.note().filename().native();
  const std::string fresh = name + "-new";
  ::unlinkat(folder.get(), fresh.c_str(), 0);
  FileDescriptor file(
      ::openat(folder.get(), fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  struct stat st {};
  if (file.get() < 0 ||
      (!text.isEmpty() &&
       ::write(file.get(), text.constData(), static_cast<std::size_t>(text.size())) != text.size()) ||
      ::fstat(file.get(), &st) != 0 || !file.close() ||
      ::renameat(folder.get(), fresh.c_str(), folder.get(), name.c_str()) != 0) {
    ::unlinkat(folder.get(), fresh.c_str(), 0);
    return std::nullopt;
  }
  return InstanceServer::Identity{st.st_dev, st.st_ino};
}

}  // namespace

bool InstanceServer::startListening() {
  server_->close();
  const bool wasListening = socket_.has_value();
  socket_.reset();
  const std::string hex = place_.name.substr(place_.name.size() - 16);
  const std::string names[] = {place_.name + ".socket", "kv-" + hex.substr(0, 12)};
  QString failure = QStringLiteral("no folder of this user's alone with room for its path");
  for (const fs::path& folder : socketFolders_) {
    if (openPrivateFolder(folder).get() < 0) continue;
    for (const std::string& name : names) {
      const fs::path path = folder / name;
      if (path.native().size() > kMaxSocketPath) continue;
      const QString channel = displayed(path);
      // A socket there was left by a copy that ended badly: the lock says no other copy runs.
      QLocalServer::removeServer(channel);
      if (!server_->listen(channel)) {
        failure = server_->errorString();
        continue;
      }
      socket_ = identityAt(path, S_IFSOCK);
      note_ = writeNote(place_, bytesOf(path));
      warned_ = false;
      return true;
    }
  }
  if (wasListening || !note_ || identityAt(place_.note(), S_IFREG) != note_) note_ = writeNote(place_, QByteArray());
  if (!warned_)
    qWarning("Kestrovane: later launches cannot reach this copy: %s; it keeps trying quietly", qPrintable(failure));
  warned_ = true;
  return false;
}

void InstanceServer::check() {
  if (server_->isListening()) {
    const fs::path socket = pathOf(server_->fullServerName());
    if (socket_ && identityAt(socket, S_IFSOCK) == socket_) {
      if (identityAt(place_.note(), S_IFREG) != note_) note_ = writeNote(place_, bytesOf(socket));
      return;
    }
    qWarning("Kestrovane: the channel for later launches was removed or replaced (%s); listening again",
             socket.c_str());
  } else if (socket_) {
    qWarning("Kestrovane: the channel for later launches closed (%s); listening again",
             qPrintable(server_->errorString()));
  }
  startListening();
}

void InstanceServer::accept() {
  // Beyond the number held at once, connections wait in the system's queue until one here has ended.
  while (connections_ < kMaxConnections) {
    QLocalSocket* peer = server_->nextPendingConnection();
    if (!peer) break;
    ++connections_;
    connect(peer, &QObject::destroyed, this, [this, peer] {
      --connections_;
      spoken_.remove(peer);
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
    QTimer::singleShot(kSilentMs, peer, [this, peer] {
      if (spoken_.contains(peer)) return;
      read(peer);
      if (!spoken_.contains(peer)) peer->abort();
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
  spoken_.insert(peer);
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
    openLater(kFreeCheckMs);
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
