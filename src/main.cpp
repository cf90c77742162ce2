#include "app/startup.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtinstance.h"
#include "session/kvwindow.h"

int main(int argc, char** argv) {
  kv::qt::QtRuntime runtime(argc, argv);
  // A copy already running on these folders opens the documents itself; this launch only hands them over.
  const QString channel = kv::qt::instanceChannelName();
  kv::qt::InstanceServer instances([]() -> kv::Window* { return &kv::kvwindow(); });
  // Launches at the same moment all find no copy; the one that takes the channel is it, and the others hand
  // their documents to it.
  for (int round = 0;; ++round) {
    const kv::qt::Handing handing = kv::qt::handToRunningCopy(channel, runtime.documents());
    if (handing == kv::qt::Handing::Taken) return 0;
    if (handing == kv::qt::Handing::Unreachable || instances.listen(channel)) break;
    if (round == 20) {
      qWarning("Kestrovane: no copy on these folders could be reached or become the one (%s)", qPrintable(channel));
      break;
    }
  }
  kv::startProgram();
  return runtime.exec();
}
