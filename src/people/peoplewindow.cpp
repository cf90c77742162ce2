/*
 * Shows and edits the people and crew of one song, with Module1's tables as the only store.
 * display pushes the texts of song sid into the fields and raises their change handlers, which
 * write to the same cells through storeInSession; typing takes that path too. The mouse handlers
 * do the bulk work, chosen by the modifier keys held: they change the tables directly and call
 * display afterwards where the song on show may have changed. So sid has to be right before
 * display runs, and a direct table change without display leaves old text in a field.
 */
#include "people/peoplewindow.h"

#include <array>

#include "app/menubar.h"
#include "app/module1.h"
#include "app/surewindow.h"
#include "people/peoplewindow_design.h"
#include "platform/design.h"
#include "platform/menu.h"
#include "platform/strings.h"
#include "printing/cuswindow.h"
#include "printing/windowprints.h"
#include "session/kvwindow.h"
#include "songs/songsheet.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::peoplewindow> slot;
}  // namespace

win::peoplewindow& peoplewindow() { return slot.get(); }
bool peoplewindowExists() { return slot.exists(); }

}  // namespace kv

namespace kv::win {

namespace {

using Module1::sid;
using Table = Module1::Texts2<20, 20>;

// The four cells of people row r of song s.
void emptyRow(int r, int s) {
  for (Table* t : {&Module1::playerdata, &Module1::instdata, &Module1::hourdata, &Module1::datedata})
    (*t)[r][s].clear();
}

// Copies a cell into the same row of every song where that cell is empty.
void copyWhereEmpty(Table& t, int r) {
  // With an empty value this changes nothing. Say row r holds "Bass" in song 0, nothing in song 1
  // and "Gtr" in song 2: with sid 0, song 1 becomes "Bass" and song 2 keeps "Gtr".
  const std::string value = t[r][sid];
  for (int s = 0; s < Module1::kSongs; ++s)
    if (t[r][s].empty()) t[r][s] = value;
}

// Empties the cell of row r in every song where it equals the current song's (the current song's too).
void wipeEqual(Table& t, int r) {
  // This must be a copy. The loop clears the source cell too when it reaches song sid, and a
  // reference would then compare the later songs with an empty text.
  const std::string value = t[r][sid];
  for (int s = 0; s < Module1::kSongs; ++s)
    if (TextEquals(t[r][s], value)) t[r][s].clear();
}

}  // namespace

peoplewindow::peoplewindow() : Window("peoplewindow") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, peoplewindowDesign());
  CreateControls();
}

// Handlers are attached after build, which creates the controls they hang on. Each lambda captures
// its row, role or index by value, so one method serves a whole column; a captured reference would
// outlive the loop variable. The mouse position is dropped because only the modifier keys matter.
void peoplewindow::CreateControls() {
  build(*this, peoplewindowControls());
  for (int i = 0; i < 8; ++i) ql(i).MouseDown = [this, i](int, int) { return ql_MouseDown(i); };
  for (int r = 0; r < 20; ++r) {
    playerfield(r).TextChange = [this, r] { playerfield_TextChange(r); };
    playerfield(r).MouseDown = [this, r](int, int) { return playerfield_MouseDown(r); };
    instfield(r).TextChange = [this, r] { instfield_TextChange(r); };
    instfield(r).MouseDown = [this, r](int, int) { return instfield_MouseDown(r); };
    hoursfield(r).TextChange = [this, r] { hoursfield_TextChange(r); };
    hoursfield(r).MouseDown = [this, r](int, int) { return hoursfield_MouseDown(r); };
    datefield(r).TextChange = [this, r] { datefield_TextChange(r); };
    datefield(r).MouseDown = [this, r](int, int) { return datefield_MouseDown(r); };
    datefield(r).KeyDown = [this, r](const std::string&) { return datefield_KeyDown(r); };
    Playup(r).Change = [this, r] { Playup_Change(r); };
  }
  for (int role = 0; role < 3; ++role) {
    crewField(role).TextChange = [this, role] { crew_TextChange(role); };
    crewField(role).MouseDown = [this, role](int, int) { return crew_MouseDown(role); };
  }
  for (int i = 0; i < 2; ++i) {
    printbutt(i).Action = [this, i] { printbutt_Action(i); };
    deletebutt(i).Action = [this, i] { deletebutt_Action(i); };
  }
  PushButton1().Action = [this] { PushButton1_Action(); };
  titlepopup().Change = [this] { titlepopup_Change(); };
}

// The three crew fields have separate names rather than indexes, so this maps a role to its field.
// A role outside 0 to 2, negative ones included, makes at() throw.
EditField& peoplewindow::crewField(int role) {
  static constexpr std::array<const char*, 3> kNames = {"prodname", "Engname", "Astname"};
  return get<EditField>(kNames.at(static_cast<std::size_t>(role)));
}

// ------------------------------------------------------------------------------------------ showing

