#include "app/startup.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtinstance.h"
#include "session/kvwindow.h"

int main(int argc, char** argv) {
  kv::qt::QtRuntime runtime(argc, argv);
  // A copy already running on these folders opens the documents itself; this launch only hands them over.
  // Otherwise this launch is that copy, and holds the folders' lock from here until it ends.
  const kv::qt::InstancePlace place = kv::qt::instancePlace();
  kv::qt::Handover handover = kv::qt::handToRunningCopy(place, runtime.documents());
  if (handover.handing != kv::qt::Handing::ThisIsTheCopy) return handover.handing == kv::qt::Handing::Taken ? 0 : 1;
  kv::qt::InstanceServer instances([]() -> kv::Window* { return &kv::kvwindow(); });
  if (!instances.listen(place, std::move(handover.lock))) kv::qt::tellNoChannel();
  kv::startProgram();
  return runtime.exec();
}
