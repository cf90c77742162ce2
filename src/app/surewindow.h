#pragma once
// The shared yes/no question, asked through confirmed(): the question goes into StaticText1, the dialog is
// shown modally, and Module1::sure then reads "yes" only when Yep was pressed.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class surewindow final : public Window {
 public:
  void Activate() override;

  void PushButton1_Action();  // Nope
  void PushButton2_Action();  // Yep
  void Canvas1_Paint();

  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }
  PushButton& PushButton1() { return get<PushButton>("PushButton1"); }
  PushButton& PushButton2() { return get<PushButton>("PushButton2"); }
  Canvas& Canvas1() { return get<Canvas>("Canvas1"); }

 private:
  friend class WindowSlot<surewindow>;
  surewindow();
  void Layout();
  void CreateControls();
};

}  // namespace kv::win

namespace kv {

// The confirmation dialog, built on the first reference and kept (hidden) between questions.
win::surewindow& surewindow();

// Asks `question` with the confirmation dialog; true only when it is answered Yep.
bool confirmed(const std::string& question);
// The same with other captions for the two answers: `yes` in place of Yep, `no` (still the one Return and
// Escape press) in place of Nope. The dialog has its own captions again afterwards.
bool confirmed(const std::string& question, const std::string& yes, const std::string& no);

}  // namespace kv
