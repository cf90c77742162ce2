/*
 * Runs the customise window, whose controls and a few Module1 values together hold the track sheet
 * settings. The constructor builds the controls and then wires their handlers, mostly from tables
 * of control names, so a new field or button has to join the right table. Edits and clicks raise
 * the shared flag Module1::prefshavechanged, which decides whether leaving by ebutt writes the
 * prefs file. The logo lives in three places that must agree: the loaded picture, Module1::path
 * and the text of thepath. The free functions at the top save, restore and fill the header fields
 * around a print.
 */
#include "printing/cuswindow.h"

#include <array>
#include <filesystem>

#include "app/filetypes.h"
#include "app/menubar.h"
#include "app/module1.h"
#include "people/peoplewindow.h"
#include "platform/design.h"
#include "platform/menu.h"
#include "platform/strings.h"
#include "prefs/prefsfile.h"
#include "printing/cuswindow_design.h"
#include "printing/pagelayout.h"
#include "session/kvwindow.h"
#include "tools/calwindow.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::cuswindow> slot;
}  // namespace

win::cuswindow& cuswindow() { return slot.get(); }

// Slot 0 is the title, 1 to 4 are the facts and 5 to 7 the crew, so the assistant (r = 2) lands in
// slot 7. putHeader() relies on the same layout; change both together.
TrackSheetHeader takeHeader() {
  auto& c = kv::cuswindow();
  TrackSheetHeader h;
  h[0] = c.songtitlefield().text();
  for (int f = 0; f < 4; ++f) h[static_cast<std::size_t>(1 + f)] = c.factfield(f).text();
  for (int r = 0; r < 3; ++r) h[static_cast<std::size_t>(5 + r)] = c.crewfield(r).text();
  return h;
}

void putHeader(const TrackSheetHeader& h) {
  auto& c = kv::cuswindow();
  c.songtitlefield().setText(h[0]);
  for (int f = 0; f < 4; ++f) c.factfield(f).setText(h[static_cast<std::size_t>(1 + f)]);
  for (int r = 0; r < 3; ++r) c.crewfield(r).setText(h[static_cast<std::size_t>(5 + r)]);
}

void copySongToHeader(int s, const std::string& title, bool crew) {
  // A song number outside 0 to kSongs - 1 leaves the whole header as it was.
  if (s < 0 || s >= Module1::kSongs) return;
  const auto song = static_cast<std::size_t>(s);
  auto& c = kv::cuswindow();
  c.songtitlefield().setText(title);
  // Facts are copied even when empty, so a song without a tempo blanks that field and does not
  // show the previous song's.
  for (int f = 0; f < 4; ++f) c.factfield(f).setText(Module1::si[static_cast<std::size_t>(f)][song]);
  if (!crew) return;
  for (int r = 0; r < 3; ++r) {
    const std::string& name = Module1::workers[static_cast<std::size_t>(r)][song];
    // Unlike the facts, an empty name is skipped and whatever the field already holds stays, be it
    // the default or a name from an earlier copy.
    if (!name.empty()) c.crewfield(r).setText(name);
  }
}

}  // namespace kv

