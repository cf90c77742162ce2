/*
 * Builds and runs the preferences window, whose controls hold some settings as their own text
 * while Module1 holds others as values. The constructor creates the controls and attaches handlers
 * by walking name tables, so a field's behaviour depends on which tables list it. Handlers carry
 * edits from the controls into Module1; Activate goes the other way, showing Module1's choices and
 * the main window's colours. Key presses in settings fields and presses on the choice controls set
 * Module1::prefshavechanged. Done calls saveprefs only when that flag is set, Save calls it
 * regardless, and Use applies the settings without writing them.
 */
#include "prefs/prefswindow.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "app/edit.h"
#include "app/menubar.h"
#include "app/module1.h"
#include "people/peoplewindow.h"
#include "platform/design.h"
#include "platform/menu.h"
#include "platform/strings.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow_design.h"
#include "printing/cuswindow.h"
#include "session/kvwindow.h"
#include "tools/calwindow.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::prefswindow> slot;
}  // namespace

win::prefswindow& prefswindow() { return slot.get(); }

// Deducts used pieces from the in-stock number shown for one item. The sum is done on the field's
// own text: "12" with 3 used becomes 9. There is no floor at zero, so "2" with 5 used becomes -3.
void takestock(int item, int used) {
  // Callers pass a position in this list, 0 for adatsfield up to 4 for zipsfield, so reordering it
  // would deduct from the wrong item.
  static constexpr std::array<const char*, 5> kInStock = {"adatsfield", "datsfield", "casssfield", "cdsfield",
                                                          "zipsfield"};
  // An item number outside the list is ignored and no field changes.
  if (item < 0 || item >= static_cast<int>(kInStock.size())) return;
  EditField& f = kv::prefswindow().get<EditField>(kInStock[static_cast<std::size_t>(item)]);
  f.setText(Str(static_cast<double>(ToInt32(Val(f.text()))) - used));
}

}  // namespace kv

namespace kv::win {

namespace {

// What leaving a field makes of its text.
enum class Leave { Keep, Title, Upper, Lower, Money };

// Pairs a field's name, by which CreateControls looks it up, with the form its text takes.
struct FieldRule {
  const char* name;
  Leave leave;
};

// The fields whose text is brought to a fixed form on leaving (or kept as typed).
constexpr std::array<FieldRule, 26> kLeaveRules = {{
    {"mystudioname", Leave::Keep},   {"myname", Leave::Keep},       {"mystreet", Leave::Title},
    {"mycity", Leave::Title},        {"mycounty", Leave::Title},    {"mycode", Leave::Upper},
    {"mycountry", Leave::Upper},     {"myphone", Leave::Keep},      {"mymobile", Leave::Keep},
    {"myemail", Leave::Lower},       {"mywebsite", Leave::Lower},   {"hourlyrate", Leave::Keep},
    {"companyartist", Leave::Title}, {"countystate", Leave::Title}, {"codezip", Leave::Title},
    {"addtext", Leave::Keep},        {"adatname", Leave::Title},    {"datname", Leave::Title},
    {"cassname", Leave::Title},      {"cdname", Leave::Title},      {"zipname", Leave::Title},
    {"adatprice", Leave::Money},     {"datprice", Leave::Money},    {"cassprice", Leave::Money},
    {"cdprice", Leave::Money},       {"zipprice", Leave::Money},
}};

// The stock level fields and the Module1 integers that take their numbers when they are left.
struct LevelField {
  const char* name;
  std::int32_t* level;
};

// Names here must not also stand in kLeaveRules: both tables assign LostFocus, and the later
// assignment would replace the earlier one.
const std::array<LevelField, 10> kLevelFields = {{
    {"adatsfield", &Module1::adats},
    {"adatscfield", &Module1::adatsc},
    {"datsfield", &Module1::dats},
    {"datscfield", &Module1::datsc},
    {"casssfield", &Module1::casss},
    {"cassscfield", &Module1::casssc},
    {"cdsfield", &Module1::cds},
    {"cdscfield", &Module1::cdsc},
    {"zipsfield", &Module1::zips},
    {"zipscfield", &Module1::zipsc},
}};

// Fields a key press in which marks the settings changed, besides the gear-name arrays.
constexpr std::array<const char*, 39> kSettingsFields = {
    "mystudioname", "myname",    "mystreet",    "mycity",     "mycounty",      "mycode",      "mycountry", "myphone",
    "mymobile",     "myemail",   "mywebsite",   "hourlyrate", "companyartist", "countystate", "codezip",   "addtext",
    "addtaxfield",  "abnfield",  "labelfield",  "adatname",   "datname",       "cassname",    "cdname",    "zipname",
    "adatprice",    "datprice",  "cassprice",   "cdprice",    "zipprice",      "adatsfield",  "datsfield", "casssfield",
    "cdsfield",     "zipsfield", "adatscfield", "datscfield", "cassscfield",   "cdscfield",   "zipscfield"};

// Of the settings fields, the ABN and label fields alone keep their design's colours on activation.
bool keepsDesignColours(std::string_view name) { return name == "abnfield" || name == "labelfield"; }

// The captions an address label gets back when it has been emptied, St(3) first.
constexpr std::array<const char*, 11> kAddressDefaults = {"Studio Name",    "Your name", "Street", "City",
                                                          "Cty/State/Prov", "Code/zip",  "Ctry",   "Phone #",
                                                          "Mobile #",       "E-mail",    "Web"};

// The currency signs by popup row.
constexpr std::array<const char*, 4> kSigns = {"", "£", "$", "€"};

// A two-state button and the Module1 text that holds its state as "yes" or "no". The pointer lets
// one handler serve every row.
struct Switch {
  const char* button;
  std::string* flag;
};

// These buttons share the captions "on" and "--". The hilight button has captions of its own and
// is therefore wired separately.
const std::array<Switch, 7> kSwitches = {{
    {"pitsbut", &Module1::pits},
    {"piinbut", &Module1::piin},
    {"cutbut", &Module1::cut},
    {"addtaxbut", &Module1::addtax},
    {"cidbut", &Module1::cid},
    {"swbut", &Module1::sw},
    {"ssbut", &Module1::ss},
}};

// Anything other than "yes", an empty flag included, counts as off.
bool isYes(const std::string& flag) { return TextEquals(flag, "yes"); }

void showSwitch(BevelButton& b, bool on, const char* onCaption, const char* offCaption) {
  b.setCaption(on ? onCaption : offCaption);
  b.setValue(on);
}

}  // namespace

prefswindow::prefswindow() : Window("prefswindow") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, prefswindowDesign());
  CreateControls();
}

