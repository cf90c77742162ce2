/*
 * Wires the main window's fields to their handlers and keeps its figures current as they are
 * edited. The constructor builds the controls before bindEvents attaches to them, and tables of
 * member pointers let one loop serve fields that behave alike. Edits to times, rates, stock and
 * song lengths run timecalc, calcstudiotime, calcstock and CalcSong, and mark the session through
 * Module1::TextHasChanged. Clicking a row's button or lamp puts its index in Module1::sid before
 * another window opens. While Module1::songflag is set, song titles come from savedTitles instead
 * of the title fields, so other code has to ask realTitle.
 */
#include "session/kvwindow.h"

#include <array>

#include "app/edit.h"
#include "app/menubar.h"
#include "app/menunames.h"
#include "app/module1.h"
#include "app/sessionclock.h"
#include "app/surewindow.h"
#include "app/wipeit.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "platform/design.h"
#include "platform/strings.h"
#include "prefs/colours.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/invoice.h"
#include "printing/sessionsheets.h"
#include "printing/windowprints.h"
#include "session/kvwindow_design.h"
#include "session/money.h"
#include "session/totals.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "tools/calwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"
#include "tools/toolkeys.h"
#include "tools/twindow.h"

namespace kv {

namespace {
WindowSlot<win::kvwindow> slot;
}  // namespace

// In namespace kv this name is the accessor, while the class is win::kvwindow. Code inside kv::win
// therefore writes kv:: in front of the window accessors it calls.
win::kvwindow& kvwindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

// Asked at every enter and leave, so switching the setting takes effect without binding the fields
// again.
bool highlighting() { return TextEquals(Module1::hilight, "yes"); }

// The field is a member pointer because the table is a compile-time constant, made before there is
// a window; bindEvents applies it to `this`.
struct ClientField {
  EditField& (kvwindow::*field)();
  const char* cleared;  // what a Shift-click leaves
  // None leaves LostFocus unbound, so the text stays exactly as typed.
  enum { None, Title, Upper } onLeaving;
};

constexpr std::array<ClientField, 12> kClientFields = {{
    {&kvwindow::projectname, "", ClientField::Title},
    {&kvwindow::companyname, "", ClientField::Title},
    {&kvwindow::clientname, "", ClientField::Title},
    {&kvwindow::clientstreet, "", ClientField::Title},
    {&kvwindow::clientcity, "", ClientField::Title},
    {&kvwindow::clientcounty, "", ClientField::Title},
    {&kvwindow::clientcode, "", ClientField::Upper},
    {&kvwindow::clientcountry, "", ClientField::Upper},
    // Phone numbers, addresses and web sites are kept as typed.
    {&kvwindow::clientphone, "", ClientField::None},
    {&kvwindow::clientmobile, "", ClientField::None},
    {&kvwindow::clientemail, "", ClientField::None},
    {&kvwindow::clientwebsite, "www.", ClientField::None},
}};

struct RenamableLabel {
  StaticText& (kvwindow::*label)();
  // True when renaming the label has to mark the preferences as changed; the stock names below
  // leave that mark alone.
  bool setting;
};

constexpr std::array<RenamableLabel, 14> kRenamable = {{
    {&kvwindow::project, true},
    {&kvwindow::name, true},
    {&kvwindow::Street, true},
    {&kvwindow::city, true},
    {&kvwindow::country, true},
    {&kvwindow::phone, true},
    {&kvwindow::mobile, true},
    {&kvwindow::email, true},
    {&kvwindow::web, true},
    {&kvwindow::adatname, false},
    {&kvwindow::datname, false},
    {&kvwindow::cassname, false},
    {&kvwindow::cdname, false},
    {&kvwindow::zipname, false},
}};

// The position in this table is the stock item's number. The cost and total tables, `counted` and
// StockUsed go by the same number, so a new or moved item has to take the same place in the three
// tables.
constexpr std::array<EditField& (kvwindow::*)(), kvwindow::kStockItems> kStockCounts = {
    &kvwindow::adatcount, &kvwindow::datcount, &kvwindow::casscount, &kvwindow::cdcount, &kvwindow::zipcount};
constexpr std::array<EditField& (kvwindow::*)(), kvwindow::kStockItems> kStockCosts = {
    &kvwindow::adatcost, &kvwindow::datcost, &kvwindow::casscost, &kvwindow::cdcost, &kvwindow::zipcost};
constexpr std::array<EditField& (kvwindow::*)(), kvwindow::kStockItems> kStockCostTotals = {
    &kvwindow::adatcosttotal, &kvwindow::datcosttotal, &kvwindow::casscosttotal, &kvwindow::cdcosttotal,
    &kvwindow::zipcosttotal};

// The first character of each row is the key ContextualMenu1_Action compares; the words after it
// can change freely, but that character has to stay unique and match its test there.
constexpr std::array<const char*, 12> kMenuRows = {
    "1 Track, cues and EFX widow",
    "2 Song Lyrics window",
    "3 Note pad",
    "4 Track sheet customise window",
    "5 Prefs window",
    "6 People window",
    "7 Player Base",
    "8 Midi window",
    "9 Session Diary",
    "0 Calculator",
    "H Help window",
    "T Tuner",
};

}  // namespace

