/*
 * Shows, edits and prints the session's note, which lives in notepad::text while the field is its
 * view. Activate copies the text into the field and a change in the field copies it back, so the
 * text can be replaced while the window is hidden. Module1::TextHasChanged marks the person's
 * edits, Module1::prefshavechanged a new window size.
 */
#include "tools/noteswindow.h"

#include "app/menubar.h"
#include "app/module1.h"
#include "platform/graphics.h"
#include "platform/menu.h"
#include "platform/services.h"
#include "platform/strings.h"
#include "printing/textpages.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"
#include "tools/noteswindow_design.h"

namespace kv {

namespace {
WindowSlot<win::noteswindow> slot;
}  // namespace

win::noteswindow& noteswindow() { return slot.get(); }
bool noteswindowExists() { return slot.exists(); }

}  // namespace kv

namespace kv::win {

noteswindow::noteswindow() : Window("noteswindow") {
  Layout();
  CreateControls();
  // Until a session is read, the note is the field's design text, and saving a session stores it.
  notepad::text = notefield().text();
}

void noteswindow::Layout() { applyDesign(*this, noteswindowDesign()); }

void noteswindow::CreateControls() {
  build(*this, noteswindowControls());
  notefield().MouseDown = [this](int, int) { return notefield_MouseDown(); };
  notefield().KeyDown = [this](const std::string&) { return notefield_KeyDown(); };
  notefield().TextChange = [this] { notefield_TextChange(); };
  closebutt().Action = [this] { closebutt_Action(); };
  printbutt().Action = [this] { printbutt_Action(); };
}

void noteswindow::showNoteText() { notefield().setText(notepad::text); }

void noteswindow::Resized() { Module1::prefshavechanged = true; }

void noteswindow::EnableMenuItems() { enableSaveAndQuit(app().currentMenuBar()); }

void noteswindow::Activate() {
  setTop(60);
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  showNoteText();
  notefield().setFocus();
  // A selection of length 0 at the end puts the cursor after the last character, so the text must
  // be in the field before its length is taken.
  notefield().setSelection(Len(notefield().text()), 0);
}

bool noteswindow::notefield_MouseDown() {
  if ((app().modifiers() & kShift) && !notefield().text().empty()) {
    notefield().setText("");
    // Set by hand, as emptying by code does not count as the person's change.
    Module1::TextHasChanged = true;
  }
  return false;
}

bool noteswindow::notefield_KeyDown() {
  Module1::TextHasChanged = true;
  return false;
}

void noteswindow::notefield_TextChange() {
  notepad::text = notefield().text();
  // Typing, pasting, cutting and dropping all come here; a session read into the field does not count.
  if (notefield().changedByPerson()) Module1::TextHasChanged = true;
}

void noteswindow::closebutt_Action() { hide(); }

void noteswindow::printbutt_Action() {
  // Taken before the dialog opens, so the print is the note as it stood when the button was
  // pressed.
  const StyledText note = styledTextOf(notefield());
  std::shared_ptr<Graphics> page = services().printerDialog();
  if (page) printnote(page.get(), note);
  endPrint(page);
}

void noteswindow::setStoredBounds(int top, int left, int height, int width) {
  // Reorders the values: 60, 200, 243, 395 becomes left 200, top 60, width 395, height 243.
  setBoundsOnScreen({left, top, width, height});
}

}  // namespace kv::win
