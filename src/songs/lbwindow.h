#pragma once
// The track sheet window: one song of the session at a time, the current song Module1::sid. Its fields
// edit that song's cue list, song facts, track names and comment in the per-song tables; the effects grid
// edits its effects rows. Showing a song puts every value into its field, and each field's change handling
// writes it back, so showing a song marks the session changed.
#include <functional>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class lbwindow final : public Window {
 public:
  // Puts song sid into every control.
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
  void close_Action();
  bool clock_MouseDown(int index);
  void clock_TextChange(int index);
  bool qt_MouseDown(int index);
  void qt_TextChange(int index);
  bool info_MouseDown(int index);
  void info_TextChange(int index);
  bool t_MouseDown(int index);
  void t_TextChange(int index);
  void t_GotFocus(int index);
  bool t_KeyDown(const std::string& key);
  bool scfield_MouseDown();
  void scfield_TextChange();
  bool scfield_KeyDown(const std::string& key);
  void patsbutt_Action();
  void ocbutt_Action();
  void lyricsbutt_Action();
  void opbutt_Action();
  void Patsallbutt_Action();
  void pepbutt_Action();
  void Box_CellAction(int row, int column);
  void titlepopup_Change();
  void PushButton2_Action();

  // ---- controls ----
  StaticText& ql(int i) { return get<StaticText>("ql", i); }
  StaticText& num(int i) { return get<StaticText>("num", i); }
  EditField& clock(int i) { return get<EditField>("clock", i); }
  EditField& qt(int i) { return get<EditField>("qt", i); }
  EditField& info(int i) { return get<EditField>("info", i); }
  EditField& t(int i) { return get<EditField>("t", i); }
  EditField& scfield() { return get<EditField>("scfield"); }
  StaticText& trackcount() { return get<StaticText>("trackcount"); }
  PopupMenu& titlepopup() { return get<PopupMenu>("titlepopup"); }
  ListBox& Box() { return get<ListBox>("Box"); }
  PushButton& close() { return get<PushButton>("close"); }
  PushButton& patsbutt() { return get<PushButton>("patsbutt"); }
  PushButton& Patsallbutt() { return get<PushButton>("Patsallbutt"); }
  PushButton& ocbutt() { return get<PushButton>("ocbutt"); }
  PushButton& opbutt() { return get<PushButton>("opbutt"); }
  PushButton& pepbutt() { return get<PushButton>("pepbutt"); }
  PushButton& lyricsbutt() { return get<PushButton>("lyricsbutt"); }
  PushButton& PushButton2() { return get<PushButton>("PushButton2"); }

 private:
  friend class WindowSlot<lbwindow>;
  lbwindow();
  void CreateControls();
  // What every showing does with the session: the SMPTE default of song sid, the chooser, the song.
  void showSession();
  // The Shift, Option and Command clicks of a cue text, song fact or track name on its table's slot i.
  bool clickFamily(EditField& field, const std::function<std::string&(int song)>& slot);
  // Option: the field's text fills every song's empty slot, or an empty text empties them all.
  void fillAllSongs(EditField& field, const std::function<std::string&(int song)>& slot);
  // Command: after the person agrees, every song's slot that holds the field's text is emptied.
  void wipeEqual(EditField& field, const std::function<std::string&(int song)>& slot);
};

}  // namespace kv::win

namespace kv {

win::lbwindow& lbwindow();
// Whether the window has been built, without building it.
bool lbwindowExists();
// The number of track fields in use: what the track count reads as, held to the 32 fields there are.
int tracksInUse();
// Whether song slot s has a track list: a track name other than the empty text and "?".
bool hasTrackList(int s);

}  // namespace kv