// build has to run before bindEvents, which reaches for the controls by their accessors and hangs
// handlers on them.
kvwindow::kvwindow() : Window("kvwindow") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, kvwindowDesign());
  build(*this, kvwindowControls());
  bindEvents();
  bindMenu(menu::FilePrintWindow, [this] { return FilePrintWindow_Action(); });
}

void kvwindow::bindEvents() {
  for (const ClientField& c : kClientFields) {
    EditField& f = (this->*c.field)();
    bindHover(f, Module1::inputcell);
    // Capturing `f` by reference binds the control itself, not the loop's variable, so the handler
    // stays good after the loop for as long as the control lives.
    f.MouseDown = [this, &f, cleared = c.cleared](int, int) { return client_MouseDown(f, cleared); };
    f.TextChange = [this] { client_TextChange(); };
    if (c.onLeaving != ClientField::None)
      f.LostFocus = [this, &f, upper = c.onLeaving == ClientField::Upper] { client_LostFocus(f, upper); };
  }

  for (int i = 0; i < 20; ++i) {
    for (EditField* f : {&date1(i), &starttime1(i), &stoptime1(i), &songtitle(i)}) bindHover(*f, Module1::inputcell);
    date1(i).MouseDown = [this, i](int x, int y) { return date1_MouseDown(i, x, y); };
    date1(i).GotFocus = [this, i] { date1_GotFocus(i); };
    date1(i).TextChange = [this, i] { date1_TextChange(i); };
    starttime1(i).MouseDown = [this, i](int x, int y) { return starttime1_MouseDown(i, x, y); };
    starttime1(i).GotFocus = [this, i] { starttime1_GotFocus(i); };
    starttime1(i).TextChange = [this, i] { starttime1_TextChange(i); };
    stoptime1(i).MouseDown = [this, i](int x, int y) { return stoptime1_MouseDown(i, x, y); };
    stoptime1(i).GotFocus = [this, i] { stoptime1_GotFocus(i); };
    stoptime1(i).TextChange = [this, i] { stoptime1_TextChange(i); };
    total1(i).GotFocus = [this, i] { total1_GotFocus(i); };
    num(i).MouseDown = [this, i](int x, int y) { return num_MouseDown(i, x, y); };

    songtitle(i).MouseDown = [this, i](int x, int y) { return songtitle_MouseDown(i, x, y); };
    songtitle(i).GotFocus = [this, i] { songtitle_GotFocus(i); };
    songtitle(i).TextChange = [this, i] { songtitle_TextChange(i); };
    songtitle(i).LostFocus = [this, i] { songtitle_LostFocus(i); };
    // Song lengths rest on the total colour, unlike the row's other hover fields, which rest on
    // the input colour.
    bindHover(songlen(i), Module1::totalcell);
    songlen(i).MouseDown = [this, i](int x, int y) { return songlen_MouseDown(i, x, y); };
    songlen(i).TextChange = [this, i] { songlen_TextChange(i); };

    PA(i).MouseDown = [this, i](int x, int y) { return PA_MouseDown(i, x, y); };
    led(i).MouseDown = [this, i](int x, int y) { return led_MouseDown(i, x, y); };
    t(i).MouseDown = [this, i](int x, int y) { return t_MouseDown(i, x, y); };
  }
  calculatehoursbutton().Action = [this] { calculatehoursbutton_Action(); };
  showtotalhours().TextChange = [this] { showtotalhours_TextChange(); };

  for (EditField* f : {&hourlyrate(), &flatfee()}) {
    bindHover(*f, Module1::inputcell);
    f->MouseDown = [this, f](int, int) { return rate_MouseDown(*f); };
  }
  // paidfield joins only this loop: a change to it recalculates, but it has neither the hover
  // colours nor the Shift-click of the two rates.
  for (EditField* f : {&hourlyrate(), &flatfee(), &paidfield()}) f->TextChange = [this] { rate_TextChange(); };
  hourlyrate().LostFocus = [this] { hourlyrate_LostFocus(); };
  showstudiotime().TextChange = [this] { showstudiotime_TextChange(); };
  andbutt().Action = [this] { andor_Action(); };
  orbutt().Action = [this] { andor_Action(); };
  orbutt().MouseDown = [this](int x, int y) { return orbutt_MouseDown(x, y); };
  calculatestudiotime().Action = [this] { calculatestudiotime_Action(); };

  for (int k = 0; k < kStockItems; ++k) {
    for (EditField* f : {&stockCount(k), &stockCost(k)}) {
      bindHover(*f, Module1::inputcell);
      f->MouseDown = [this, f](int, int) { return stock_MouseDown(*f); };
    }
    stockCount(k).TextChange = [this, k] { stockcount_TextChange(k); };
    stockCost(k).TextChange = [this, k] { stockcost_TextChange(k); };
  }
  showtotalstock().TextChange = [this] { showtotalstock_TextChange(); };
  calculatestockbutton().Action = [this] { calculatestockbutton_Action(); };

  showtotalrecorded().TextChange = [this] { showtotalrecorded_TextChange(); };
  calculatetimeButton().Action = [this] { calculatetimeButton_Action(); };
  BevelButton4().Action = [this] { BevelButton4_Action(); };
  StaticText8().MouseDown = [this](int x, int y) { return StaticText8_MouseDown(x, y); };
  StaticText33().MouseDown = [this](int x, int y) { return StaticText33_MouseDown(x, y); };

  ContextualMenu1().Open = [this] { ContextualMenu1_Open(); };
  ContextualMenu1().Action = [this](const std::string& item) { ContextualMenu1_Action(item); };
  tracksheetbutton().Action = [this] { tracksheetbutton_Action(); };
  invoicebutton().Action = [this] { invoicebutton_Action(); };
  Prefs().Action = [this] { Prefs_Action(); };

  Timer1().Action = [this] { Timer1_Action(); };
  startbutt().Action = [this] { startbutt_Action(); };
  stopbutt().Action = [this] { stopbutt_Action(); };
  resetbutt().Action = [this] { resetbutt_Action(); };

  for (const RenamableLabel& r : kRenamable) {
    StaticText& label = (this->*r.label)();
    label.MouseDown = [this, &label, setting = r.setting](int, int) { return renamable_MouseDown(label, setting); };
  }
}

