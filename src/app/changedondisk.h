#pragma once
// The question asked before a file this run read or wrote is written over after something else changed it
// on disk (another copy of the program, a colleague, a sync tool): write over that version, save under
// another name, or cancel.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class ChangedOnDisk final : public Window {
 public:
  // Empty until an answer is given: "WriteOver", "SaveAs" or "Cancel".
  std::string ButtonPressed;

  void Activate() override;

  void Canvas1_Paint();

  Canvas& Canvas1() { return get<Canvas>("Canvas1"); }
  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }
  PushButton& WriteOver() { return get<PushButton>("WriteOver"); }
  PushButton& SaveAs() { return get<PushButton>("SaveAs"); }
  PushButton& Cancel() { return get<PushButton>("Cancel"); }

 private:
  friend class WindowSlot<ChangedOnDisk>;
  ChangedOnDisk();
  void answer(const char* what);
};

}  // namespace kv::win

namespace kv {

// The question, built on the first reference and kept (hidden) between questions.
win::ChangedOnDisk& ChangedOnDisk();

enum class ChangedFileAnswer { WriteOver, SaveAs, Cancel };

// Asks `question` with the dialog. A question left by any way but a button (its close box, code hiding it)
// is Cancel.
ChangedFileAnswer askAboutChangedFile(const std::string& question);

}  // namespace kv