namespace kv::win {

namespace {

// The fields a person edits: Shift-click empties them and every edit marks the settings changed.
constexpr std::array<const char*, 11> kFields = {"midfield",   "srfield",  "tlfield",    "songtitlefield",
                                                 "tempoField", "keyfield", "meterfield", "smptefield",
                                                 "prodfield",  "engfield", "assistfield"};

// Fields whose text is put in title case when the focus leaves them; the facts and machine values
// keep the text as typed.
constexpr std::array<const char*, 4> kTitled = {"songtitlefield", "prodfield", "engfield", "assistfield"};

// Buttons a click on which marks the settings changed before their Action runs.
constexpr std::array<const char*, 13> kChoices = {"wipeall", "impbutt", "tlbutt",  "tcbutt", "trbutt",
                                                  "psrbutt", "ptlbutt", "pssbutt", "pnbutt", "macbutt",
                                                  "ssbutt",  "nsbutt",  "pqbutt"};

constexpr const char* kPictureTypes = "image/gif;image/jpeg;image/png;image/tiff;image/bmp;image/pict";

}  // namespace

cuswindow::cuswindow() : Window("cuswindow") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, cuswindowDesign());
  // Must come before the wiring below, which looks up controls by name and needs them to exist.
  build(*this, cuswindowControls());
  // A click flips the cue-list switch before its Action reads it; the save switches set their own state.
  pqbutt().setType(BevelButton::Type::Toggle);

  for (const char* name : kFields) {
    EditField& f = get<EditField>(name);
    // Capturing f by reference is sound after the loop: it refers to the control itself, which the
    // window keeps, and not to a loop variable.
    f.MouseDown = [this, &f](int, int) { return field_MouseDown(f); };
    f.KeyDown = [this](const std::string&) { return field_KeyDown(); };
    f.TextChange = [this, &f] { field_TextChange(f); };
  }
  for (const char* name : kTitled) {
    EditField& f = get<EditField>(name);
    f.LostFocus = [&f] { f.setText(TitleCase(f.text())); };
  }
  for (const char* name : kChoices) get<Control>(name).MouseDown = [this](int, int) { return choice_MouseDown(); };

  Canvas1().Paint = [this] { Canvas1_Paint(); };
  tlbutt().Action = [this] { tlbutt_Action(); };
  tcbutt().Action = [this] { tcbutt_Action(); };
  trbutt().Action = [this] { trbutt_Action(); };
  psrbutt().Action = [this] { psrbutt_Action(); };
  ptlbutt().Action = [this] { ptlbutt_Action(); };
  pssbutt().Action = [this] { pssbutt_Action(); };
  pnbutt().Action = [this] { pnbutt_Action(); };
  ssbutt().Action = [this] { saveSwitch_Action(ssbutt()); };
  nsbutt().Action = [this] { saveSwitch_Action(nsbutt()); };
  pqbutt().Action = [this] { pqbutt_Action(); };
  macbutt().Action = [this] { macbutt_Action(); };
  wipeall().Action = [this] { wipeall_Action(); };
  impbutt().Action = [this] { impbutt_Action(); };
  ebutt().Action = [this] { ebutt_Action(); };
  savebutt().Action = [this] { savebutt_Action(); };
}

// An index outside 0 to 3 makes at() throw std::out_of_range; a negative one does too, as the cast
// turns it into a very large number.
EditField& cuswindow::factfield(int f) {
  static constexpr std::array<const char*, 4> kFacts = {"tempoField", "keyfield", "meterfield", "smptefield"};
  return get<EditField>(kFacts.at(static_cast<std::size_t>(f)));
}

EditField& cuswindow::crewfield(int role) {
  static constexpr std::array<const char*, 3> kCrew = {"prodfield", "engfield", "assistfield"};
  return get<EditField>(kCrew.at(static_cast<std::size_t>(role)));
}

// ---------------------------------------------------------------------------------------------- window

void cuswindow::Open() {
  // The design selects "Top right" while no logo position is set; the buttons show the setting instead.
  showLogoPosition();
  thepath().setText(Module1::path);
}

void cuswindow::EnableMenuItems() { enableSaveAndQuit(menuBar()); }

bool cuswindow::KeyDown(const std::string&) {
  // Held function keys open the tool windows over this one.
  showToolWindowsForHeldKeys({kKeyF1, kKeyF2, kKeyF3, kKeyF5, kKeyHelp, kKeyF6, kKeyF7});
  return false;
}

// Colours are taken from the main window on each activation, so a change made there shows here the
// next time this window comes forward. A colour the main window has not set is skipped and the
// present one stays.
void cuswindow::Activate() {
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  for (int i = 0; i < memberCount("labels"); ++i) labels(i).setTextColor(Module1::label);
  const auto text = main.flatfee().textColor();
  const auto back = main.flatfee().backColor();
  for (const char* name : kFields) {
    EditField& f = get<EditField>(name);
    if (text) f.setTextColor(*text);
    if (back) f.setBackColor(*back);
  }
  if (back) thepath().setBackColor(*back);
  if (text) thepath().setTextColor(*text);
  setFocusTo(&assistfield());
  refresh();
}

void cuswindow::showLogoPosition() {
  const std::string& p = Module1::logop;
  if (TextEquals(p, "left"))
    tlbutt().setValue(true);
  else if (p.empty())
    tcbutt().setValue(true);
  else if (TextEquals(p, "right"))
    trbutt().setValue(true);
  else
    for (RadioButton* b : {&tlbutt(), &tcbutt(), &trbutt()}) b->setValue(false);
}

// -------------------------------------------------------------------------------------------- handlers

bool cuswindow::field_MouseDown(EditField& f) {
  if (held(kShift)) {
    // Emptying a field is a person's change to the settings like any other.
    if (!f.text().empty()) Module1::prefshavechanged = true;
    f.setText("");
  }
  return false;
}

bool cuswindow::field_KeyDown() {
  // Raised for any key, without checking whether the text really changes, so even a key that only
  // moves the cursor counts.
  Module1::prefshavechanged = true;
  return false;
}

void cuswindow::field_TextChange(EditField& f) {
  // Cut, paste and clear from the Edit menu reach the field without a key.
  if (f.changedByPerson()) Module1::prefshavechanged = true;
}