// ------------------------------------------------------------------------------------------ window events

void kvwindow::Open() {
  // Every row of an array explains itself the same way; total1 has nothing to explain.
  struct RowHelp {
    // Has to be spelled exactly as the control array is named, since the controls are fetched by
    // this string and a row number.
    const char* array;
    const char* text;
  };
  static constexpr std::array<RowHelp, 9> kRowHelp = {{
      {"date1", "click here to enter the date"},
      {"starttime1", "click here to enter the session start time"},
      {"stoptime1", "click here to enter the session stop time"},
      {"songtitle", "enter the song title here"},
      {"songlen", "enter the song length here"},
      {"num", "click here to open the date notes window. If bold & underlined, date notes present"},
      {"PA", "click here to open the song data window"},
      {"t", "if visible, track listing is present. Click to open track list window"},
      {"led", "if visible, lyrics present. Click to open lyrics window"},
  }};
  // A row's balloon texts all go before its tags, the order the views have always been told them in.
  for (int i = 0; i < 20; ++i) {
    for (const RowHelp& h : kRowHelp) get<Control>(h.array, i).setHelpText(h.text);
    for (const RowHelp& h : kRowHelp) get<Control>(h.array, i).setHelpTag(h.text);
  }
}

void kvwindow::Activate() {
  // The window may be moved sideways for good, but it comes back to its own height.
  setTop(50);
  // Applied at each activation, so that a scheme chosen in another window shows when this one
  // comes forward.
  applyColourScheme(Module1::colorscheme);
  refresh();
}

