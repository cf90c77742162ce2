#pragma once
// The preferences window. Its controls are where most settings live: the texts of its fields, the captions
// of its address labels St(3) to St(13) and its gear-name fields are the settings themselves; the switches,
// the currency popup and the track-count buttons show settings held in Module1. The rest of the program
// reads the controls by name through kv::prefswindow().
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class prefswindow final : public Window {
 public:
  // ---- window events ----
  void EnableMenuItems() override;
  void Activate() override;
  bool KeyDown(const std::string& key) override;
  void Open() override;

  // ---- control handlers ----
  // Shift-click emptying shared by every field that has it (mywebsite goes back to "www.").
  bool field_MouseDown(EditField& f);
  // Any key in a settings field marks the settings changed; the key then goes on as usual.
  bool field_KeyDown();
  void countystate_GotFocus();
  bool St_MouseDown(int index);
  void addtaxfield_LostFocus();
  bool choice_MouseDown();
  void signpopup_Change();
  void hilightbutton_Action();
  // The seven on/off switches share one rule on their own flag.
  void switch_Action(BevelButton& b, std::string& flag);
  void t32but_Action();
  void t24but_Action();
  void t16but_Action();
  void t8but_Action();
  void cusbutt_Action();
  void done_Action();
  void save_Action();
  void use_Action();

  // ---- labels ----
  StaticText& St(int i) { return get<StaticText>("St", i); }

  // ---- studio address ----
  EditField& mystudioname() { return get<EditField>("mystudioname"); }
  EditField& myname() { return get<EditField>("myname"); }
  EditField& mystreet() { return get<EditField>("mystreet"); }
  EditField& mycity() { return get<EditField>("mycity"); }
  EditField& mycounty() { return get<EditField>("mycounty"); }
  EditField& mycode() { return get<EditField>("mycode"); }
  EditField& mycountry() { return get<EditField>("mycountry"); }
  EditField& myphone() { return get<EditField>("myphone"); }
  EditField& mymobile() { return get<EditField>("mymobile"); }
  EditField& myemail() { return get<EditField>("myemail"); }
  EditField& mywebsite() { return get<EditField>("mywebsite"); }

  // ---- invoice texts ----
  EditField& hourlyrate() { return get<EditField>("hourlyrate"); }
  EditField& companyartist() { return get<EditField>("companyartist"); }
  EditField& countystate() { return get<EditField>("countystate"); }
  EditField& codezip() { return get<EditField>("codezip"); }
  EditField& addtext() { return get<EditField>("addtext"); }

  // ---- closing buttons and the highlight switch ----
  PushButton& save() { return get<PushButton>("save"); }
  PushButton& use() { return get<PushButton>("use"); }
  BevelButton& hilightbutton() { return get<BevelButton>("hilightbutton"); }
  PushButton& done() { return get<PushButton>("done"); }

  // ---- track sheet prefs ----
  BevelButton& pitsbut() { return get<BevelButton>("pitsbut"); }
  RadioButton& t32but() { return get<RadioButton>("t32but"); }
  RadioButton& t24but() { return get<RadioButton>("t24but"); }
  RadioButton& t16but() { return get<RadioButton>("t16but"); }
  RadioButton& t8but() { return get<RadioButton>("t8but"); }
  PushButton& cusbutt() { return get<PushButton>("cusbutt"); }

  // ---- invoice prefs ----
  BevelButton& piinbut() { return get<BevelButton>("piinbut"); }
  BevelButton& cutbut() { return get<BevelButton>("cutbut"); }
  BevelButton& addtaxbut() { return get<BevelButton>("addtaxbut"); }
  EditField& addtaxfield() { return get<EditField>("addtaxfield"); }
  BevelButton& cidbut() { return get<BevelButton>("cidbut"); }
  PopupMenu& signpopup() { return get<PopupMenu>("signpopup"); }
  EditField& abnfield() { return get<EditField>("abnfield"); }
  EditField& labelfield() { return get<EditField>("labelfield"); }

  // ---- stock prefs, items in the order adat, dat, cass, cd, zip ----
  EditField& adatname() { return get<EditField>("adatname"); }
  EditField& adatprice() { return get<EditField>("adatprice"); }
  EditField& adatsfield() { return get<EditField>("adatsfield"); }
  EditField& adatscfield() { return get<EditField>("adatscfield"); }
  EditField& datname() { return get<EditField>("datname"); }
  EditField& datprice() { return get<EditField>("datprice"); }
  EditField& datsfield() { return get<EditField>("datsfield"); }
  EditField& datscfield() { return get<EditField>("datscfield"); }
  EditField& cassname() { return get<EditField>("cassname"); }
  EditField& cassprice() { return get<EditField>("cassprice"); }
  EditField& casssfield() { return get<EditField>("casssfield"); }
  EditField& cassscfield() { return get<EditField>("cassscfield"); }
  EditField& cdname() { return get<EditField>("cdname"); }
  EditField& cdprice() { return get<EditField>("cdprice"); }
  EditField& cdsfield() { return get<EditField>("cdsfield"); }
  EditField& cdscfield() { return get<EditField>("cdscfield"); }
  EditField& zipname() { return get<EditField>("zipname"); }
  EditField& zipprice() { return get<EditField>("zipprice"); }
  EditField& zipsfield() { return get<EditField>("zipsfield"); }
  EditField& zipscfield() { return get<EditField>("zipscfield"); }
  BevelButton& swbut() { return get<BevelButton>("swbut"); }
  BevelButton& ssbut() { return get<BevelButton>("ssbut"); }

  // ---- gear names ----
  EditField& fxfield(int i) { return get<EditField>("fxfield", i); }
  EditField& midifield(int i) { return get<EditField>("midifield", i); }

  // ---- separators ----
  Shape& Separator(int n) { return get<Shape>("Separator" + std::to_string(n)); }

 private:
  friend class WindowSlot<prefswindow>;
  prefswindow();
  void CreateControls();
};

}  // namespace kv::win

namespace kv {

// The preferences window, built from its design (hidden) on the first reference and kept for the run.
// Inside namespace kv::win the bare name prefswindow is the class: call this as kv::prefswindow() there.
win::prefswindow& prefswindow();

// While the stock system is on, the main window's stock counts move the in-stock figures shown here: item
// (0 adat .. 4 zip) has `used` more (fewer, when negative) taken from its in-stock field. The figure the
// settings hold (Module1::adats ...) follows only when a person leaves that field.
void takestock(int item, int used);

}  // namespace kv
