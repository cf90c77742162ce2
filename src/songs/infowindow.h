#pragma once
// The date notes window: the note of one date row (the current row Module1::sid), the canned notes a note
// can be filled from, and the arrows that step through the twenty rows. The canned notes are settings:
// they live only as the rows of infopm, which the prefs file is read into and written from.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class infowindow final : public Window {
 public:
  void Activate() override;
  bool KeyDown(const std::string& key) override;

  // Shows date row sid: its note, its date and its number.
  void display();

  void infofield_TextChange();
  bool infofield_MouseDown();
  void infopm_Change();
  void addtolistbutt_Action();
  void removefromlistbutt_Action();
  void savelistbutt_Action();
  void LittleArrows1_Up();
  void LittleArrows1_Down();
  void closebutt_Action();

  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }
  StaticText& StaticText2() { return get<StaticText>("StaticText2"); }
  StaticText& slotid() { return get<StaticText>("slotid"); }
  StaticText& infodate() { return get<StaticText>("infodate"); }
  LittleArrows& LittleArrows1() { return get<LittleArrows>("LittleArrows1"); }
  PopupMenu& infopm() { return get<PopupMenu>("infopm"); }
  EditField& infofield() { return get<EditField>("infofield"); }
  PushButton& closebutt() { return get<PushButton>("closebutt"); }
  PushButton& addtolistbutt() { return get<PushButton>("addtolistbutt"); }
  PushButton& removefromlistbutt() { return get<PushButton>("removefromlistbutt"); }
  PushButton& savelistbutt() { return get<PushButton>("savelistbutt"); }

 private:
  friend class WindowSlot<infowindow>;
  infowindow();
  // The note field's text set by code, its change handling run even when the text is the same.
  void showNote(const std::string& note);
};

}  // namespace kv::win

namespace kv {

// The date notes window, built hidden on the first reference.
win::infowindow& infowindow();

}  // namespace kv
