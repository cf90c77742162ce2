#include "songs/lyricswindow.h"

#include "app/menubar.h"
#include "app/module1.h"
#include "app/surewindow.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "printing/windowprints.h"
#include "session/kvwindow.h"
#include "songs/lyricswindow_design.h"
#include "songs/songsheet.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::lyricswindow> slot;
}  // namespace

win::lyricswindow& lyricswindow() { return slot.get(); }
bool lyricswindowExists() { return slot.exists(); }

void offerToKeepLyricsEdit() {
  if (slot.exists() && lyricswindow().visible()) lyricswindow().offerToKeep();
}

}  // namespace kv

namespace kv::win {

namespace {

constexpr int kSongs = Module1::kSongs;
constexpr int kRowHeight = 16;

}  // namespace

lyricswindow::lyricswindow() : Window("lyricswindow") {
  applyDesign(*this, lyricswindowDesign());
  setMenuBar(&kv::Menu());
  build(*this, lyricswindowControls());
  for (const char* size : {"10", "12", "14", "16", "18", "20", "22", "24", "28"}) PopupMenu1().addRow(size);
  // The session file holds each line break of the lyrics as "*", so the field can never hold one.
  lyfield().setRefused("*");

  box().Change = [this] { box_Change(); };
  box().GotFocus = [this] { box_GotFocus(); };
  songs::paintInputColours(box());
  lyfield().MouseDown = [this](int, int) { return lyfield_MouseDown(); };
  lyfield().KeyDown = [this](const std::string& key) { return lyfield_KeyDown(key); };
  lyfield().TextChange = [this] { lyfield_TextChange(); };
  lyfield().FileDropped = [this](const std::filesystem::path& f) { lyfield_FileDropped(f); };
  keepbutt().Action = [this] { keepbutt_Action(); };
  PopupMenu1().Change = [this] { PopupMenu1_Change(); };
  ptsbutt().Action = [this] { ptsbutt_Action(); };
  pasbutt().Action = [this] { pasbutt_Action(); };
  closebutt().Action = [this] { closebutt_Action(); };
}

// ------------------------------------------------------------------------------------------ window events

void lyricswindow::Activate() {
  if (asking_) return;
  takeColourScheme();

  // A return from a window shown over this one leaves an unkept edit where it is, on its own song.
  const bool keepEdit = !showing_ && holdsUnkeptEdit();
  showing_ = false;
  showSongs(keepEdit);
}

void lyricswindow::takeColourScheme() {
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  lyfield().setBackColor(Module1::inputcell);
  lyfield().setTextColor(Module1::inputtext);
  for (StaticText* t : {&StaticText1(), &StaticText2(), &StaticText3(), &charfield()}) t->setTextColor(Module1::label);
  // The song list paints its rows in the palette as they are drawn.
  refresh();
}

void lyricswindow::Deactivate() { setMarkers(); }

bool lyricswindow::KeyDown(const std::string&) {
  // Held keys open the tool windows over this one, in the order F1 player base, F2 MIDI settings, F3
  // diary, F5 people, Help help viewer, F7 note pad; F6 is not this window's.
  showToolWindowsForHeldKeys({kKeyF1, kKeyF2, kKeyF3, kKeyF5, kKeyHelp, kKeyF7});
  return false;
}

void lyricswindow::EnableMenuItems() { enableSaveAndQuit(menuBar()); }

// ------------------------------------------------------------------------------------------ the song

bool lyricswindow::holdsUnkeptEdit() const {
  return edited_ && get<EditField>("lyfield").text() != Module1::lyrics[static_cast<std::size_t>(id_)];
}

void lyricswindow::showSongs(bool keepEdit) {
  if (!keepEdit) id_ = Module1::sid;
  box().deleteAllRows();
  // One row of height per song, and the list's frame above and below them, so that all twenty show.
  int height = 3;
  for (const std::string& title : kv::kvwindow().songTitles()) {
    height += kRowHeight;
    box().addRow(title.empty() ? "No Title" : title);
  }
  box().setBounds({box().left(), box().top(), box().width(), height});
  keepingEdit_ = keepEdit;
  box().setListIndex(keepEdit ? id_ : Module1::sid);
  keepingEdit_ = false;
  charfield().setCaption("");
}

void lyricswindow::showSessionAfresh() {
  edited_ = false;
  // Nothing typed is left to keep.
  keepbutt().setEnabled(false);
  if (visible())
    showSongs(false);
  else
    showing_ = true;
}

void lyricswindow::load(int slot) {
  id_ = slot;
  lyfield().setTextAndRaise(Module1::lyrics[static_cast<std::size_t>(slot)]);
  lyfield().setSelection(0, 0);
  lyfield().scrollToTop();
  edited_ = false;
}

void lyricswindow::keep() {
  std::string& stored = Module1::lyrics[static_cast<std::size_t>(id_)];
  // Kept lyrics are part of the session: a paste or a drop kept without a key typed must still be offered
  // for saving.
  if (stored != lyfield().text()) Module1::TextHasChanged = true;
  stored = lyfield().text();
  edited_ = false;
}

void lyricswindow::offerToKeep() {
  if (!holdsUnkeptEdit()) return;
  asking_ = true;
  const bool keepIt = confirmed("Keep this edit?");
  asking_ = false;
  if (keepIt) keep();
}

void lyricswindow::setMarkers() {
  auto& main = kv::kvwindow();
  for (int i = 0; i < kSongs; ++i) main.led(i).setVisible(!Module1::lyrics[static_cast<std::size_t>(i)].empty());
}

// ------------------------------------------------------------------------------------------ controls

void lyricswindow::box_Change() {
  if (keepingEdit_) return;
  const int row = box().listIndex() < 0 ? 0 : box().listIndex();
  if (row != id_) offerToKeep();
  load(row);
}

void lyricswindow::box_GotFocus() { keepbutt().setEnabled(false); }

bool lyricswindow::lyfield_MouseDown() {
  if (held(kShift)) {
    lyfield().setText("");
    edited_ = true;
    kv::kvwindow().led(id_).setVisible(false);
  }
  keepbutt().setEnabled(true);
  return false;
}

bool lyricswindow::lyfield_KeyDown(const std::string& key) {
  if (key == "*") return true;
  Module1::TextHasChanged = true;
  return false;
}

void lyricswindow::lyfield_TextChange() {
  if (lyfield().changedByPerson()) edited_ = true;
  charfield().setCaption(Str(Len(lyfield().text())));
  ptsbutt().setEnabled(!lyfield().text().empty());
}

void lyricswindow::lyfield_FileDropped(const std::filesystem::path& file) {
  const HandedText dropped = readHandedText(file);
  if (dropped.problem != HandedText::Problem::None) {
    services().beep();
    services().message(handedTextProblem(dropped.problem));
    return;
  }
  // The field takes the whole file whatever its typing limit; its line breaks become cr as it is set.
  lyfield().setText(lyfield().text() + ReplaceAll(dropped.text, "*", "") + Module1::cr);
  edited_ = true;
}

void lyricswindow::keepbutt_Action() { keep(); }

void lyricswindow::PopupMenu1_Change() {
  if (PopupMenu1().listIndex() < 0) return;
  lyfield().setTextSize(ToInt32(Val(PopupMenu1().text())));
}

void lyricswindow::ptsbutt_Action() {
  // What is printed is the kept lyrics, so an edit on screen is offered to be kept first.
  offerToKeep();
  printlyricssong(id_);
}

void lyricswindow::pasbutt_Action() {
  printlyricsall([this] { offerToKeep(); });
}

void lyricswindow::closebutt_Action() {
  offerToKeep();
  setMarkers();
  showing_ = true;
  hide();
}

}  // namespace kv::win
