// Arbitrary bytes as a session file. The reader must neither crash nor hang, must take a file whole or
// leave the open session alone, and whatever it takes must save and read back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/module1.h"
#include "app/sessionfile.h"
#include "fresh_program.h"
#include "platform/application.h"
#include "platform/services.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The program as at its start with its main window built, and no session read yet.
kv::fuzzing::FreshProgram& program() {
  static kv::fuzzing::FreshProgram program = [] {
    kv::fuzzing::FreshProgram started;
    kv::Module1::cr = "\r";
    kv::Module1::arrayfill();
    started.keep(kv::kvwindow());
    return started;
  }();
  return program;
}

// Puts the program back as it started. Every input is read into the program as it starts: nothing an input
// leaves behind may decide what the next one does.
void putBack() {
  program().restart();
  kv::Module1::cr = "\r";
  kv::Module1::arrayfill();
  kv::notepad::text.clear();
  kv::Module1::TextHasChanged = false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  putBack();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::HeadlessServices* services = &program().services();
  const kv::fuzzing::PutBackWhenDone done(putBack);
  const std::filesystem::path inUse = "in use.kvn", file = "fuzz.kvn";
  kv::Module1::project = inUse;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kv::sessionfile::loadBytes(bytes, file);

  if (kv::Module1::project == inUse) {
    check(services->beeps == 1 && services->messages.size() == 1);
    return 0;
  }
  // A file that ends early is read as far as it goes, and says so once; a whole one says nothing.
  const std::string cutShort = file.filename().string() + std::string(kv::sessionfile::kCutShort);
  check(kv::Module1::project == file && !kv::Module1::TextHasChanged);
  check(services->messages.empty() || services->messages == std::vector<std::string>{cutShort});
  const std::size_t said = services->messages.size();
  const std::string first = kv::sessionfile::compose();
  kv::sessionfile::loadBytes(first, file);
  // What the program wrote itself is whole.
  check(services->messages.size() == said && kv::sessionfile::compose() == first);
  return 0;
}
