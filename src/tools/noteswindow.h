#pragma once
// The session note pad: one free text that belongs to the open session (the session file carries it
// last) in a resizable window whose bounds the prefs file keeps. Shown modally; Close hides it; never
// closed, so its text stays for the whole run.
#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class noteswindow final : public Window {
 public:
  void Resized() override;
  void EnableMenuItems() override;
  void Activate() override;

  bool notefield_MouseDown();
  bool notefield_KeyDown();
  void notefield_TextChange();
  void closebutt_Action();
  void printbutt_Action();

  // Bounds as the prefs file gives them, kept whole on the screen: a note pad stored for a larger screen
  // must not open where no one can reach it.
  void setStoredBounds(int top, int left, int height, int width);

  EditField& notefield() { return get<EditField>("notefield"); }
  PushButton& closebutt() { return get<PushButton>("closebutt"); }
  PushButton& printbutt() { return get<PushButton>("printbutt"); }

 private:
  friend class WindowSlot<noteswindow>;
  noteswindow();
  void Layout();
  void CreateControls();
  // Puts the session's note text into the field (a session read while the window was hidden).
  void showNoteText();
};

}  // namespace kv::win

namespace kv {

// The note pad, built on first use.
win::noteswindow& noteswindow();
bool noteswindowExists();

}  // namespace kv
