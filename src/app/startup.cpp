#include "app/startup.h"

#include "app/module1.h"
#include "platform/application.h"
#include "session/kvwindow.h"

namespace kv {

void startProgram(const std::vector<std::filesystem::path>& /*documents*/) {
  Module1::arrayfill();
  kvwindow().show();
}

}  // namespace kv