bool kvwindow::FilePrintWindow_Action() {
  // The application's handler prints the window.
  return false;
}

bool kvwindow::CancelClose() {
  // The main window is never closed on its own: its close box quits, with the quit's questions.
  app().chooseMenu(menu::FileQuit);
  // True refuses this close; whether the program ends is up to the quit command chosen above.
  return true;
}

bool kvwindow::KeyDown(const std::string& /*key*/) {
  // Held function keys open the tool windows here, in the order F1 player base, F2 MIDI settings,
  // F3 diary, F5 people, Help help viewer, F6 calculator, F7 note pad.
  showToolWindowsForHeldKeys({kKeyF1, kKeyF2, kKeyF3, kKeyF5, kKeyHelp, kKeyF6, kKeyF7});
  return false;
}

// ------------------------------------------------------------------------------------------ hover, rows

// `restBack` is the scheme's colour itself, read when the pointer leaves: the scheme may change meanwhile.
void kvwindow::bindHover(EditField& field, const Color& restBack) {
  // Entering swaps the two input colours, so the field shows inverted, and leaving puts the text
  // colour and `restBack` back. The handlers keep references, so `restBack` has to be a colour
  // that outlives the field, as Module1's do; a temporary would be gone by the first leave.
  field.MouseEnter = [&field] {
    if (!highlighting()) return;
    field.setBackColor(Module1::inputtext);
    field.setTextColor(Module1::inputcell);
  };
  field.MouseExit = [&field, &restBack] {
    if (!highlighting()) return;
    field.setBackColor(restBack);
    field.setTextColor(Module1::inputtext);
  };
}

// `item` runs from 0 to kStockItems - 1 and is not checked, here or in the two accessors below.
EditField& kvwindow::stockCount(int item) { return (this->*kStockCounts[static_cast<std::size_t>(item)])(); }
EditField& kvwindow::stockCost(int item) { return (this->*kStockCosts[static_cast<std::size_t>(item)])(); }
EditField& kvwindow::stockCostTotal(int item) { return (this->*kStockCostTotals[static_cast<std::size_t>(item)])(); }

// ------------------------------------------------------------------------------------------ client block

bool kvwindow::client_MouseDown(EditField& field, const char* cleared) {
  if (held(kShift)) field.setText(cleared);
  return false;
}

void kvwindow::client_TextChange() { Module1::TextHasChanged = true; }

