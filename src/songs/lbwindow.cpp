#include "songs/lbwindow.h"

#include <algorithm>

#include "app/menubar.h"
#include "app/module1.h"
#include "app/surewindow.h"
#include "people/peoplewindow.h"
#include "platform/design.h"
#include "platform/strings.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/tracksheet.h"
#include "session/kvwindow.h"
#include "songs/lbwindow_design.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "songs/songsheet.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::lbwindow> slot;

// A slot holds something unless it is empty or "?", what a new or wiped session puts there.
bool holdsData(const std::string& v) { return !v.empty() && v != "?"; }
}  // namespace

win::lbwindow& lbwindow() { return slot.get(); }
bool lbwindowExists() { return slot.exists(); }

int tracksInUse() { return std::clamp(ToInt32(Val(Module1::tc)), 0, 32); }

bool hasTrackList(int s) {
  for (int i = 0; i < 32; ++i)
    if (holdsData(Module1::td[i][s])) return true;
  return false;
}

}  // namespace kv

namespace kv::win {

namespace {

using namespace Module1;

constexpr int kCues = 10, kFacts = 4, kTracks = 32, kFxRows = 10;

// The comment's line breaks are held as Chr(177) in the table and as cr in the field. A line break that
// comes in as LF or CRLF (pasted, or from another system) is a cr first.
std::string commentToTable(const std::string& text) {
  const std::string breaks = ReplaceAll(ReplaceAll(text, "\r\n", "\r"), "\n", "\r");
  return ReplaceAll(breaks, "\r", Chr(177));
}

std::string commentToField(const std::string& stored) { return ReplaceAll(stored, Chr(177), cr); }

songs::GridCell fxCell() {
  return [](int r, int c) -> std::string& { return fxdata[r][c][sid]; };
}

}  // namespace

lbwindow::lbwindow() : Window("lbwindow") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, lbwindowDesign());
  CreateControls();
}

void lbwindow::CreateControls() {
  build(*this, lbwindowControls());
  for (int i = 0; i < kCues; ++i) {
    clock(i).MouseDown = [this, i](int, int) { return clock_MouseDown(i); };
    clock(i).TextChange = [this, i] { clock_TextChange(i); };
    qt(i).MouseDown = [this, i](int, int) { return qt_MouseDown(i); };
    qt(i).TextChange = [this, i] { qt_TextChange(i); };
  }
  for (int i = 0; i < kFacts; ++i) {
    info(i).MouseDown = [this, i](int, int) { return info_MouseDown(i); };
    info(i).TextChange = [this, i] { info_TextChange(i); };
  }
  for (int i = 0; i < kTracks; ++i) {
    t(i).MouseDown = [this, i](int, int) { return t_MouseDown(i); };
    t(i).TextChange = [this, i] { t_TextChange(i); };
    t(i).GotFocus = [this, i] { t_GotFocus(i); };
    t(i).KeyDown = [this](const std::string& key) { return t_KeyDown(key); };
  }
  scfield().MouseDown = [this](int, int) { return scfield_MouseDown(); };
  scfield().TextChange = [this] { scfield_TextChange(); };
  scfield().KeyDown = [this](const std::string& key) { return scfield_KeyDown(key); };
  songs::paintInputColours(Box());
  Box().CellAction = [this](int r, int c) { Box_CellAction(r, c); };
  titlepopup().Change = [this] { titlepopup_Change(); };
  close().Action = [this] { close_Action(); };
  patsbutt().Action = [this] { patsbutt_Action(); };
  Patsallbutt().Action = [this] { Patsallbutt_Action(); };
  ocbutt().Action = [this] { ocbutt_Action(); };
  opbutt().Action = [this] { opbutt_Action(); };
  pepbutt().Action = [this] { pepbutt_Action(); };
  lyricsbutt().Action = [this] { lyricsbutt_Action(); };
  PushButton2().Action = [this] { PushButton2_Action(); };
}

// ---------------------------------------------------------------------------------------------- window

void lbwindow::Open() { setTop(50); }

void lbwindow::Activate() {
  takeColourScheme();
  for (int i = 0; i < kTracks; ++i) t(i).setEnabled(false);
  trackcount().setCaption("(" + tc + " tracks selected)");
  showSession();
}

void lbwindow::showSessionAfresh() {
  if (visible()) showSession();
}

void lbwindow::showSession() {
  // The customise window's SMPTE text is the default of a song that has none yet: showing it is no edit.
  std::string& smpte = si[3][sid];
  if (!holdsData(smpte)) smpte = kv::cuswindow().smptefield().text();

  songs::fillSongChooser(titlepopup());
  titlepopup().setListIndex(sid);
  display();
}

void lbwindow::takeColourScheme() {
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  const auto back = main.flatfee().backColor();
  const auto text = main.flatfee().textColor();
  auto inputColours = [&](EditField& f) {
    if (back) f.setBackColor(*back);
    if (text) f.setTextColor(*text);
  };
  for (int i = 0; i < kCues; ++i) {
    inputColours(clock(i));
    inputColours(qt(i));
    num(i).setTextColor(label);
  }
  for (int i = 0; i < kFacts; ++i) inputColours(info(i));
  const auto labelColour = main.dates().textColor();
  if (labelColour)
    for (int i = 0; i <= 41; ++i) ql(i).setTextColor(*labelColour);
  for (int i = 0; i < kTracks; ++i) inputColours(t(i));
  inputColours(scfield());
  if (labelColour) trackcount().setTextColor(*labelColour);
  // The effects grid paints its cells in the palette as they are drawn.
  refresh();
}