void prefswindow::CreateControls() {
  // The controls have to exist before the lookups by name below, so this comes first.
  build(*this, prefswindowControls());
  // The rows must stand in the order of kSigns, because Activate and signpopup_Change translate
  // between row and sign purely by position.
  for (const std::string& row : signpopupRows()) signpopup().addRow(row);

  for (const char* name : kSettingsFields)
    get<EditField>(name).KeyDown = [this](const std::string&) { return field_KeyDown(); };
  for (int i = 0; i < 10; ++i) fxfield(i).KeyDown = [this](const std::string&) { return field_KeyDown(); };
  for (int i = 0; i < 20; ++i) midifield(i).KeyDown = [this](const std::string&) { return field_KeyDown(); };

  // Shift-click emptying: every settings field but countystate (emptied on gaining the focus instead) and
  // the ABN and label fields, which have no such handling.
  for (const char* name : kSettingsFields) {
    const std::string n = name;
    if (n == "countystate" || n == "abnfield" || n == "labelfield") continue;
    EditField& f = get<EditField>(n);
    // f refers to the control itself, not to a loop variable, so the captured reference stays good
    // after this pass ends.
    f.MouseDown = [this, &f](int, int) { return field_MouseDown(f); };
  }
  // The index is captured by value and the array member is looked up again at each click.
  for (int i = 0; i < 10; ++i) fxfield(i).MouseDown = [this, i](int, int) { return field_MouseDown(fxfield(i)); };
  for (int i = 0; i < 20; ++i) midifield(i).MouseDown = [this, i](int, int) { return field_MouseDown(midifield(i)); };
  countystate().GotFocus = [this] { countystate_GotFocus(); };

  for (const FieldRule& r : kLeaveRules) {
    EditField& f = get<EditField>(r.name);
    // Copied into a local and captured by value, so that the handler depends on nothing that ends
    // with the loop pass.
    const Leave leave = r.leave;
    f.LostFocus = [&f, leave] {
      switch (leave) {
        case Leave::Keep:
          break;
        case Leave::Title:
          f.setText(TitleCase(f.text()));
          break;
        case Leave::Upper:
          f.setText(Uppercase(f.text()));
          break;
        case Leave::Lower:
          f.setText(Lowercase(f.text()));
          break;
        case Leave::Money:
          // The text is reduced to its number and padded to two digits on each side of the point:
          // "7.5" becomes "07.50", and text without a number becomes "00.00".
          f.setText(Format(Val(f.text()), "00.00"));
          break;
      }
    };
  }
  for (const LevelField& l : kLevelFields) {
    EditField& f = get<EditField>(l.name);
    std::int32_t* level = l.level;
    // Until the field is left, Module1 keeps the earlier level; typing alone does not update it.
    f.LostFocus = [&f, level] { *level = ToInt32(Val(f.text())); };
  }
  addtaxfield().LostFocus = [this] { addtaxfield_LostFocus(); };

  // Every label gets the handler; St_MouseDown itself turns away those that are not address lines.
  for (int i = 0; i < memberCount("St"); ++i) St(i).MouseDown = [this, i](int, int) { return St_MouseDown(i); };

  for (const Switch& s : kSwitches) {
    BevelButton& b = get<BevelButton>(s.button);
    std::string* flag = s.flag;
    // The Action handlers do not mark the settings changed. Without this MouseDown, a switch would
    // flip but Done would see nothing to save.
    b.MouseDown = [this](int, int) { return choice_MouseDown(); };
    b.Action = [this, &b, flag] { switch_Action(b, *flag); };
  }
  hilightbutton().MouseDown = [this](int, int) { return choice_MouseDown(); };
  hilightbutton().Action = [this] { hilightbutton_Action(); };
  for (RadioButton* r : {&t32but(), &t24but(), &t16but(), &t8but()})
    r->MouseDown = [this](int, int) { return choice_MouseDown(); };
  t32but().Action = [this] { t32but_Action(); };
  t24but().Action = [this] { t24but_Action(); };
  t16but().Action = [this] { t16but_Action(); };
  t8but().Action = [this] { t8but_Action(); };
  signpopup().MouseDown = [this](int, int) { return choice_MouseDown(); };
  signpopup().Change = [this] { signpopup_Change(); };
  cusbutt().Action = [this] { cusbutt_Action(); };

  done().Action = [this] { done_Action(); };
  save().Action = [this] { save_Action(); };
  use().Action = [this] { use_Action(); };
}

