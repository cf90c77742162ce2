#include "app/startup.h"
#include "platform/qt/qtapp.h"

int main(int argc, char** argv) {
  kv::qt::QtRuntime runtime(argc, argv);
  kv::startProgram();
  return runtime.exec();
}