void peoplewindow::display() {
  for (int r = 0; r < 20; ++r) {
    playerfield(r).setTextAndRaise(Module1::playerdata[r][sid]);
    instfield(r).setTextAndRaise(Module1::instdata[r][sid]);
    hoursfield(r).setTextAndRaise(Module1::hourdata[r][sid]);
    datefield(r).setTextAndRaise(Module1::datedata[r][sid]);
  }
  for (int role = 0; role < 3; ++role) crewField(role).setTextAndRaise(Module1::workers[role][sid]);
  // sid counts from 0 and the caption from 1: sid 4 shows as 5.
  songid().setCaption(std::to_string(sid + 1));
}

// Colours are read again at each activation, so a change to Module1's colours shows when the
// window next comes forward. Where the main window has no background colour, this one keeps what
// it has.
void peoplewindow::Activate() {
  using namespace Module1;
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  for (int role = 0; role < 3; ++role) {
    crewField(role).setBackColor(inputcell);
    crewField(role).setTextColor(inputtext);
  }
  songid().setTextColor(label);
  for (int r = 0; r < 20; ++r)
    for (EditField* f : {&playerfield(r), &instfield(r), &hoursfield(r), &datefield(r)}) {
      f->setBackColor(inputcell);
      f->setTextColor(inputtext);
    }
  for (int i = 0; i < 8; ++i) ql(i).setTextColor(label);
  showSession();
}

// A hidden window can wait, because Activate runs showSession when it is next shown.
void peoplewindow::showSessionAfresh() {
  if (visible()) showSession();
}

void peoplewindow::showSession() {
  // The order matters: the chooser needs its rows before row sid can be marked, and the crew
  // defaults must be in the table before display copies it into the fields.
  songs::fillSongChooser(titlepopup());
  // An empty crew name shows the customise window's default for its role, which showing it is no edit.
  for (int role = 0; role < 3; ++role)
    if (Module1::workers[role][sid].empty()) Module1::workers[role][sid] = kv::cuswindow().crewfield(role).text();
  titlepopup().setListIndex(sid);
  display();
}

// A chooser row is the song's index, so the row is taken as sid unchanged. With no row chosen the
// index is negative, and the song on show stays.
void peoplewindow::titlepopup_Change() {
  const int row = titlepopup().listIndex();
  if (row < 0) return;
  sid = row;
  display();
}

void peoplewindow::PushButton1_Action() { hide(); }

void peoplewindow::Open() { setTop(50); }

void peoplewindow::EnableMenuItems() { enableSaveAndQuit(menuBar()); }

bool peoplewindow::KeyDown(const std::string&) {
  // F5 is this window's own key and opens nothing here.
  showToolWindowsForHeldKeys({kKeyF1, kKeyF2, kKeyF3, kKeyHelp, kKeyF6, kKeyF7});
  return false;
}

// ------------------------------------------------------------------------------------------ people rows

void peoplewindow::playerfield_TextChange(int r) {
  // The cell is looked up by sid at the moment of the change, here and in the other change
  // handlers. Code that moves sid must follow it with display, or the next edit would put one
  // song's text into another.
  Module1::storeInSession(Module1::playerdata[r][sid], playerfield(r).text());
}

void peoplewindow::instfield_TextChange(int r) {
  Module1::storeInSession(Module1::instdata[r][sid], instfield(r).text());
}

void peoplewindow::hoursfield_TextChange(int r) {
  Module1::storeInSession(Module1::hourdata[r][sid], hoursfield(r).text());
}

// A date is session data like the other three cells, so its edits mark the session changed too.
void peoplewindow::datefield_TextChange(int r) {
  Module1::storeInSession(Module1::datedata[r][sid], datefield(r).text());
}

bool peoplewindow::datefield_KeyDown(int) {
  // Marks the session changed at the key press itself, whether or not the text then differs.
  Module1::TextHasChanged = true;
  return false;
}

bool peoplewindow::playerfield_MouseDown(int r) {
  using namespace Module1;
  // The question appears only with Shift down, as && stops at the first false. A refusal does not
  // end the click: the Option and Command tests still follow.
  if (held(kShift) && confirmed("Wipe row? No undo.")) {
    emptyRow(r, sid);
    display();
  }
  if (held(kOption)) {
    const std::string player = playerdata[r][sid], inst = instdata[r][sid], hours = hourdata[r][sid],
                      date = datedata[r][sid];
    // A song counts as free by its player cell alone. Where that is empty, all four cells are
    // overwritten, so an instrument already entered there without a player is replaced.
    for (int s = 0; s < kSongs; ++s) {
      if (!playerdata[r][s].empty()) continue;
      playerdata[r][s] = player;
      instdata[r][s] = inst;
      hourdata[r][s] = hours;
      datedata[r][s] = date;
    }
  }
  if (held(kCommand) && confirmed("Erase this person from this row in all songs? No undo")) {
    const std::string player = playerdata[r][sid];
    for (int s = 0; s < kSongs; ++s)
      if (TextEquals(playerdata[r][s], player)) emptyRow(r, s);
    display();
  }
  TextHasChanged = true;
  return false;
}

