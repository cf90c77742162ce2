// Arbitrary bytes as a prefs file. The reader must neither crash nor hang, and whatever it makes of the
// lines must write and read back to the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fresh_program.h"
#include "platform/textfile.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "session/kvwindow.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/midiwindow.h"
#include "tools/noteswindow.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The program as at its start: the canned notes are added to the date notes window's list, which a reading
// into the windows of an earlier one would extend. Every window the file reaches is built once, as a fresh
// program builds it, and put back before the second reading and when an input is done.
void restart() {
  static const kv::fuzzing::FreshProgram program = [] {
    kv::fuzzing::FreshProgram started;
    for (kv::Window* w :
         std::initializer_list<kv::Window*>{&kv::prefswindow(), &kv::cuswindow(), &kv::kvwindow(), &kv::infowindow(),
                                            &kv::Midiwindow(), &kv::lbwindow(), &kv::noteswindow()})
      started.keep(*w);
    return started;
  }();
  program.restart();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  restart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kv::fuzzing::PutBackWhenDone done(restart);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kv::prefsfile::apply(kv::splitLines(kv::decodeText(bytes)));
  const auto first = kv::prefsfile::compose();
  restart();
  kv::prefsfile::apply(first);
  check(kv::prefsfile::compose() == first);
  return 0;
}
