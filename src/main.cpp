#include "app/startup.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtinstance.h"
#include "session/kvwindow.h"

int main(int argc, char** argv) {
  kv::qt::QtRuntime runtime(argc, argv);
  // A copy already running on these folders opens the documents itself; this launch only hands them over.
  const QString channel = kv::qt::instanceChannelName();
  if (kv::qt::handToRunningCopy(channel, runtime.documents())) return 0;
  kv::qt::InstanceServer instances([]() -> kv::Window* { return &kv::kvwindow(); });
  if (!instances.listen(channel))
    qWarning("Kestrovane: another launch on these folders will start a copy of its own (%s)", qPrintable(channel));
  kv::startProgram();
  return runtime.exec();
}