// ---------------------------------------------------------------------------------------------- window

void prefswindow::EnableMenuItems() { enableSaveAndQuit(menuBar()); }

// Brings the window into line with the current settings and colours. Main window colours are
// optional values: where one is not set, the controls keep the colour they have.
void prefswindow::Activate() {
  using namespace Module1;
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  for (int i = 0; i < memberCount("St"); ++i) St(i).setTextColor(label);
  for (int i = 0; i < 10; ++i) {
    fxfield(i).setBackColor(inputcell);
    fxfield(i).setTextColor(inputtext);
  }
  for (int i = 0; i < 20; ++i) {
    midifield(i).setBackColor(inputcell);
    midifield(i).setTextColor(inputtext);
  }
  if (auto c = main.flatfee().backColor())
    for (const char* name : kSettingsFields)
      if (!keepsDesignColours(name)) get<EditField>(name).setBackColor(*c);
  if (auto c = main.flatfee().textColor())
    for (const char* name : kSettingsFields)
      if (!keepsDesignColours(name)) get<EditField>(name).setTextColor(*c);

  // The first matching sign selects its row. A sign that is not in kSigns leaves the popup's
  // selection as it was.
  for (std::size_t row = 0; row < kSigns.size(); ++row)
    if (TextEquals(cs, kSigns[row])) {
      signpopup().setListIndex(static_cast<int>(row));
      break;
    }

  // The choice is kept as text, so it is compared as text; any value besides these four leaves the
  // buttons untouched.
  if (TextEquals(tc, "8"))
    t8but().setValue(true);
  else if (TextEquals(tc, "16"))
    t16but().setValue(true);
  else if (TextEquals(tc, "24"))
    t24but().setValue(true);
  else if (TextEquals(tc, "32"))
    t32but().setValue(true);

  for (const Switch& s : kSwitches) showSwitch(get<BevelButton>(s.button), isYes(*s.flag), "on", "--");

  // Labels 3 to 13 map to entries 0 to 10, so St(3) falls back to "Studio Name" and St(13) to
  // "Web". Captions that hold text are left alone.
  for (int i = 3; i <= 13; ++i)
    if (St(i).caption().empty()) St(i).setCaption(kAddressDefaults[static_cast<std::size_t>(i - 3)]);
}

