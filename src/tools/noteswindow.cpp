#include "tools/noteswindow.h"

#include "app/menubar.h"
#include "app/module1.h"
#include "platform/design.h"
#include "platform/graphics.h"
#include "platform/menu.h"
#include "platform/services.h"
#include "platform/strings.h"
#include "printing/textpages.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"

namespace kv {

namespace {
WindowSlot<win::noteswindow> slot;
}  // namespace

win::noteswindow& noteswindow() { return slot.get(); }
bool noteswindowExists() { return slot.exists(); }

}  // namespace kv

namespace kv::win {

namespace {

constexpr const char* kDesignText = "I'm resizeable!";

WindowDesign design() {
  WindowDesign d;
  d.title = "Session Note Pad";
  d.frame = Frame::MovableModal;
  // Where it stands until a prefs file says otherwise.
  d.left = 200;
  d.top = 25;
  d.width = 395;
  d.height = 243;
  d.minWidth = 250;
  d.minHeight = 200;
  d.backColor = kWhite;
  return d;
}

ControlDesign button(const char* name, Rect r, const char* caption, Locks locks) {
  ControlDesign d = designRow(Kind::PushButton, name, r, caption);
  d.font = "times";
  d.size = 14;
  d.locks = locks;
  return d;
}

std::vector<ControlDesign> controlRows() {
  ControlDesign note = designRow(Kind::EditField, "notefield", {6, 6, 384, 198}, kDesignText);
  note.multiline = true;
  note.font = "times";
  note.size = 14;
  note.backColor = Color::rgb(136, 181, 121);
  note.locks = {true, true, true, true};
  // Close is pressed by Escape only: Return types a line break into the note.
  ControlDesign close = button("closebutt", {6, 211, 111, 25}, "Close", {true, false, false, true});
  close.isCancel = true;
  return {note, close, button("printbutt", {262, 211, 107, 25}, "Print", {false, false, true, true})};
}

}  // namespace

noteswindow::noteswindow() : Window("noteswindow") {
  Layout();
  CreateControls();
  // Until a session is read, the note is the field's design text, and saving a session stores it.
  notepad::text = kDesignText;
}

void noteswindow::Layout() { applyDesign(*this, design()); }

void noteswindow::CreateControls() {
  build(*this, controlRows());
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
  notefield().setSelection(Len(notefield().text()), 0);
}

bool noteswindow::notefield_MouseDown() {
  if ((app().modifiers() & kShift) && !notefield().text().empty()) {
    notefield().setText("");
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
  const StyledText note = styledTextOf(notefield());
  if (const std::shared_ptr<Graphics> page = services().printerDialog()) printnote(page.get(), note);
}

void noteswindow::setStoredBounds(int top, int left, int height, int width) {
  setBoundsOnScreen({left, top, width, height});
}

}  // namespace kv::win