void kvwindow::client_LostFocus(EditField& field, bool upper) {
  // Done on leaving rather than at each change, so the text is not rewritten while it is being
  // typed.
  field.setText(upper ? Uppercase(field.text()) : TitleCase(field.text()));
}

// ------------------------------------------------------------------------------------------ date rows

bool kvwindow::date1_MouseDown(int index, int, int) {
  if (held(kShift)) date1(index).setText("");
  // Tested after Shift, so with both keys held the field ends with today's date.
  if (held(kOption)) date1(index).setText(Module1::today);
  return false;
}

void kvwindow::date1_GotFocus(int index) {
  // Only an empty field is filled: moving through the rows never overwrites a date already
  // entered.
  if (date1(index).text().empty()) date1(index).setText(Module1::today);
}

void kvwindow::date1_TextChange(int) { Module1::TextHasChanged = true; }

bool kvwindow::starttime1_MouseDown(int index, int, int) {
  if (held(kShift)) starttime1(index).setText("");
  if (held(kOption)) {
    // Called before Module1::time is read, because the stamp put in the field is taken from there.
    timer();
    starttime1(index).setText(Module1::time);
  }
  return false;
}

void kvwindow::starttime1_GotFocus(int index) {
  timer();
  if (starttime1(index).text().empty()) starttime1(index).setText(Module1::time);
}

void kvwindow::starttime1_TextChange(int index) {
  // While a row has no stop time, a new start leaves its total alone. Once it has one, rowTotal
  // goes first, so that timecalc runs with the row's new total in place.
  if (!stoptime1(index).text().empty()) {
    rowTotal(index);
    timecalc();
  }
  Module1::TextHasChanged = true;
}

bool kvwindow::stoptime1_MouseDown(int index, int, int) {
  if (held(kShift)) stoptime1(index).setText("");
  if (held(kOption)) {
    timer();
    stoptime1(index).setText(Module1::time);
  }
  return false;
}

void kvwindow::stoptime1_GotFocus(int index) {
  timer();
  if (stoptime1(index).text().empty()) stoptime1(index).setText(Module1::time);
}

void kvwindow::stoptime1_TextChange(int index) {
  // Runs for an emptied stop too, unlike the start's handler, which puts the row back to 00.00.
  rowTotal(index);
  timecalc();
  Module1::TextHasChanged = true;
}

// Writes the row's length as hours and minutes, not as a decimal fraction. From 22:30 to 01:15 the
// stop hour becomes 25, the differences are 3 hours and -15 minutes, and the borrow below makes
// them 2 and 45, shown as 02.45.
void kvwindow::rowTotal(int index) {
  const std::string& start = starttime1(index).text();
  const std::string& stop = stoptime1(index).text();
  // A row that has not both ends bills nothing: an emptied stop must not count as midnight.
  if (start.empty() || stop.empty()) {
    total1(index).setText("00.00");
    return;
  }
  // Hours are the first two characters and minutes the last two, whatever stands between them.
  int stopHours = ToInt32(Val(Left(stop, 2)));
  const int stopMinutes = ToInt32(Val(Right(stop, 2)));
  const int startHours = ToInt32(Val(Left(start, 2)));
  const int startMinutes = ToInt32(Val(Right(start, 2)));
  // A stop earlier than the start is taken as the next day, so 10:30 to 10:15 gives 23.45. Equal
  // times stay on the same day and give 00.00, so a row cannot show a full 24 hours.
  if (stopHours < startHours || (stopHours == startHours && stopMinutes < startMinutes)) stopHours += 24;
  int hours = stopHours - startHours;
  int minutes = stopMinutes - startMinutes;
  // Borrows an hour when the minutes come out negative, which keeps them between 0 and 59 for
  // times with proper minutes.
  if (stopMinutes < startMinutes) {
    minutes += 60;
    --hours;
  }
  total1(index).setText(twoDigits(Str(hours)) + "." + twoDigits(Str(minutes)));
}