bool prefswindow::KeyDown(const std::string&) {
  // Held keys open the tool windows over this one, tested in the order Help, F1, F2, F3, F5, F6, F7.
  showToolWindowsForHeldKeys({kKeyHelp, kKeyF1, kKeyF2, kKeyF3, kKeyF5, kKeyF6, kKeyF7});
  return false;
}

void prefswindow::Open() {
  setTop(50);
  // Control names are put together from the item and a suffix: "cass" gives cassname, casssfield
  // and cassscfield. Renaming a control in the design would break these lookups.
  for (const char* item : {"adat", "dat", "cass", "cd", "zip"}) {
    const std::string n = item;
    get<Control>(n + "name").setHelpText("enter item name here");
    get<Control>(n + "sfield").setHelpText("enter how many you have in stock here");
    get<Control>(n + "scfield").setHelpText("enter a warning level here");
  }
  hilightbutton().setHelpText("if on-will cause the editable cells under the cursor to be hilighted");
}

// -------------------------------------------------------------------------------------------- handlers

bool prefswindow::field_MouseDown(EditField& f) {
  if (app().modifiers() & kShift) f.setText(&f == &mywebsite() ? "www." : "");
  return false;
}

bool prefswindow::field_KeyDown() {
  Module1::prefshavechanged = true;
  return false;
}

void prefswindow::countystate_GotFocus() {
  if (app().modifiers() & kShift) countystate().setText("");
}

// Lets the person edit an address label through the shared edit window. The caption is put into
// its field first, and the modal call must return before the field is read back. The settings are
// marked changed even if the text comes back the same.
bool prefswindow::St_MouseDown(int index) {
  if (index < 3 || index > 13) return false;
  auto& editor = kv::edit();
  editor.Field().setText(St(index).caption());
  editor.showModal();
  St(index).setCaption(editor.Field().text());
  Module1::prefshavechanged = true;
  return false;
}

void prefswindow::addtaxfield_LostFocus() { Module1::at = Val(addtaxfield().text()); }

bool prefswindow::choice_MouseDown() {
  Module1::prefshavechanged = true;
  return false;
}

// Stores the sign itself, not the row number. A row outside kSigns, such as -1 for no selection,
// leaves the stored sign unchanged.
void prefswindow::signpopup_Change() {
  const int row = signpopup().listIndex();
  if (row >= 0 && row < static_cast<int>(kSigns.size())) Module1::cs = kSigns[static_cast<std::size_t>(row)];
}

void prefswindow::hilightbutton_Action() {
  Module1::hilight = isYes(Module1::hilight) ? "no" : "yes";
  showSwitch(hilightbutton(), isYes(Module1::hilight), "Hilight ON", "Hilight OFF");
}

// Flips the flag in place; since flag refers to the Module1 string from kSwitches, the setting
// changes at once. Any value but "yes" turns to "yes".
void prefswindow::switch_Action(BevelButton& b, std::string& flag) {
  flag = isYes(flag) ? "no" : "yes";
  showSwitch(b, isYes(flag), "on", "--");
}

// Assigned as strings: GCC 12 at -O2 warns falsely (-Wrestrict) on a one-character literal assigned here.
void prefswindow::t32but_Action() { Module1::tc = std::string("32"); }
void prefswindow::t24but_Action() { Module1::tc = std::string("24"); }
void prefswindow::t16but_Action() { Module1::tc = std::string("16"); }
void prefswindow::t8but_Action() { Module1::tc = std::string("8"); }

void prefswindow::cusbutt_Action() { kv::cuswindow().showModal(); }

// Hides the window whatever saveprefs returns. After a failed write the changed flag is still set,
// so saveprefsonquit will try again.
void prefswindow::done_Action() {
  if (Module1::prefshavechanged) saveprefs();
  hide();
}

void prefswindow::save_Action() {
  const bool written = saveprefs();
  // Runs whether or not the write succeeded, so the main window takes the new prices, names and
  // rate for this session either way.
  usedontsave();
  // A failed write leaves the settings marked changed, so that quitting tries again.
  if (written) Module1::prefshavechanged = false;
  hide();
}

// Applies the settings for this session only. Clearing the flag keeps Done and quitting from
// writing them, though a later save writes the whole record and so includes them.
void prefswindow::use_Action() {
  usedontsave();
  Module1::prefshavechanged = false;
  hide();
}

}  // namespace kv::win
