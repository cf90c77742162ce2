#pragma once
// The headings editor: one row of twelve fields in which a grid's column headings are edited. The grid
// whose button opens it names itself as the opener; Done hides the editor and the opener takes the texts.
#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class editheadings final : public Window {
 public:
  // The grid whose headings the fields show at every activation.
  ListBox* opener = nullptr;

  void Activate() override;
  void Open() override;
  void field_TextChange(int index);
  void Donebutt_Action();

  EditField& field(int i) { return get<EditField>("field", i); }
  StaticText& lb() { return get<StaticText>("lb"); }
  PushButton& Donebutt() { return get<PushButton>("Donebutt"); }

 private:
  friend class WindowSlot<editheadings>;
  editheadings();
};

}  // namespace kv::win

namespace kv {

win::editheadings& editheadings();

}  // namespace kv