void kvwindow::total1_GotFocus(int) { timecalc(); }

bool kvwindow::num_MouseDown(int index, int, int) {
  // Here `sid` holds a date row's index, not a song's; it is set before the modal window opens, as
  // showModal returns only when that window is done.
  Module1::sid = index;
  kv::infowindow().infodate().setCaption(date1(index).text());
  kv::infowindow().showModal();
  return false;
}

void kvwindow::calculatehoursbutton_Action() {
  // Option opens the wipe window in place of the calculation, not before it.
  if (held(kOption))
    kv::Wipeit().showModal();
  else
    timecalc();
}

void kvwindow::showtotalhours_TextChange() { Module1::TextHasChanged = true; }

// ------------------------------------------------------------------------------------------ rates

bool kvwindow::rate_MouseDown(EditField& field) {
  if (held(kShift)) field.setText("");
  return false;
}

void kvwindow::rate_TextChange() {
  Module1::TextHasChanged = true;
  calcstudiotime();
}

void kvwindow::hourlyrate_LostFocus() {
  // Rounds the rate to whole cents once typing is over; rate_TextChange does not, as that would
  // rewrite a half-typed number. The recalculation follows because the rewritten rate can differ
  // from the one typed.
  hourlyrate().setText(money::text(money::toCents(Val(hourlyrate().text())), 2));
  calcstudiotime();
}

void kvwindow::showstudiotime_TextChange() {
  Module1::TextHasChanged = true;
  // Read back to the cent, however large: single precision would lose the cents of amounts over 100,000.
  showstudiotime().setText(money::text(money::toCents(Val(showstudiotime().text())), 4));
}

void kvwindow::andor_Action() {
  calcstudiotime();
  Module1::TextHasChanged = true;
}

bool kvwindow::orbutt_MouseDown(int, int) {
  // Shows the flat fee as soon as the mouse goes down; the button's Action then runs
  // calcstudiotime through andor_Action.
  showstudiotime().setText(flatfee().text());
  Module1::TextHasChanged = true;
  return false;
}

void kvwindow::calculatestudiotime_Action() { calcstudiotime(); }

// ------------------------------------------------------------------------------------------ stock rows

bool kvwindow::stock_MouseDown(EditField& field) {
  if (held(kShift)) {
    // A text set by code does not count as changed by a person, yet this one is a person's doing.
    // The flag tells stockcount_TextChange so, and is dropped at once so that later texts set by
    // code are not reported as stock used. Cost fields share this handler but take no notice of
    // the flag.
    clearingByPerson_ = true;
    field.setText("");
    clearingByPerson_ = false;
  }
  return false;
}

// Reports how far a person moved the count from the last known one: from 5 to 8 gives 3 used, and
// clearing 8 gives -8, since an empty text reads as 0. Typing 12 into an empty field reports 1 and
// then 11, so the steps still add up to 12.
void kvwindow::stockcount_TextChange(int item) {
  EditField& field = stockCount(item);
  const int count = ToInt32(Val(field.text()));
  auto& before = counted[static_cast<std::size_t>(item)];
  if (field.changedByPerson() || clearingByPerson_) {
    // Both counts are held to the 32-bit range, but their difference need not be.
    const int used = ToInt32(static_cast<double>(count) - before);
    // StockUsed is an optional callback, so it is tested before the call.
    if (used != 0 && TextEquals(Module1::ss, "yes") && StockUsed) StockUsed(item, used);
  }
  // Moves on even when nothing is reported. A count set by code, or changed while the `ss` setting
  // is off, becomes the new starting point and is not reported later as use.
  before = count;
  calcstock();
  Module1::TextHasChanged = true;
}

void kvwindow::stockcost_TextChange(int) {
  Module1::TextHasChanged = true;
  calcstock();
}

