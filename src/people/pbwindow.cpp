#include "people/pbwindow.h"

#include "app/menubar.h"
#include "app/module1.h"
#include "app/surewindow.h"
#include "people/pbwindow_design.h"
#include "people/playerbase.h"
#include "people/popups.h"
#include "platform/design.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "printing/windowprints.h"
#include "session/kvwindow.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::Pbwindow> slot;
}  // namespace

win::Pbwindow& Pbwindow() { return slot.get(); }
bool PbwindowExists() { return slot.exists(); }

}  // namespace kv

namespace kv::win {

namespace {

using Module1::current;
using Module1::peoplebase;
using Module1::records;

constexpr int kFields = playerbase::kColumns;
constexpr const char* kNewGuy = "New guy";
constexpr const char* kEnter = "Enter";

// The pick lists show names and instruments only.
bool shownInLists(int column) { return column == 0 || column == 2; }

void wrapCurrent() {
  if (current < 0)
    current = records;
  else if (current > records)
    current = 0;
}

}  // namespace

Pbwindow::Pbwindow() : Window("Pbwindow") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, PbwindowDesign());
  CreateControls();
}

void Pbwindow::CreateControls() {
  build(*this, PbwindowControls());
  for (int i = 0; i < kFields; ++i) {
    EditField& f = pbField(i);
    f.TextChange = [this, i] { pbField_TextChange(i); };
    f.KeyDown = [this, i](const std::string&) { return pbField_KeyDown(i); };
    f.LostFocus = [this, i] { pbField_LostFocus(i); };
    f.FileDropped = [this, i](const std::filesystem::path& file) { pbField_FileDropped(i, file); };
  }
  newguy().Action = [this] { newguy_Action(); };
  deleteButton().Action = [this] { delete_Action(); };
  save().Action = [this] { save_Action(); };
  Done().Action = [this] { Done_Action(); };
  for (int i : {2, 3}) printbutt(i).Action = [this, i] { printbutt_Action(i); };
  nameup().Change = [this] { nameup_Change(); };
}

// ------------------------------------------------------------------------------------------ showing

void Pbwindow::pbdisplay() {
  wrapCurrent();
  for (int i = 0; i < kFields; ++i) pbField(i).setTextAndRaise(peoplebase[static_cast<std::size_t>(current)][i]);
  markCurrentRow();
}

void Pbwindow::markCurrentRow() {
  // The list marks the entry shown, so that choosing any other row, or this one after another entry was
  // shown, always acts. Rows stand for entries only while the lists are filled from the table as it is.
  const int row = current < nameup().listCount() ? current : -1;
  marking_ = true;
  nameup().setListIndex(row);
  marking_ = false;
}

void Pbwindow::refillLists() {
  popups();
  listsStale_ = false;
  markCurrentRow();
}

void Pbwindow::Activate() {
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  for (int i = 0; i < kFields; ++i) {
    pbField(i).setBackColor(Module1::inputcell);
    pbField(i).setTextColor(Module1::inputtext);
  }
  for (int i = 0; i <= 5; ++i) ql(i).setTextColor(Module1::label);
  pbdisplay();
}

void Pbwindow::Deactivate() {
  // A window shown over this one may pick from the lists: they must show the names as they are now.
  if (listsStale_) refillLists();
}

bool Pbwindow::KeyDown(const std::string&) {
  // F1 is this window's own key.
  showToolWindowsForHeldKeys({kKeyF2, kKeyF3, kKeyF5, kKeyHelp, kKeyF6, kKeyF7});
  return false;
}

void Pbwindow::Close() {
  if (Module1::playerbasehaschanged) savepb();
}

// ------------------------------------------------------------------------------------------ the fields

void Pbwindow::pbField_TextChange(int i) {
  if (current < 0 || current > records) return;
  std::string& value = peoplebase[static_cast<std::size_t>(current)][static_cast<std::size_t>(i)];
  const std::string& text = pbField(i).text();
  if (value == text) return;
  value = text;
  Module1::playerbasehaschanged = true;
  if (shownInLists(i)) listsStale_ = true;
}

bool Pbwindow::pbField_KeyDown(int) {
  Module1::playerbasehaschanged = true;
  return false;
}

void Pbwindow::pbField_LostFocus(int i) {
  // E-mail addresses keep their letters as typed.
  if (i != 4) pbField(i).setText(TitleCase(pbField(i).text()));
  if (shownInLists(i) && listsStale_) refillLists();
}

void Pbwindow::pbField_FileDropped(int i, const std::filesystem::path& file) {
  const HandedText dropped = readHandedText(file);
  if (dropped.problem != HandedText::Problem::None) {
    services().beep();
    services().message(handedTextProblem(dropped.problem));
    return;
  }
  EditField& f = pbField(i);
  f.setText(f.text() + dropped.text + Module1::cr + Module1::cr);
}

// ------------------------------------------------------------------------------------------ buttons

void Pbwindow::sort() {
  wrapCurrent();
  if (!playerbase::inNameOrder(peoplebase)) Module1::playerbasehaschanged = true;
  current = static_cast<int>(playerbase::sortByName(peoplebase, static_cast<std::size_t>(current)));
  refillLists();
}

void Pbwindow::newguy_Action() {
  if (held(kOption)) {
    sort();
  } else if (newguy().caption() == kNewGuy) {
    newguy().setCaption(kEnter);
    peoplebase.emplace_back();
    records = static_cast<int>(peoplebase.size()) - 1;
    current = records;
    Module1::playerbasehaschanged = true;
  } else {
    newguy().setCaption(kNewGuy);
    // The sort follows the entry shown, so typing goes on into the player just entered.
    sort();
  }
  pbdisplay();
  pbField(0).setFocus();
}

void Pbwindow::delete_Action() {
  if (held(kOption)) {
    pbdisplay();
    return;
  }
  // Any answer but Yep leaves the player base as it is.
  if (confirmed("Delete this PlayerBase entry? No undo!")) {
    wrapCurrent();
    if (records > 0) {
      peoplebase.erase(peoplebase.begin() + current);
      records = static_cast<int>(peoplebase.size()) - 1;
      current = records;
      Module1::playerbasehaschanged = true;
      sort();
    } else {
      // The only entry stays, emptied.
      for (int i = 0; i < kFields; ++i) pbField(i).setText("");
      refillLists();
    }
  }
  pbdisplay();
}

void Pbwindow::savepbbakup() { kv::savepbbakup(); }

void Pbwindow::save_Action() {
  if (held(kOption))
    savepbbakup();
  else
    savepb();
}

void Pbwindow::Done_Action() {
  if (listsStale_) refillLists();
  hide();
}

void Pbwindow::printbutt_Action(int index) {
  wrapCurrent();
  if (index == 2)
    printplayers(current, current);
  else
    printplayers(0, records);
}

void Pbwindow::nameup_Change() {
  if (marking_ || nameup().listIndex() < 0) return;
  // The row's leading number is the entry's index.
  current = ToInt32(Val(nameup().text()));
  pbdisplay();
}

}  // namespace kv::win
