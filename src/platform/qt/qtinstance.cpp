#include "platform/qt/qtinstance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/application.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/qtview.h"
#include "platform/window.h"

namespace kv::qt {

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

// The runtime folder is the user's own, but a copy without one falls back to a shared folder: whichever end
// it is, the other must be this same user, or neither hears what the other says.
bool peerIsThisUser(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::getuid();
}

QByteArray bytesOf(const std::filesystem::path& p) {
  const std::string& native = p.native();
  return QByteArray(native.data(), static_cast<qsizetype>(native.size()));
}

}  // namespace

QString instanceChannelName(const std::filesystem::path& settingsFolder, const std::filesystem::path& dataFolder) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(bytesOf(settingsFolder));
  hash.addData(QByteArrayView("\0", 1));
  hash.addData(bytesOf(dataFolder));
  const QString file = QStringLiteral("kestrovane-%1.socket").arg(QString::fromLatin1(hash.result().toHex().left(16)));
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? file : runtime + QLatin1Char('/') + file;
}

QString instanceChannelName() {
  auto folder = [](QStandardPaths::StandardLocation where) {
    return std::filesystem::path(QStandardPaths::writableLocation(where).toStdString());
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

bool handToRunningCopy(const QString& channel, const std::vector<std::filesystem::path>& documents) {
  QList<QByteArray> paths;
  for (const std::filesystem::path& d : documents) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(d, ec);
    paths.push_back(bytesOf(ec ? d : absolute));
  }
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << kMagic << paths;
  // A copy that ends before it opens the documents (its quit went ahead) closes without a word; by the next
  // try it has stopped listening, or a newer copy has started, which takes them.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(channel);
    if (!socket.waitForConnected(kConnectMs)) return false;
    if (!peerIsThisUser(socket.socketDescriptor())) {
      qWarning("Kestrovane: the program listening on %s belongs to another user; starting a copy of its own",
               qPrintable(channel));
      return false;
    }
    socket.write(message);
    if (awaitTaken(socket) == Answer::Taken) return true;
    QThread::msleep(kRetryMs);
  }
  qWarning("Kestrovane: the copy already running did not take the files; starting a copy of its own");
  return false;
}

InstanceServer::InstanceServer(std::function<Window*()> mainWindow)
    : mainWindow_(std::move(mainWindow)), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

InstanceServer::~InstanceServer() {
  // No launch may hand anything more to a copy that is ending; those whose documents did not open hear
  // nothing and open them in a copy of their own.
  server_->close();
  for (Handed& h : waiting_)
    if (h.launch) h.launch->abort();
}

bool InstanceServer::listen(const QString& channel) {
  // A copy that answers keeps its channel. The check comes first because listening only for this user puts
  // the new socket in place by renaming it over whatever is there.
  QLocalSocket probe;
  probe.connectToServer(channel);
  if (probe.waitForConnected(kConnectMs)) return false;
  // A socket nobody answers on was left by a copy that ended badly.
  QLocalServer::removeServer(channel);
  return server_->listen(channel);
}

void InstanceServer::accept() {
  while (QLocalSocket* peer = server_->nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!peerIsThisUser(peer->socketDescriptor())) {
      peer->abort();
      continue;
    }
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { read(peer); });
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