void kvwindow::showtotalstock_TextChange() {
  Module1::TextHasChanged = true;
  // Goes through whole cents as showstudiotime does, for the same reason.
  showtotalstock().setText(money::text(money::toCents(Val(showtotalstock().text())), 4));
}

void kvwindow::calculatestockbutton_Action() {
  if (held(kOption))
    kv::Wipeit().showModal();
  else
    calcstock();
}

// ------------------------------------------------------------------------------------------ song rows

bool kvwindow::songtitle_MouseDown(int index, int, int) {
  if (held(kShift)) {
    songtitle(index).setText("");
    // The copies go with the field, so that realTitle gives an empty title whether songflag is set
    // or not.
    Module1::temp[static_cast<std::size_t>(index)].clear();
    savedTitles[static_cast<std::size_t>(index)].clear();
  }
  if (held(kOption)) copySongToHeader(index, realTitle(index), false);
  return false;
}

std::string kvwindow::realTitle(int index) {
  // With songflag set the fields do not stand for the titles, so prints and song copies that read
  // them directly could take the wrong text. `at` throws for an index outside the array.
  if (Module1::songflag) return savedTitles.at(static_cast<std::size_t>(index));
  return songtitle(index).text();
}

// A copy of the titles as they are now, with untitled rows kept as empty strings, so that a
// position in the array is also the song's row.
std::array<std::string, 20> kvwindow::songTitles() {
  std::array<std::string, 20> titles;
  for (std::size_t i = 0; i < titles.size(); ++i) titles[i] = realTitle(static_cast<int>(i));
  return titles;
}

// Focus alone makes this the current song, so prints that work on `sid` follow the title last
// entered.
void kvwindow::songtitle_GotFocus(int index) { Module1::sid = index; }

void kvwindow::songtitle_TextChange(int) { Module1::TextHasChanged = true; }

void kvwindow::songtitle_LostFocus(int index) { songtitle(index).setText(TitleCase(songtitle(index).text())); }

bool kvwindow::songlen_MouseDown(int index, int, int) {
  // A cleared length is a written zero, not an empty text, in the same form as an empty session
  // row's total.
  if (held(kShift)) songlen(index).setText("00.00");
  return false;
}

void kvwindow::songlen_TextChange(int) {
  CalcSong();
  Module1::TextHasChanged = true;
}

void kvwindow::showtotalrecorded_TextChange() { Module1::TextHasChanged = true; }

void kvwindow::calculatetimeButton_Action() {
  // Unlike the hours and stock buttons, this one calculates in either case. The wipe window is
  // modal, so the length is worked out after it closes and reflects what was wiped.
  if (held(kOption)) kv::Wipeit().showModal();
  showtotalrecorded().setText(recordedLength(":"));
}

void kvwindow::BevelButton4_Action() { printfromdialog(printsonglist); }

bool kvwindow::StaticText8_MouseDown(int, int) {
  info();
  // Set only after info() returns, so during that call realTitle still reads the fields.
  Module1::songflag = true;
  return false;
}

bool kvwindow::StaticText33_MouseDown(int, int) {
  song();
  // Cleared only after song() returns, so during that call realTitle still gives the saved titles.
  Module1::songflag = false;
  return false;
}

// ------------------------------------------------------------------------------------------ navigation

bool kvwindow::PA_MouseDown(int index, int x, int y) {
  Module1::sid = index;
  // The click comes relative to the control, so its corner is added to place the menu in the
  // window: a click at x 5 on a control whose left is 40 opens the menu at 45.
  ContextualMenu1().popup(PA(index).left() + x, PA(index).top() + y);
  return false;
}

void kvwindow::ContextualMenu1_Open() {
  for (const char* row : kMenuRows) ContextualMenu1().append(row);
}

