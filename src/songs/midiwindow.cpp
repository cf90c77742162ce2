/*
 * Shows and edits the MIDI grid of the current song. Activation takes the colours, then refills
 * the song chooser and the grid; choosing another song changes the shared sid and redraws. Filling
 * the grid and storing an edited cell both go through midiCell, so they reach the same entries of
 * mididata. Default device names come from the preferences window's fields.
 */
#include "songs/midiwindow.h"

#include "app/menubar.h"
#include "app/module1.h"
#include "platform/design.h"
#include "platform/strings.h"
#include "prefs/prefswindow.h"
#include "printing/windowprints.h"
#include "session/kvwindow.h"
#include "songs/midiwindow_design.h"
#include "songs/songsheet.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::Midiwindow> slot;
}  // namespace

win::Midiwindow& Midiwindow() { return slot.get(); }
bool MidiwindowExists() { return slot.exists(); }

}  // namespace kv

namespace kv::win {

namespace {

using namespace Module1;

constexpr int kMidiRows = 20;

// sid is read at each call, not when the accessor is made, so the cell follows the current song.
// The explicit std::string& return type gives the table's own string; without it the lambda would
// return a copy.
songs::GridCell midiCell() {
  return [](int r, int c) -> std::string& { return mididata[r][c][sid]; };
}

}  // namespace

Midiwindow::Midiwindow() : Window("Midiwindow") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, MidiwindowDesign());
  // The accessors below look controls up by name, so build has to come before the handlers are
  // attached.
  build(*this, MidiwindowControls());
  songs::paintInputColours(Box());
  Box().CellAction = [this](int r, int c) { Box_CellAction(r, c); };
  Exitbutt().Action = [this] { Exitbutt_Action(); };
  titlepopup().Change = [this] { titlepopup_Change(); };
  print1butt().Action = [this] { print1butt_Action(); };
  printallbutt().Action = [this] { printallbutt_Action(); };
  headbutt().Action = [this] { headbutt_Action(); };
}

void Midiwindow::Open() { setTop(50); }

void Midiwindow::Activate() {
  takeColourScheme();
  showSession();
}

void Midiwindow::showSessionAfresh() {
  // A hidden window needs nothing here, as Activate runs showSession at its next showing.
  if (visible()) showSession();
}

void Midiwindow::showSession() {
  songs::fillSongChooser(titlepopup());
  titlepopup().setListIndex(sid);
  display();
}

void Midiwindow::takeColourScheme() {
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  // Labels 0 to 19 number the rows and 20 is the caption, hence the inclusive bound.
  for (int i = 0; i <= 20; ++i) l(i).setTextColor(label);
  songid().setTextColor(label);
  // The grid paints its cells in the palette as they are drawn.
  refresh();
}

void Midiwindow::display() {
  songs::fillGrid(Box(), kMidiRows, midiCell(), [](int r) { return kv::prefswindow().midifield(r).text(); });
  songid().setCaption(Str(sid + 1));
}

void Midiwindow::EnableMenuItems() { enableSaveAndQuit(menuBar()); }

bool Midiwindow::KeyDown(const std::string&) {
  // F2 is this window's own key and opens nothing here.
  showToolWindowsForHeldKeys({kKeyF1, kKeyF3, kKeyF5, kKeyHelp, kKeyF6, kKeyF7});
  return false;
}

void Midiwindow::Box_CellAction(int row, int column) { songs::storeEditedCell(Box(), row, column, midiCell()); }

void Midiwindow::Exitbutt_Action() { hide(); }

void Midiwindow::titlepopup_Change() {
  // An emptied chooser chooses nothing, and that must not move the window off its song.
  const int song = songs::chosenSong(titlepopup());
  if (song < 0) return;
  // sid has to change before display, which reads it for both the grid and the song number.
  sid = song;
  display();
}

void Midiwindow::print1butt_Action() { printmidisong(); }

void Midiwindow::printallbutt_Action() { printmidiall(); }

void Midiwindow::headbutt_Action() { songs::changeHeadings(Box()); }

}  // namespace kv::win
