// Arbitrary bytes as a session file. The reader must neither crash nor hang, must take a file whole or
// leave the open session alone, and whatever it takes must save and read back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/module1.h"
#include "app/sessionfile.h"
#include "platform/application.h"
#include "platform/services.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"
#include "window_state.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

struct Program {
  kv::HeadlessServices* services = nullptr;
  std::optional<kv::fuzzing::WindowState> window;
};

// The program starts once for the whole run. Nothing one input leaves behind (a field's text, a stock
// count's measure) may decide what the next one does, so that every finding reproduces from its own file in
// a fresh program: before each input the tables are made afresh and the main window is put back as it was
// built.
Program& program() {
  static Program p = [] {
    Program started;
    kv::app().reset();
    auto s = std::make_unique<kv::HeadlessServices>();
    started.services = s.get();
    kv::app().setServices(std::move(s));
    kv::Module1::reset();
    kv::Module1::cr = "\r";
    kv::Module1::arrayfill();
    started.window.emplace(kv::kvwindow());
    return started;
  }();
  return p;
}

void startAfresh(Program& p) {
  p.services->messages.clear();
  p.services->beeps = 0;
  kv::Module1::reset();
  kv::Module1::cr = "\r";
  kv::Module1::arrayfill();
  kv::notepad::text.clear();
  p.window->restore();
  kv::Module1::TextHasChanged = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Program& p = program();
  startAfresh(p);
  kv::HeadlessServices* services = p.services;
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
