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
#include "prefs/heldsettings.h"
#include "prefs/prefsfile.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool started = false;
  if (!started) {
    kv::app().setServices(std::make_unique<kv::HeadlessServices>());
    started = true;
  }
  // The windows are kept from one input to the next: building them is most of the cost.
  kv::Module1::reset();
  kv::Module1::cr = "\r";
  kv::Module1::arrayfill();
  kv::prefs::held = {};

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kv::prefsfile::apply(kv::splitLines(kv::decodeText(bytes)));
  const auto first = kv::prefsfile::compose();
  // The canned notes are added to what is held, as at start-up, where nothing is held yet.
  kv::prefs::held = {};
  kv::prefsfile::apply(first);
  check(kv::prefsfile::compose() == first);
  return 0;
}
