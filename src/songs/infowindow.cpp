#include "songs/infowindow.h"

#include "app/module1.h"
#include "platform/design.h"
#include "platform/strings.h"
#include "prefs/prefsfile.h"
#include "session/kvwindow.h"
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

WindowDesign design() {
  return dialogDesign("Date specific notes", Frame::MovableModal, {160, 140, 515, 174}, Color::hex(0xDDDDDD));
}

std::vector<ControlDesign> controlRows() {
  DesignRows rows;
  ControlDesign& caption = rows.add(Kind::StaticText, "StaticText1", -1, {20, 14, 100, 20});
  caption.text = "Info for date:";
  caption.font = "times";
  caption.size = 14;
  rows.add(Kind::StaticText, "slotid", -1, {124, 16, 28, 18}).text = "?";
  rows.add(Kind::LittleArrows, "LittleArrows1", -1, {156, 12, 13, 23});
  rows.add(Kind::StaticText, "infodate", -1, {180, 16, 315, 18}).text = "date here";
  ControlDesign& pm = rows.add(Kind::PopupMenu, "infopm", -1, {20, 46, 475, 22});
  pm.font = "times";
  pm.size = 14;
  ControlDesign& field = rows.add(Kind::EditField, "infofield", -1, {20, 80, 475, 24});
  field.size = 14;
  field.limit = 48;
  field.backColor = kWhite;
  ControlDesign& close = rows.add(Kind::PushButton, "closebutt", -1, {20, 124, 90, 22});
  close.text = "Close";
  close.isDefault = true;
  close.isCancel = true;
  ControlDesign& add = rows.add(Kind::PushButton, "addtolistbutt", -1, {140, 124, 110, 22});
  add.text = "Add to list";
  add.help = "Click to add the above text to the list menu.";
  ControlDesign& remove = rows.add(Kind::PushButton, "removefromlistbutt", -1, {270, 124, 130, 22});
  remove.text = "Remove from list";
  remove.help = "Click to remove item from list menu.";
  ControlDesign& save = rows.add(Kind::PushButton, "savelistbutt", -1, {420, 124, 75, 22});
  save.text = "Save list";
  save.enabled = false;
  ControlDesign& inPrefs = rows.add(Kind::StaticText, "StaticText2", -1, {420, 150, 75, 16});
  inPrefs.text = "in prefs";
  inPrefs.align = Align::Centre;
  return rows.rows;
}

bool isNote(const std::string& s) { return !s.empty() && s != "?"; }

}  // namespace

infowindow::infowindow() : Window("infowindow") {
  applyDesign(*this, design());
  build(*this, controlRows());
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
  slotid().setCaption(Str(row + 1));
}

void infowindow::infofield_TextChange() {
  Module1::TextHasChanged = true;
  Module1::inf[static_cast<std::size_t>(Module1::sid)] = infofield().text();
}

bool infowindow::infofield_MouseDown() {
  if (app().modifiers() & kShift) infofield().setText("");
  return false;
}

void infowindow::infopm_Change() {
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
  for (int i = 0; i < kRows; ++i) {
    const bool note = isNote(Module1::inf[static_cast<std::size_t>(i)]);
    main.num(i).setBold(note);
    main.num(i).setUnderline(note);
  }
  if (Module1::prefshavechanged) saveprefs();
  hide();
}

}  // namespace kv::win
