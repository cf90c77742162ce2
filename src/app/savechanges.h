#pragma once
// The question File > Quit asks about unsaved changes. It only records the answer in ButtonPressed
// ("Save", "DontSave" or "oops") and hides itself; the quit handler acts on it.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class SaveChanges final : public Window {
 public:
  // Empty until an answer is given; never cleared by the dialog.
  std::string ButtonPressed;

  bool KeyDown(const std::string& key) override;
  void Activate() override;
  // Both "Don't Save" and "Oops!" are cancel buttons; Escape and the close box must take the one that
  // keeps the session, never the one that throws the changes away.
  PushButton* cancelButton() const override;

  void Canvas1_Paint();
  void DontSave_Action();
  void Save_Action();
  void PushButton1_Action();  // Oops!

  Canvas& Canvas1() { return get<Canvas>("Canvas1"); }
  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }
  PushButton& DontSave() { return get<PushButton>("DontSave"); }
  PushButton& Save() { return get<PushButton>("Save"); }
  PushButton& PushButton1() { return get<PushButton>("PushButton1"); }

 private:
  friend class WindowSlot<SaveChanges>;
  SaveChanges();
  void Layout();
  void CreateControls();
  void answer(const char* what);
};

}  // namespace kv::win

namespace kv {

// The save-changes question, built on the first reference and again after the quit handler closed it.
win::SaveChanges& SaveChanges();

}  // namespace kv
