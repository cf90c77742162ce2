/*
 * Describes the lyrics window as it stands before a song is shown: a large text field on the
 * right, the song list and buttons on the left. These are starting states only; lyricswindow later
 * switches buttons, replaces captions and recolours the field, finding the controls by the names
 * given here.
 */
#include "songs/lyricswindow_design.h"

#include <utility>

namespace kv::win {

WindowDesign lyricswindowDesign() {
  WindowDesign d = resizableDesign("Lyrics window", Frame::Document, {0, 50, 800, 640}, 800, 640);
  d.closeBoxHides = true;
  d.backColor = Color::hex(0xDDDDDD);
  return d;
}

std::vector<ControlDesign> lyricswindowControls() {
  DesignRows rows;
  {
    ControlDesign& d = rows.add(Kind::EditField, "lyfield", -1, {341, 17, 439, 606}, "", {"times", 16});
    d.multiline = true;
    d.limit = 3000;
    d.backColor = kWhite;
  }
  // The height of 323 is what showSongs works out for twenty titles: 3 for the frame plus 20 * 16.
  rows.add(Kind::ListBox, "box", -1, {20, 124, 297, 323}, "", {"times", 16});
  // A click in lyfield enables this button, and focus on the song list disables it again.
  rows.add(Kind::BevelButton, "keepbutt", -1, {120, 12, 197, 34}, "Keep this edit?", {"System", 18}).enabled = false;
  rows.add(Kind::PushButton, "closebutt", -1, {20, 16, 80, 26}, "Close", {"times", 14}).isCancel = true;
  // Enabled by lyfield_TextChange while the field holds text.
  rows.add(Kind::PushButton, "ptsbutt", -1, {20, 470, 297, 32}, "Print this song", {"times", 18}).enabled = false;
  rows.add(Kind::PushButton, "pasbutt", -1, {20, 512, 297, 32}, "Print all songs", {"times", 18});
  rows.add(Kind::PopupMenu, "PopupMenu1", -1, {247, 94, 70, 22});
  rows.add(Kind::StaticText, "StaticText3", -1, {160, 97, 85, 18}).text = "Text Size...";
  rows.add(Kind::StaticText, "StaticText1", -1, {20, 97, 100, 18}).text = "Titles...";
  {
    ControlDesign& d = rows.add(Kind::StaticText, "StaticText2", -1, {20, 600, 110, 18});
    d.text = "Characters:";
    d.align = Align::Right;
  }
  rows.add(Kind::StaticText, "charfield", -1, {136, 600, 100, 18}).text = "Label:";
  {
    ControlDesign& d = rows.add(Kind::EditField, "afield", -1, {341, 17, 439, 606});
    d.multiline = true;
    d.visible = false;
  }
  return std::move(rows.rows);
}

}  // namespace kv::win