void lbwindow::display() {
  for (int i = 0; i < kCues; ++i) {
    clock(i).setTextAndRaise(sqc[i][sid]);
    qt(i).setTextAndRaise(sqt[i][sid]);
  }
  for (int i = 0; i < kFacts; ++i) info(i).setTextAndRaise(si[i][sid]);
  // Fields beyond the track count stay disabled, but show this song's names, not another song's.
  const int n = tracksInUse();
  for (int i = 0; i < kTracks; ++i) {
    if (i < n) t(i).setEnabled(true);
    t(i).setTextAndRaise(td[i][sid]);
  }
  scfield().setTextAndRaise(commentToField(ct[sid]));
  songs::fillGrid(Box(), kFxRows, fxCell(), [](int r) { return kv::prefswindow().fxfield(r).text(); });
}

void lbwindow::EnableMenuItems() { enableSaveAndQuit(menuBar()); }

bool lbwindow::KeyDown(const std::string&) {
  showToolWindowsForHeldKeys({kKeyF1, kKeyF2, kKeyF3, kKeyF5, kKeyHelp, kKeyF6, kKeyF7});
  return false;
}

// ------------------------------------------------------------------------------------------- the fields

void lbwindow::clock_TextChange(int index) { storeInSession(sqc[index][sid], clock(index).text()); }

void lbwindow::qt_TextChange(int index) { storeInSession(sqt[index][sid], qt(index).text()); }

void lbwindow::info_TextChange(int index) { storeInSession(si[index][sid], info(index).text()); }

void lbwindow::t_TextChange(int index) { storeInSession(td[index][sid], t(index).text()); }

void lbwindow::scfield_TextChange() { storeInSession(ct[sid], commentToTable(scfield().text())); }

bool lbwindow::clock_MouseDown(int index) {
  if (held(kShift)) clock(index).setText("");
  return false;
}

bool lbwindow::scfield_MouseDown() {
  if (held(kShift)) {
    scfield().setText("");
    ct[sid].clear();
  }
  return false;
}

bool lbwindow::clickFamily(EditField& field, const std::function<std::string&(int song)>& slot) {
  if (held(kShift)) field.setText("");
  if (held(kOption)) fillAllSongs(field, slot);
  if (held(kCommand)) wipeEqual(field, slot);
  return false;
}

void lbwindow::fillAllSongs(EditField& field, const std::function<std::string&(int song)>& slot) {
  // An empty source empties the slot everywhere; otherwise it fills the songs that have nothing there yet.
  const std::string source = field.text();
  for (int s = 0; s < kSongs; ++s) {
    std::string& value = slot(s);
    if (source.empty() || !holdsData(value)) value = source;
  }
  TextHasChanged = true;
}

void lbwindow::wipeEqual(EditField& field, const std::function<std::string&(int song)>& slot) {
  if (!confirmed("Wipe equal data in all songs? No undo.")) return;
  const std::string value = field.text();
  for (int s = 0; s < kSongs; ++s)
    if (slot(s) == value) slot(s).clear();
  display();
}

bool lbwindow::qt_MouseDown(int index) {
  return clickFamily(qt(index), [index](int s) -> std::string& { return sqt[index][s]; });
}

bool lbwindow::info_MouseDown(int index) {
  return clickFamily(info(index), [index](int s) -> std::string& { return si[index][s]; });
}

bool lbwindow::t_MouseDown(int index) {
  return clickFamily(t(index), [index](int s) -> std::string& { return td[index][s]; });
}

void lbwindow::t_GotFocus(int index) {
  // Typing replaces the whole name.
  t(index).selectAll();
}

bool lbwindow::t_KeyDown(const std::string& key) { return key == "\r"; }

bool lbwindow::scfield_KeyDown(const std::string& key) { return key == "\r"; }

// ------------------------------------------------------------------------------------ chooser, Close, grid

void lbwindow::titlepopup_Change() {
  // An emptied chooser chooses nothing, and that must not move the window off its song.
  const int song = songs::chosenSong(titlepopup());
  if (song < 0) return;
  sid = song;
  display();
}

void lbwindow::close_Action() {
  // Every song's marker follows its own track names, so songs shown through the chooser are right too.
  auto& main = kv::kvwindow();
  for (int s = 0; s < kSongs; ++s) main.t(s).setVisible(hasTrackList(s));
  hide();
  main.show();
}

void lbwindow::Box_CellAction(int row, int column) { songs::storeEditedCell(Box(), row, column, fxCell()); }

void lbwindow::PushButton2_Action() { songs::changeHeadings(Box()); }

// ------------------------------------------------------------------------------------------- buttons

// The sheet's title is the chooser's: ">" for a song without a title.
void lbwindow::patsbutt_Action() { printsongtracksheet(titlepopup().text(), true); }

void lbwindow::Patsallbutt_Action() { printalltracksheets(); }

void lbwindow::ocbutt_Action() {
  // The customise window's header fields double as the printed sheet's header: they take this song's
  // title and facts (not its crew), and keep them.
  copySongToHeader(sid, titlepopup().text(), false);
  kv::cuswindow().showModal();
}

void lbwindow::lyricsbutt_Action() { kv::lyricswindow().showModal(); }

void lbwindow::opbutt_Action() { kv::prefswindow().showModal(); }

// Without modality: the track sheet stays usable beside the people window.
void lbwindow::pepbutt_Action() { kv::peoplewindow().show(); }

}  // namespace kv::win
