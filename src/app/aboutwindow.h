#pragma once
// The about box: three labels naming the program. Escape or a click on it hides it again.
#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class aboutwindow final : public Window {
 public:
  static constexpr int kLabels = 3;

  bool KeyDown(const std::string& key) override;
  void Activate() override;
  bool MouseDown(int x, int y) override;

  StaticText& st(int i) { return get<StaticText>("st", i); }

 private:
  friend class WindowSlot<aboutwindow>;
  aboutwindow();
  void Layout();
  void CreateControls();
};

}  // namespace kv::win

namespace kv {

// The about box, built on the first reference and kept (hidden) between showings.
win::aboutwindow& aboutwindow();

}  // namespace kv
