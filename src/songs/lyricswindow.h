#pragma once
// The lyrics window: the lyrics of the twenty songs, edited in lyfield for the song chosen in its list
// (`id`) and written into Module1::lyrics only by Keep. It keeps the main window's "L" markers in step
// with the table, and prints the kept lyrics of its song or of every song.
//
// Nothing typed is lost without a question: before the list moves to another song, before Close hides
// the window, before a song is printed and before the program quits, an edit that differs from the
// song's stored lyrics is offered to be kept ("Keep this edit?"), and a return to the window from a
// window shown over it leaves such an edit where it is.
#include <filesystem>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class lyricswindow final : public Window {
 public:
  void Activate() override;
  void Deactivate() override;
  bool KeyDown(const std::string& key) override;
  void EnableMenuItems() override;
  // Takes the colour scheme the main window shows: as the window is activated, and when a scheme is chosen
  // while it is up.
  void takeColourScheme();

  void box_Change();
  void box_GotFocus();
  bool lyfield_MouseDown();
  bool lyfield_KeyDown(const std::string& key);
  void lyfield_TextChange();
  void lyfield_FileDropped(const std::filesystem::path& file);
  void keepbutt_Action();
  void PopupMenu1_Change();
  void ptsbutt_Action();
  void pasbutt_Action();
  void closebutt_Action();

  // The song slot whose lyrics the window shows and keeps.
  int id() const { return id_; }
  // The field holds an edit of song id that is not in the table.
  bool holdsUnkeptEdit() const;
  // Asks "Keep this edit?" when the field holds an unkept edit; "yes" keeps it as the Keep button does.
  void offerToKeep();
  // Another session has replaced the one the window showed: an edit still unkept was of that session and
  // is dropped, and while the window is up it shows the open session's titles and song sid, as its next
  // showing would.
  void showSessionAfresh();

  ListBox& box() { return get<ListBox>("box"); }
  EditField& lyfield() { return get<EditField>("lyfield"); }
  EditField& afield() { return get<EditField>("afield"); }
  BevelButton& keepbutt() { return get<BevelButton>("keepbutt"); }
  PushButton& closebutt() { return get<PushButton>("closebutt"); }
  PushButton& ptsbutt() { return get<PushButton>("ptsbutt"); }
  PushButton& pasbutt() { return get<PushButton>("pasbutt"); }
  PopupMenu& PopupMenu1() { return get<PopupMenu>("PopupMenu1"); }
  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }
  StaticText& StaticText2() { return get<StaticText>("StaticText2"); }
  StaticText& StaticText3() { return get<StaticText>("StaticText3"); }
  StaticText& charfield() { return get<StaticText>("charfield"); }

 private:
  friend class WindowSlot<lyricswindow>;
  lyricswindow();
  // Lists the session's titles and shows song sid, or the song of an unkept edit the field keeps.
  void showSongs(bool keepEdit);
  // Shows song `slot` in the field from its top.
  void load(int slot);
  void keep();
  void setMarkers();

  int id_ = 0;
  // A person has changed the field since the song was loaded or kept.
  bool edited_ = false;
  // The next activation is the first of a showing, not a return from a window shown over this one.
  bool showing_ = true;
  // The window's own question is up: its return is not a return to be shown afresh.
  bool asking_ = false;
  // The activation puts the list back on the song of an edit it keeps.
  bool keepingEdit_ = false;
};

}  // namespace kv::win

namespace kv {

// The lyrics window, built hidden on the first reference.
win::lyricswindow& lyricswindow();
// Whether the window has been built, without building it.
bool lyricswindowExists();

// Quitting's question for an edit the lyrics window holds unkept; nothing when there is none.
void offerToKeepLyricsEdit();

}  // namespace kv
