#pragma once
// The people window: the twenty people rows (player, instrument, hours, date, each with a picker from the
// player base) and the producer, engineer and assistant of the current song `sid`. It keeps nothing of its
// own: what it shows lives in Module1's people tables and `workers`, which its fields' change handling
// writes.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class peoplewindow final : public Window {
 public:
  // Shows song `sid`: every cell and crew name from the tables, through the fields' change handling.
  void display();
  // Another session has replaced the one the window showed: while the window is up it shows the open
  // session's titles and song sid, as its next showing would.
  void showSessionAfresh();

  // ---- window events ----
  void EnableMenuItems() override;
  bool KeyDown(const std::string& key) override;
  void Activate() override;
  void Open() override;

  // ---- control handlers; r is the people row, role the crew role (0 producer, 1 engineer, 2 assistant) ----
  bool ql_MouseDown(int index);
  void playerfield_TextChange(int r);
  bool playerfield_MouseDown(int r);
  void instfield_TextChange(int r);
  bool instfield_MouseDown(int r);
  void hoursfield_TextChange(int r);
  bool hoursfield_MouseDown(int r);
  void datefield_TextChange(int r);
  bool datefield_MouseDown(int r);
  bool datefield_KeyDown(int r);
  void Playup_Change(int r);
  void crew_TextChange(int role);
  bool crew_MouseDown(int role);
  void printbutt_Action(int index);
  void deletebutt_Action(int index);
  void PushButton1_Action();
  void titlepopup_Change();

  // ---- controls ----
  StaticText& ql(int i) { return get<StaticText>("ql", i); }
  StaticText& songid() { return get<StaticText>("songid"); }
  PopupMenu& titlepopup() { return get<PopupMenu>("titlepopup"); }
  PopupMenu& Playup(int r) { return get<PopupMenu>("Playup", r); }
  EditField& playerfield(int r) { return get<EditField>("playerfield", r); }
  EditField& instfield(int r) { return get<EditField>("instfield", r); }
  EditField& hoursfield(int r) { return get<EditField>("hoursfield", r); }
  EditField& datefield(int r) { return get<EditField>("datefield", r); }
  EditField& prodname() { return get<EditField>("prodname"); }
  EditField& Engname() { return get<EditField>("Engname"); }
  EditField& Astname() { return get<EditField>("Astname"); }
  // The crew name field of a role.
  EditField& crewField(int role);
  PushButton& PushButton1() { return get<PushButton>("PushButton1"); }
  PushButton& printbutt(int i) { return get<PushButton>("printbutt", i); }
  PushButton& deletebutt(int i) { return get<PushButton>("deletebutt", i); }

 private:
  friend class WindowSlot<peoplewindow>;
  peoplewindow();
  void CreateControls();
  // What every showing does with the session: the chooser, the crew defaults of song sid, the song.
  void showSession();
};

}  // namespace kv::win

namespace kv {

// The people window, built (hidden) on the first reference and kept for the run. Inside namespace kv::win
// the bare name is the class: call this as kv::peoplewindow() there.
win::peoplewindow& peoplewindow();
// Whether the window has been built, without building it.
bool peoplewindowExists();

}  // namespace kv
