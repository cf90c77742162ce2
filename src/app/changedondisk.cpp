/*
 * Puts one modal question to the user and turns the way it was left into an enum. The constructor
 * wires each button to answer(), which records the button's name in ButtonPressed and hides the
 * window; askAboutChangedFile clears that string before showing the dialog and reads it
 * afterwards.
 */
#include "app/changedondisk.h"

#include "app/changedondisk_design.h"
#include "platform/strings.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::ChangedOnDisk> slot;
}  // namespace

win::ChangedOnDisk& ChangedOnDisk() { return slot.get(); }

ChangedFileAnswer askAboutChangedFile(const std::string& question) {
  auto& dialog = ChangedOnDisk();
  dialog.StaticText1().setCaption(question);
  // The window outlives each question, so the previous answer would still stand here if this
  // dialog were left without a button.
  dialog.ButtonPressed.clear();
  dialog.showModal();
  // Asked afresh: a dialog closed by its close box is another one now.
  const std::string answer = ChangedOnDisk().ButtonPressed;
  if (answer == "WriteOver") return ChangedFileAnswer::WriteOver;
  if (answer == "SaveAs") return ChangedFileAnswer::SaveAs;
  return ChangedFileAnswer::Cancel;
}

}  // namespace kv

namespace kv::win {

ChangedOnDisk::ChangedOnDisk() : Window("ChangedOnDisk") {
  applyDesign(*this, ChangedOnDiskDesign());
  build(*this, ChangedOnDiskControls());
  Canvas1().Paint = [this] { Canvas1_Paint(); };
  WriteOver().Action = [this] { answer("WriteOver"); };
  SaveAs().Action = [this] { answer("SaveAs"); };
  Cancel().Action = [this] { answer("Cancel"); };
}

void ChangedOnDisk::Activate() {
  auto& main = kv::kvwindow();
  // A colour the main window does not have leaves the present one in place.
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.dates().textColor()) StaticText1().setTextColor(*c);
}

void ChangedOnDisk::Canvas1_Paint() { Canvas1().drawIcon(StandardIcon::Caution, 0, 0); }

void ChangedOnDisk::answer(const char* what) {
  ButtonPressed = what;
  hide();
}

}  // namespace kv::win
