#pragma once
// The label editor: a caller puts a label's caption into Field, shows the dialog modally and gives the
// label whatever Field holds when the dialog returns. Done, Return and Escape all just hide it.
#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class edit final : public Window {
 public:
  bool KeyDown(const std::string& key) override;
  void Activate() override;

  bool Field_MouseDown(int x, int y);
  void Applybutt_Action();

  StaticText& editlabel() { return get<StaticText>("editlabel"); }
  EditField& Field() { return get<EditField>("Field"); }
  PushButton& Applybutt() { return get<PushButton>("Applybutt"); }

 private:
  friend class WindowSlot<edit>;
  edit();
  void Layout();
  void CreateControls();
};

}  // namespace kv::win

namespace kv {

// The label editor, built on the first reference and kept (hidden) between uses.
win::edit& edit();

}  // namespace kv
