#include "app/aboutwindow.h"

#include <utility>

#include "app/module1.h"
#include "platform/design.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::aboutwindow> slot;
}  // namespace

win::aboutwindow& aboutwindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

WindowDesign design() {
  return dialogDesign("About Kestrovane", Frame::Sheet, {265, 200, 493, 303}, Color::hex(0xADADAD));
}

std::vector<ControlDesign> controlRows() {
  struct Row {
    int top, height;
    const char* text;
    const char* font;
    int size;
    bool bold, underline;
  };
  static constexpr Row kRows[aboutwindow::kLabels] = {
      {6, 40, "Kestrovane", "Times", 32, false, true},
      {47, 21, "Version 0.1, written in C++ with Qt 6.", "System", 12, false, false},
      {68, 22, "Software for Midi, Project and Recording studios.", "Times", 16, true, false},
  };
  DesignRows f;
  for (int i = 0; i < aboutwindow::kLabels; ++i) {
    const Row& r = kRows[i];
    ControlDesign& d = f.add(Kind::StaticText, "st", i, {6, r.top, 481, r.height});
    d.text = r.text;
    d.font = r.font;
    d.size = r.size;
    d.bold = r.bold;
    d.underline = r.underline;
    d.align = Align::Centre;
  }
  return std::move(f.rows);
}

}  // namespace

aboutwindow::aboutwindow() : Window("aboutwindow") {
  Layout();
  CreateControls();
}

void aboutwindow::Layout() { applyDesign(*this, design()); }

void aboutwindow::CreateControls() { build(*this, controlRows()); }

bool aboutwindow::KeyDown(const std::string&) {
  if (app().keyIsDown(kKeyEscape)) hide();
  return false;
}

void aboutwindow::Activate() {
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  for (int i = 0; i < kLabels; ++i) st(i).setTextColor(Module1::label);
}

bool aboutwindow::MouseDown(int, int) {
  hide();
  return false;
}

}  // namespace kv::win
