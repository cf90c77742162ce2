#pragma once
// The system ending the program without asking it: a terminate signal (SIGTERM, or SIGHUP from a desktop that
// ends its session without a session manager) or the loss of the display. Nobody is there to answer a
// question, so the program writes what it can write without one (Application::terminate) and ends.
#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace kv::qt {

// While it exists, SIGTERM and SIGHUP end the program through Application::terminate, run by the event loop
// (a signal handler may do next to nothing itself), unless the program started with the signal ignored; the
// handlers before it are put back when it goes.
class EndingSignals : public QObject {
 public:
  EndingSignals();
  ~EndingSignals() override;
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

 private:
  QSocketNotifier* notifier_ = nullptr;
  struct sigaction oldTerm_ {};
  struct sigaction oldHup_ {};
};

// The event loop is running (true) or has returned (false). A process that exits while it runs has lost its
// display (the platform ends it with exit()): Application::terminate runs first.
void setEventLoopRunning(bool running);

}  // namespace kv::qt
