#include "app/startup.h"

#include "app/module1.h"
#include "platform/application.h"

namespace kv {

void startProgram(const std::vector<std::filesystem::path>& /*documents*/) {
  Module1::arrayfill();
}

}  // namespace kv
