/*
 * Builds the program's menu bar from a static table and hands out the one shared instance. The
 * first call of kv::Menu() runs the constructor, which walks designs() and appends a MenuItem for
 * each menu and, inside it, one for each entry. Code elsewhere reaches items by name through the
 * bar, as enableSaveAndQuit does, so a change made to an item shows wherever the bar is used.
 */
#include "app/menubar.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "app/menunames.h"

namespace kv {

// A local static is built once, on first use, and then lives until the program ends, so references
// to it may be kept.
win::Menu& Menu() {
  static win::Menu bar;
  return bar;
}

namespace {

// Only ever enables: items not named keep the state they have, and a name the bar does not hold is
// passed over.
void enable(MenuBar* bar, std::initializer_list<const char*> names) {
  // A window without a menu bar may pass null, and then nothing happens.
  if (!bar) return;
  for (const char* name : names)
    if (MenuItem* item = bar->find(name)) item->setEnabled(true);
}

}  // namespace

void enableSaveAndQuit(MenuBar* bar) { enable(bar, {menu::FileSave, menu::FileQuit}); }

}  // namespace kv

namespace kv::win {

namespace {

using Kind = MenuItem::Kind;
using TextAction = MenuItem::TextAction;

// One row of the table. Its fields are filled by position, so their order here must match the rows
// in designs().
struct Item {
  const char* name;
  const char* text;
  const char* shortcut;
  Kind kind;
  // Handed on to MenuItem as it stands. It is false for the separators, Print Main Window, About
  // and the five text commands from Undo to Clear.
  bool designSwitch;
  // Last and with a default, so that only the rows acting on text need to give it.
  TextAction textAction = TextAction::None;
};

// A top-level menu with its entries, which appear in the order listed.
struct MenuDesign {
  const char* name;
  const char* text;
  std::vector<Item> items;
};

// One value copied into each place that needs a dividing line. Its name is empty, as it is never
// enabled or chosen by name.
const Item kSeparator = {"", "-", "", Kind::Plain, false};

// Linux keeps Ctrl+A for selecting all of a field's text, so About has no shortcut here.
const std::vector<MenuDesign>& designs() {
  // Built on the first call and kept, as the bar is. Names tell entries apart, not texts: "Prefs"
  // stands under both Edit and Windows, with a different name in each. Shortcuts are unique across
  // the whole bar, where "T" (Tuner) and "shift-T" (Print Track Sheet) count as two, so check
  // every menu before giving out a new one.
  static const std::vector<MenuDesign> kMenus = {
      {menu::File,
       "File",
       {
           {menu::FileNewsession, "New session", "N", Kind::Plain, true},
           {menu::FileOpen, "Open session", "O", Kind::Plain, true},
           {menu::FileSave, "Save session", "S", Kind::Plain, true},
           {menu::FileSaveAs, "Save session as", "shift-S", Kind::Plain, true},
           kSeparator,
           {menu::FilePrintInvoice, "Print Invoice", "i", Kind::Plain, true},
           {menu::FilePrintSongs, "Print Songs list", "L", Kind::Plain, true},
           {menu::FilePrintTime, "Print Time Sheet", "H", Kind::Plain, true},
           {menu::FilePrintTracks, "Print Track Sheet", "shift-T", Kind::Plain, true},
           {menu::FilePrintBlank, "Print blank sheet", "shift-B", Kind::Plain, true},
           {menu::FilePrintQ, "Print Cue list", "shift-C", Kind::Plain, true},
           {menu::FilePrintWindow, "Print Main Window", "M", Kind::Plain, false},
           kSeparator,
           {menu::FilePageSetup, "Page Setup", "shift-P", Kind::Plain, true},
           {menu::FilePrint, "Print Selector", "P", Kind::Plain, true},
           kSeparator,
           {menu::FileQuit, "Quit", "Q", Kind::Quit, true},
       }},
      {"",
       "Edit",
       {
           {menu::EditUndo, "Undo", "Z", Kind::Plain, false, TextAction::Undo},
           kSeparator,
           {menu::EditCut, "Cut", "X", Kind::Plain, false, TextAction::Cut},
           {menu::EditCopy, "Copy", "C", Kind::Plain, false, TextAction::Copy},
           {menu::EditPaste, "Paste", "V", Kind::Plain, false, TextAction::Paste},
           {menu::EditClear, "Clear", "", Kind::Plain, false, TextAction::Clear},
           kSeparator,
           {menu::Editprefs, "Prefs", "shift-Y", Kind::Plain, true},
       }},
      {menu::Colours,
       "Colours",
       {
           {menu::ColoursRed, "Red", "R", Kind::Plain, true},
           {menu::ColoursBlue, "Blue", "B", Kind::Plain, true},
           {menu::ColoursGreen, "Green", "G", Kind::Plain, true},
           {menu::ColoursYellow, "Yellow", "Y", Kind::Plain, true},
           {menu::ColoursDefault, "Default", "D", Kind::Plain, true},
       }},
      {menu::Special,
       "Special",
       {
           {menu::SpecialExport, "Export Invoice", "E", Kind::Plain, true},
           {menu::SpecialWipe, "Wipe data", "W", Kind::Plain, true},
       }},
      {menu::Windows,
       "Windows",
       {
           {menu::WindowsCue, "Cue/Track list", "1", Kind::Plain, true},
           {menu::WindowsLyrics, "Lyrics", "2", Kind::Plain, true},
           {menu::WindowsDateInfo, "Date info", "3", Kind::Plain, true},
           {menu::WindowsCustomise, "Customise", "4", Kind::Plain, true},
           {menu::WindowsPrefs, "Prefs", "5", Kind::Plain, true},
           {menu::WindowsPlayers, "People (F5)", "6", Kind::Plain, true},
           {menu::WindowsPlayerBase, "PlayerBase (F1)", "7", Kind::Plain, true},
           {menu::WindowsMidi, "Midi settings (F2)", "8", Kind::Plain, true},
           {menu::WindowsDiary, "Session Diary (F3)", "9", Kind::Plain, true},
           {menu::WindowsCalculator, "Calculator (F6)", "0", Kind::Plain, true},
           {menu::windowsnotes, "Note pad (F7)", "shift-N", Kind::Plain, true},
           {menu::WindowsHelp, "Help", "shift-H", Kind::Plain, true},
           {menu::windowstuner, "Tuner", "T", Kind::Plain, true},
       }},
      {menu::Help,
       "Help",
       {
           {menu::HelpKvanHelp, "Kestrovane Help", "", Kind::Plain, true},
           kSeparator,
           {menu::appleabout, "About Kestrovane", "", Kind::About, false},
       }},
  };
  return kMenus;
}

}  // namespace

Menu::Menu() {
  for (const MenuDesign& m : designs()) {
    // append takes over the new menu and returns a reference to it, through which the loop below
    // fills it in place.
    MenuItem& menu = append(std::make_unique<MenuItem>(m.name, m.text));
    for (const Item& i : m.items) {
      auto item = std::make_unique<MenuItem>(i.name, i.text, i.shortcut, i.kind, i.designSwitch);
      // Set before the append, because the move leaves item empty. Rows without a text action pass
      // None.
      item->setTextAction(i.textAction);
      menu.append(std::move(item));
    }
  }
}

}  // namespace kv::win
