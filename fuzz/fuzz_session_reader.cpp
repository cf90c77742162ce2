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
#include "platform/application.h"
#include "platform/services.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// What a file can change on a control of the main window, as it stood when the window was built.
struct ControlState {
  kv::Control* control;
  std::string text;  // an edit field's text, a static text's caption
  bool visible, bold, underline, selected;
};

struct Program {
  kv::HeadlessServices* services = nullptr;
  std::string title;
  std::vector<ControlState> controls;
};

// Sets a control's value without its change handling: a value put back is no edit.
template <class Handler, class Set>
void quietly(Handler& handler, Set&& set) {
  Handler bound = std::move(handler);
  handler = nullptr;
  set();
  handler = std::move(bound);
}

// The program starts once for the whole run: building the main window is most of what an input would
// cost. Nothing one input leaves behind (a field's text, a stock count's measure) may decide what the next
// one does, so that every finding reproduces from its own file in a fresh program: before each input the
// tables are made afresh and every control a file reaches is put back as the window was built, without
// raising its change handling, since a fresh window's fields never saw any.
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
    auto& w = kv::kvwindow();
    started.title = w.title();
    for (kv::Control* c : w.controls()) {
      ControlState state{c, {}, c->visible(), c->font().bold, c->font().underline, false};
      if (auto* field = dynamic_cast<kv::EditField*>(c)) state.text = field->text();
      if (auto* label = dynamic_cast<kv::StaticText*>(c)) state.text = label->caption();
      if (auto* radio = dynamic_cast<kv::RadioButton*>(c)) state.selected = radio->value();
      started.controls.push_back(std::move(state));
    }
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
  for (const ControlState& state : p.controls) {
    kv::Control& c = *state.control;
    if (auto* field = dynamic_cast<kv::EditField*>(&c)) quietly(field->TextChange, [&] { field->setText(state.text); });
    if (auto* label = dynamic_cast<kv::StaticText*>(&c)) label->setCaption(state.text);
    if (auto* radio = dynamic_cast<kv::RadioButton*>(&c); radio && state.selected)
      quietly(radio->Action, [&] { radio->setValue(true); });
    c.setVisible(state.visible);
    c.setBold(state.bold);
    c.setUnderline(state.underline);
  }
  kv::kvwindow().setTitle(p.title);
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