bool cuswindow::choice_MouseDown() {
  Module1::prefshavechanged = true;
  return false;
}

// These three handlers write exactly the values showLogoPosition() reads back, with the empty text
// standing for the middle button; a new position has to be added on both sides.
void cuswindow::tlbutt_Action() { Module1::logop = "left"; }
void cuswindow::tcbutt_Action() { Module1::logop.clear(); }
void cuswindow::trbutt_Action() { Module1::logop = "right"; }

void cuswindow::psrbutt_Action() { srfield().setEnabled(psrbutt().value()); }
void cuswindow::ptlbutt_Action() { tlfield().setEnabled(ptlbutt().value()); }

// Switching off only disables the title and fact fields. Their text stays, so it is still there
// when the switch goes on again.
void cuswindow::pssbutt_Action() {
  const bool on = pssbutt().value();
  songtitlefield().setEnabled(on);
  for (int f = 0; f < 4; ++f) factfield(f).setEnabled(on);
}

void cuswindow::pnbutt_Action() {
  const bool on = pnbutt().value();
  for (int r = 0; r < 3; ++r) crewfield(r).setEnabled(on);
}

void cuswindow::saveSwitch_Action(BevelButton& b) {
  // The caption is the switch's state, so this text must match the one set below letter for
  // letter, or the switch could never be turned off. Any other caption counts as off, and the
  // click turns it on.
  if (b.caption() == "Do save this stuff") {
    b.setValue(false);
    b.setCaption("Don't save this stuff");
  } else {
    b.setValue(true);
    b.setCaption("Do save this stuff");
  }
}

void cuswindow::pqbutt_Action() {
  pqbutt().setCaption(pqbutt().value() ? "Do print cue list" : "Don't print cue list");
}

void cuswindow::macbutt_Action() {
  // The state is Module1::m8, not the button: anything but yes counts as off and becomes yes on a
  // click. Value, caption and midfield are then all set from it, so they agree whatever the click
  // did to the button.
  const bool on = !TextEquals(Module1::m8, "yes");
  Module1::m8 = on ? "yes" : "no";
  macbutt().setValue(on);
  macbutt().setCaption(on ? "Multiple 8s on" : "Multiple 8s off");
  midfield().setEnabled(on);
}

void cuswindow::wipeall_Action() {
  // Text set by code is not a person's edit, so the changed flag comes from wipeall being listed
  // in kChoices. The logo and its path are not touched.
  for (const char* name : kFields) get<EditField>(name).setText("");
}

void cuswindow::loadLogo() {
  // Only the picture is replaced. When the file cannot be opened the path stays as set, so a later
  // call tries it again.
  logo = Module1::path.empty() ? nullptr : services().openPicture(Module1::path);
  showLogo();
}

void cuswindow::showLogo() {
  Canvas1().paint();
  refresh();
}

void cuswindow::Canvas1_Paint() {
  if (!logo) return;
  // As the pages print it.
  const Size size = printing::logoSize(*logo);
  Canvas1().drawPicture(logo, 0, 0, size.width, size.height);
}

void cuswindow::impbutt_Action() {
  if (held(kShift)) {
    // Shift-click removes the logo without asking for a file. Picture, path and shown text are
    // cleared together before the repaint, so that none of them still names the old logo.
    logo.reset();
    Module1::path.clear();
    thepath().setText("");
    showLogo();
    return;
  }
  const auto chosen = services().chooseOpenFile(readablePictureTypes(kPictureTypes));
  // Cancelling the file dialog keeps the present logo and path.
  if (!chosen) return;
  // A file that is no picture would leave every page without a logo and nothing to say why: the logo
  // that was there stays.
  auto picture = services().openPicture(*chosen);
  if (!picture) {
    services().beep();
    services().message("This picture cannot be read.");
    return;
  }
  logo = std::move(picture);
  // Stored as an absolute path so that it still finds the file when the program is started from
  // another folder: art/logo.png chosen while in /home/studio becomes /home/studio/art/logo.png.
  Module1::path = std::filesystem::absolute(*chosen).string();
  thepath().setText(Module1::path);
  showLogo();
}

void cuswindow::ebutt_Action() {
  // Saves only when the flag is up, while savebutt_Action() saves regardless. The flag belongs to
  // Module1 and not to this window, so a change marked elsewhere leads to a save here too.
  if (Module1::prefshavechanged) saveprefs();
  hide();
}

void cuswindow::savebutt_Action() {
  saveprefs();
  // The window is hidden, not destroyed: its fields are the storage that prints and the prefs file
  // go on reading.
  hide();
}

}  // namespace kv::win
