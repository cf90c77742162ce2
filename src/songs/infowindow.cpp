/*
 * Shows and edits the note of one date row at a time: Module1::sid picks the row, Module1::inf
 * holds the notes. Stepping, choosing a canned note and clearing all go through the field, whose
 * change handler writes the text to inf[sid], so sid has to be set before the field is filled. The
 * canned list reaches the prefs separately, through saveprefs.
 */
#include "songs/infowindow.h"

#include "app/module1.h"
#include "platform/strings.h"
#include "prefs/prefsfile.h"
#include "session/kvwindow.h"
#include "songs/infowindow_design.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::infowindow> slot;
}  // namespace

win::infowindow& infowindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

constexpr int kRows = Module1::kDateRows;

// A row holding "?" counts as having no note, just like an empty one.
bool isNote(const std::string& s) { return !s.empty() && s != "?"; }

}  // namespace

infowindow::infowindow() : Window("infowindow") {
  applyDesign(*this, infowindowDesign());
  build(*this, infowindowControls());
  // A canned note chosen again, the one already showing included, is meant: it fills the note as any
  // other choice does.
  infopm().setEveryChoiceActs(true);
  infofield().TextChange = [this] { infofield_TextChange(); };
  infofield().MouseDown = [this](int, int) { return infofield_MouseDown(); };
  infopm().Change = [this] { infopm_Change(); };
  addtolistbutt().Action = [this] { addtolistbutt_Action(); };
  removefromlistbutt().Action = [this] { removefromlistbutt_Action(); };
  savelistbutt().Action = [this] { savelistbutt_Action(); };
  LittleArrows1().Up = [this] { LittleArrows1_Up(); };
  LittleArrows1().Down = [this] { LittleArrows1_Down(); };
  closebutt().Action = [this] { closebutt_Action(); };
}

void infowindow::Activate() {
  auto& main = kv::kvwindow();
  // Each colour is optional: where the main window gives none, this window keeps the one it has.
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.flatfee().backColor()) infofield().setBackColor(*c);
  if (auto c = main.flatfee().textColor()) infofield().setTextColor(*c);
  if (auto c = main.dates().textColor())
    for (StaticText* t : {&StaticText1(), &StaticText2(), &infodate(), &slotid()}) t->setTextColor(*c);
  display();
}

bool infowindow::KeyDown(const std::string&) {
  // F7 held opens the note pad over this window; no other key is this window's.
  showToolWindowsForHeldKeys({kKeyF7});
  return false;
}

// Setting an equal text runs no change handling by itself, so the handler is called directly; a
// canned note that is already showing still marks the text as changed.
void infowindow::showNote(const std::string& note) {
  if (infofield().text() == note)
    infofield_TextChange();
  else
    infofield().setText(note);
}

void infowindow::display() {
  const int row = Module1::sid;
  showNote(Module1::inf[static_cast<std::size_t>(row)]);
  infodate().setCaption(kv::kvwindow().date1(row).text());
  // Rows count from 0 but are shown from 1: sid 19 reads 20.
  slotid().setCaption(Str(row + 1));
}

void infowindow::infofield_TextChange() {
  Module1::TextHasChanged = true;
  Module1::inf[static_cast<std::size_t>(Module1::sid)] = infofield().text();
}

bool infowindow::infofield_MouseDown() {
  // Emptying the field runs the change handler, which empties the row's stored note too.
  if (app().modifiers() & kShift) infofield().setText("");
  return false;
}

void infowindow::infopm_Change() {
  // A negative index means no row is chosen; going on would overwrite the date's note.
  if (infopm().listIndex() < 0) return;
  showNote(infopm().text());
}

void infowindow::addtolistbutt_Action() {
  infopm().addRow(infofield().text());
  savelistbutt().setEnabled(true);
  Module1::prefshavechanged = true;
}

void infowindow::removefromlistbutt_Action() {
  // With no canned note chosen there is nothing to remove, and so nothing to save either.
  const int chosen = infopm().listIndex();
  if (chosen < 0) return;
  infopm().removeRow(chosen);
  savelistbutt().setEnabled(true);
  // With this flag set, the Close button writes the prefs even if the list was not saved first.
  Module1::prefshavechanged = true;
}

void infowindow::savelistbutt_Action() {
  saveprefs();
  savelistbutt().setEnabled(false);
}

void infowindow::LittleArrows1_Up() {
  Module1::sid = Module1::sid >= kRows - 1 ? 0 : Module1::sid + 1;
  display();
}

void infowindow::LittleArrows1_Down() {
  Module1::sid = Module1::sid <= 0 ? kRows - 1 : Module1::sid - 1;
  display();
}

void infowindow::closebutt_Action() {
  auto& main = kv::kvwindow();
  // The arrows let several rows be edited in one visit, so all are marked afresh; a cleared note
  // loses its bold and underline.
  for (int i = 0; i < kRows; ++i) {
    const bool note = isNote(Module1::inf[static_cast<std::size_t>(i)]);
    main.num(i).setBold(note);
    main.num(i).setUnderline(note);
  }
  if (Module1::prefshavechanged) saveprefs();
  hide();
}

}  // namespace kv::win
