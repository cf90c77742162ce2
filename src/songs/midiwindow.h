#pragma once
// The MIDI window: the MIDI set-up of one song at a time, the current song Module1::sid, in a grid of
// twenty devices with their program and five parameter pairs. Showing a song stores the preferences'
// default devices into its empty first column, without marking the session changed.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class Midiwindow final : public Window {
 public:
  void display();
  // Another session has replaced the one the window showed: while the window is up it shows the open
  // session's titles and song sid, as its next showing would.
  void showSessionAfresh();
  // Takes the colour scheme the main window shows: as the window is activated, and when a scheme is chosen
  // while it is up.
  void takeColourScheme();

  // ---- window events ----
  void EnableMenuItems() override;
  bool KeyDown(const std::string& key) override;
  void Activate() override;
  void Open() override;

  // ---- control handlers ----
  void Box_CellAction(int row, int column);
  void Exitbutt_Action();
  void titlepopup_Change();
  void print1butt_Action();
  void printallbutt_Action();
  void headbutt_Action();

  // ---- controls ----
  ListBox& Box() { return get<ListBox>("Box"); }
  StaticText& l(int i) { return get<StaticText>("l", i); }
  StaticText& songid() { return get<StaticText>("songid"); }
  PopupMenu& titlepopup() { return get<PopupMenu>("titlepopup"); }
  PushButton& Exitbutt() { return get<PushButton>("Exitbutt"); }
  PushButton& headbutt() { return get<PushButton>("headbutt"); }
  PushButton& print1butt() { return get<PushButton>("print1butt"); }
  PushButton& printallbutt() { return get<PushButton>("printallbutt"); }

 private:
  friend class WindowSlot<Midiwindow>;
  Midiwindow();
  // What every showing does with the session: the chooser and song sid.
  void showSession();
};

}  // namespace kv::win

namespace kv {

win::Midiwindow& Midiwindow();
// Whether the window has been built, without building it.
bool MidiwindowExists();

}  // namespace kv