namespace {

// The instrument and hours cells share one click rule on their own table.
bool cellClick(peoplewindow& w, Module1::Texts2<20, 20>& t, int r) {
  // The keys are tested in turn, not as alternatives. With Shift and Option both down the cell is
  // emptied first, and the copy then has nothing to hand out.
  if (held(kShift)) {
    t[r][sid].clear();
    w.display();
  }
  if (held(kOption)) copyWhereEmpty(t, r);
  if (held(kCommand) && confirmed("Wipe equal data in this row in all songs? No undo.")) {
    wipeEqual(t, r);
    w.display();
  }
  // The steps above write the table without storeInSession, so the mark is set here; a plain click
  // sets it as well.
  Module1::TextHasChanged = true;
  return false;
}

}  // namespace

bool peoplewindow::instfield_MouseDown(int r) { return cellClick(*this, Module1::instdata, r); }

bool peoplewindow::hoursfield_MouseDown(int r) { return cellClick(*this, Module1::hourdata, r); }

bool peoplewindow::datefield_MouseDown(int r) {
  // Unlike the other cells, only one branch runs, with Shift before Option before Command, and the
  // Command wipe asks no question.
  if (held(kShift)) {
    Module1::datedata[r][sid].clear();
    display();
  } else if (held(kOption)) {
    copyWhereEmpty(Module1::datedata, r);
  } else if (held(kCommand)) {
    wipeEqual(Module1::datedata, r);
    display();
  } else {
    // Goes through the field, so its change handler stores today's date in the table.
    datefield(r).setTextAndRaise(Module1::today);
  }
  Module1::TextHasChanged = true;
  return false;
}

void peoplewindow::Playup_Change(int r) {
  const int j = Playup(r).listIndex();
  // A negative index means no row is chosen, which also ends the call at once if the reset below
  // raises Change. The upper bound prevents reading past the table should the picker list more
  // rows than it holds.
  if (j < 0 || j >= static_cast<int>(Module1::peoplebase.size())) return;
  const Module1::Texts<5>& e = Module1::peoplebase[static_cast<std::size_t>(j)];
  // Only name and instrument come from the entry, columns 0 and 2; the row's hours and date stay
  // as they were.
  playerfield(r).setTextAndRaise(e[0]);
  instfield(r).setTextAndRaise(e[2]);
  // The picker shows no row between choices, so that choosing the row chosen last time acts again.
  Playup(r).setListIndex(-1);
}

// ------------------------------------------------------------------------------------------ crew

void peoplewindow::crew_TextChange(int role) {
  Module1::storeInSession(Module1::workers[role][sid], crewField(role).text());
}

bool peoplewindow::crew_MouseDown(int role) {
  using namespace Module1;
  if (held(kShift)) {
    workers[role][sid].clear();
    display();
  }
  if (held(kOption)) {
    const std::string name = workers[role][sid];
    if (!name.empty())
      for (int s = 0; s < kSongs; ++s)
        if (workers[role][s].empty()) workers[role][s] = name;
  }
  if (held(kCommand) && confirmed("Wipe this guy from all songs? No undo.")) {
    const std::string name = workers[role][sid];
    // An empty name would match nothing but cells that are already empty, so the loop is skipped.
    if (!name.empty())
      for (int s = 0; s < kSongs; ++s)
        if (TextEquals(workers[role][s], name)) workers[role][s].clear();
    display();
  }
  TextHasChanged = true;
  return false;
}

bool peoplewindow::ql_MouseDown(int index) {
  // Labels 5 to 7 head the crew fields, so label 6 gives role 1, the engineer. With Option the
  // default comes into the song; without it the song's name becomes the default. The other labels
  // only redraw the song.
  if (index >= 5 && index <= 7) {
    const int role = index - 5;
    // The customise window's fields have no change handling: the settings are not marked changed.
    if (held(kOption))
      Module1::workers[role][sid] = kv::cuswindow().crewfield(role).text();
    else
      kv::cuswindow().crewfield(role).setText(Module1::workers[role][sid]);
  }
  display();
  return false;
}

// ------------------------------------------------------------------------------------------ buttons

void peoplewindow::printbutt_Action(int index) {
  if (index == 0)
    printpeoplesong();
  else
    printpeopleall();
}

void peoplewindow::deletebutt_Action(int index) {
  const bool all = index == 1;
  if (!confirmed(all ? "Erase all names from all songs? No undo!" : "Erase all names from this song? No undo!")) return;
  // One loop serves both buttons: for index 0 each song but sid is skipped. Instruments, hours and
  // dates go along with the names, and so does the crew.
  for (int s = 0; s < Module1::kSongs; ++s) {
    if (!all && s != sid) continue;
    for (int r = 0; r < 20; ++r) emptyRow(r, s);
    for (int role = 0; role < 3; ++role) Module1::workers[role][s].clear();
  }
  display();
}

}  // namespace kv::win
