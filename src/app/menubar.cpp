#include "app/menubar.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace kv {

win::Menu& Menu() {
  static win::Menu bar;
  return bar;
}

namespace {

void enable(MenuBar* bar, std::initializer_list<const char*> names) {
  if (!bar) return;
  for (const char* name : names)
    if (MenuItem* item = bar->find(name)) item->setEnabled(true);
}

}  // namespace

void enableSaveAndQuit(MenuBar* bar) { enable(bar, {"FileSave", "FileQuit"}); }

void enableQuit(MenuBar* bar) { enable(bar, {"FileQuit"}); }

}  // namespace kv

namespace kv::win {

namespace {

using Kind = MenuItem::Kind;
using TextAction = MenuItem::TextAction;

struct Item {
  const char* name;
  const char* text;
  const char* shortcut;
  Kind kind;
  bool designSwitch;
  TextAction textAction = TextAction::None;
};

struct MenuDesign {
  const char* name;
  const char* text;
  std::vector<Item> items;
};

const Item kSeparator = {"", "-", "", Kind::Plain, false};

// Linux keeps Ctrl+A for selecting all of a field's text, so About has no shortcut here.
const std::vector<MenuDesign>& designs() {
  static const std::vector<MenuDesign> kMenus = {
      {"File",
       "File",
       {
           {"FileNewsession", "New session", "N", Kind::Plain, true},
           {"FileOpen", "Open session", "O", Kind::Plain, true},
           {"FileSave", "Save session", "S", Kind::Plain, true},
           {"FileSaveAs", "Save session as", "shift-S", Kind::Plain, true},
           kSeparator,
           {"FilePrintInvoice", "Print Invoice", "i", Kind::Plain, true},
           {"FilePrintSongs", "Print Songs list", "L", Kind::Plain, true},
           {"FilePrintTime", "Print Time Sheet", "H", Kind::Plain, true},
           {"FilePrintTracks", "Print Track Sheet", "shift-T", Kind::Plain, true},
           {"FilePrintBlank", "Print blank sheet", "shift-B", Kind::Plain, true},
           {"FilePrintQ", "Print Cue list", "shift-C", Kind::Plain, true},
           {"FilePrintWindow", "Print Main Window", "M", Kind::Plain, false},
           kSeparator,
           {"FilePageSetup", "Page Setup", "shift-P", Kind::Plain, true},
           {"FilePrint", "Print Selector", "P", Kind::Plain, true},
           kSeparator,
           {"FileQuit", "Quit", "Q", Kind::Quit, true},
       }},
      {"",
       "Edit",
       {
           {"EditUndo", "Undo", "Z", Kind::Plain, false, TextAction::Undo},
           kSeparator,
           {"EditCut", "Cut", "X", Kind::Plain, false, TextAction::Cut},
           {"EditCopy", "Copy", "C", Kind::Plain, false, TextAction::Copy},
           {"EditPaste", "Paste", "V", Kind::Plain, false, TextAction::Paste},
           {"EditClear", "Clear", "", Kind::Plain, false, TextAction::Clear},
           kSeparator,
           {"Editprefs", "Prefs", "shift-Y", Kind::Plain, true},
       }},
      {"Colours",
       "Colours",
       {
           {"ColoursRed", "Red", "R", Kind::Plain, true},
           {"ColoursBlue", "Blue", "B", Kind::Plain, true},
           {"ColoursGreen", "Green", "G", Kind::Plain, true},
           {"ColoursYellow", "Yellow", "Y", Kind::Plain, true},
           {"ColoursDefault", "Default", "D", Kind::Plain, true},
       }},
      {"Special",
       "Special",
       {
           {"SpecialExport", "Export Invoice", "E", Kind::Plain, true},
           {"SpecialWipe", "Wipe data", "W", Kind::Plain, true},
       }},
      {"Windows",
       "Windows",
       {
           {"WindowsCue", "Cue/Track list", "1", Kind::Plain, true},
           {"WindowsLyrics", "Lyrics", "2", Kind::Plain, true},
           {"WindowsDateInfo", "Date info", "3", Kind::Plain, true},
           {"WindowsCustomise", "Customise", "4", Kind::Plain, true},
           {"WindowsPrefs", "Prefs", "5", Kind::Plain, true},
           {"WindowsPlayers", "People (F5)", "6", Kind::Plain, true},
           {"WindowsPlayerBase", "PlayerBase (F1)", "7", Kind::Plain, true},
           {"WindowsMidi", "Midi settings (F2)", "8", Kind::Plain, true},
           {"WindowsDiary", "Session Diary (F3)", "9", Kind::Plain, true},
           {"WindowsCalculator", "Calculator (F6)", "0", Kind::Plain, true},
           {"windowsnotes", "Note pad (F7)", "shift-N", Kind::Plain, true},
           {"WindowsHelp", "Help", "shift-H", Kind::Plain, true},
           {"windowstuner", "Tuner", "T", Kind::Plain, true},
       }},
      {"help",
       "Help",
       {
           {"HelpKvanHelp", "Kestrovane Help", "", Kind::Plain, true},
           kSeparator,
           {"appleabout", "About Kestrovane", "", Kind::About, false},
       }},
  };
  return kMenus;
}

}  // namespace

Menu::Menu() {
  for (const MenuDesign& m : designs()) {
    MenuItem& menu = append(std::make_unique<MenuItem>(m.name, m.text));
    for (const Item& i : m.items) {
      auto item = std::make_unique<MenuItem>(i.name, i.text, i.shortcut, i.kind, i.designSwitch);
      item->setTextAction(i.textAction);
      menu.append(std::move(item));
    }
  }
}

}  // namespace kv::win