void kvwindow::ContextualMenu1_Action(const std::string& item) {
  // The item's first character ("1" .. "9", "0", "H", "T") names the window shown here.
  const std::string key = Left(item, 1);
  // The keys are distinct, so at most one of these tests opens a window, and an item with another
  // first character opens none. The comparison is case-sensitive: H and T have to be capitals.
  if (key == "1") kv::lbwindow().showModal();
  if (key == "2") kv::lyricswindow().showModal();
  if (key == "3") kv::noteswindow().showModal();
  if (key == "4") kv::cuswindow().showModal();
  if (key == "5") kv::prefswindow().showModal();
  if (key == "6") kv::peoplewindow().showModal();
  if (key == "7") kv::Pbwindow().showModal();
  if (key == "8") kv::Midiwindow().showModal();
  if (key == "9") kv::Dwindow().showModal();
  if (key == "0") kv::Calwindow().showModal();
  if (key == "H") kv::DMDisplayWindow().showModal();
  if (key == "T") kv::twindow().showModal();
}

bool kvwindow::led_MouseDown(int index, int, int) {
  Module1::sid = index;
  kv::lyricswindow().showModal();
  return false;
}

bool kvwindow::t_MouseDown(int index, int, int) {
  Module1::sid = index;
  kv::lbwindow().showModal();
  return false;
}

void kvwindow::tracksheetbutton_Action() {
  if (confirmed("Print blank track sheet with multiples of " + Module1::tc + " tracks?"))
    printfromdialog(printblanksheet);
}

void kvwindow::invoicebutton_Action() {
  // Option shows the preferences first, and the invoice is printed once they are closed, so
  // changes made there can still reach it.
  if (held(kOption)) kv::prefswindow().showModal();
  printfromdialog(printoutinvoice);
}

void kvwindow::Prefs_Action() {
  // Option is tested first and returns, so it wins when Shift is held too. Shift saves the
  // preferences without opening their window.
  if (held(kOption)) {
    kv::cuswindow().showModal();
    return;
  }
  if (held(kShift))
    saveprefs();
  else
    kv::prefswindow().showModal();
}

// ------------------------------------------------------------------------------------------ stopwatch

void kvwindow::Timer1_Action() {
  // Each tick counts as one second, and carries go upwards in order: 0 hours, 59 minutes and 59
  // seconds becomes 60 seconds, then 60 minutes, then 1 hour with both others at 0. Hours have no
  // limit of their own.
  ++Module1::seconds;
  if (Module1::seconds >= 60) {
    Module1::seconds = 0;
    ++Module1::minutes;
  }
  if (Module1::minutes >= 60) {
    Module1::minutes = 0;
    ++Module1::hours;
  }
  watch(2).setCaption(twoDigits(Str(Module1::seconds)));
  watch(1).setCaption(twoDigits(Str(Module1::minutes)));
  watch(0).setCaption(twoDigits(Str(Module1::hours)));
}

// Changes only the timer's mode. The counters are kept, so starting after a stop goes on from the
// time shown.
void kvwindow::startbutt_Action() { Timer1().setMode(Timer::Multiple); }

void kvwindow::stopbutt_Action() { Timer1().setMode(Timer::Off); }

void kvwindow::resetbutt_Action() {
  // The timer is left as it is: reset during a run counts on from zero. The captions are set here
  // because otherwise they would change only at the next tick.
  Module1::hours = Module1::minutes = Module1::seconds = 0;
  for (int i = 0; i < 3; ++i) watch(i).setCaption("00");
}

// ------------------------------------------------------------------------------------------ labels

bool kvwindow::renamable_MouseDown(StaticText& label, bool setting) {
  auto& editor = kv::edit();
  editor.Field().setText(label.caption());
  editor.showModal();
  // showModal returns once the editor is closed, and the caption then takes whatever its field
  // holds. For a setting the preferences are marked as changed even if the text came back the
  // same.
  label.setCaption(editor.Field().text());
  if (setting) Module1::prefshavechanged = true;
  return false;
}

}  // namespace kv::win
