#include "platform/qt/qtending.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/application.h"

namespace kv::qt {

namespace {

// The signal handler's only act: a byte down this pair, which the event loop hears.
int signalPair[2] = {-1, -1};

void onEndingSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPair[1], &byte, 1);
  errno = saved;
}

bool loopRunning = false;

// Only the platform calls exit() while the loop runs, when its display is gone; it would then tear the windows
// down over a connection that is no more, and crash doing so. What is to be kept is written first, and the
// process ends as the platform asked, with its failure status.
void terminateIfRunning() {
  if (!loopRunning) return;
  Application::instance().terminate();
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

EndingSignals::EndingSignals() {
  if (signalPair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPair) != 0) {
    qWarning("Kestrovane: a terminate signal will end the program without writing its settings");
    return;
  }
  notifier_ = new QSocketNotifier(signalPair[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [] {
    char bytes[16];
    while (::read(signalPair[0], bytes, sizeof bytes) > 0) {
    }
    Application::instance().terminate();
  });
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A signal ignored when the program started stays ignored: whoever started it so (nohup, a launcher that
  // lets it outlive its terminal) wants it to run on when the terminal closes.
  for (auto [signal, old] : {std::pair{SIGTERM, &oldTerm_}, std::pair{SIGHUP, &oldHup_}}) {
    ::sigaction(signal, nullptr, old);
    if (old->sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
}

EndingSignals::~EndingSignals() {
  if (!notifier_) return;
  ::sigaction(SIGTERM, &oldTerm_, nullptr);
  ::sigaction(SIGHUP, &oldHup_, nullptr);
}

void setEventLoopRunning(bool running) {
  static const bool registered = std::atexit(terminateIfRunning) == 0;
  if (!registered) qWarning("Kestrovane: losing the display will end the program without writing its settings");
  loopRunning = running;
}

}  // namespace kv::qt
