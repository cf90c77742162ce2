// Arbitrary bytes as a prefs file. The reader must neither crash nor hang, and whatever it makes of the
// lines must write and read back to the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/module1.h"
#include "platform/application.h"
#include "platform/services.h"
#include "platform/textfile.h"
#include "prefs/prefsfile.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The program as at its start, with no windows yet: the canned notes are added to the date notes window's
// list, which a reading into the windows of an earlier one would extend.
void restart() {
  kv::app().reset();
  kv::Module1::reset();
  kv::app().setServices(std::make_unique<kv::HeadlessServices>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  restart();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kv::prefsfile::apply(kv::splitLines(kv::decodeText(bytes)));
  const auto first = kv::prefsfile::compose();
  restart();
  kv::prefsfile::apply(first);
  check(kv::prefsfile::compose() == first);
  return 0;
}
