#pragma once
// The tuner. In guitar mode it loops one of fifteen reference tones at the volume on its slider; in
// chromatic mode it plays the twelve notes of an octave as General MIDI notes with a chosen instrument,
// octave and velocity. Both modes are worked from the keyboard and with the mouse. Shown modally and hidden
// when done, so mode, tone, volume, octave, instrument and velocity stay as they were left.
#include <set>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace kv::win {

class twindow final : public Window {
 public:
  // ---- window events ----
  void Open() override;
  bool KeyDown(const std::string& key) override;

  // ---- routines ----
  void display();
  void chromdisplay();

  // ---- controls ----
  StaticText& field(int i) { return get<StaticText>("field", i); }
  StaticText& l(int i) { return get<StaticText>("l", i); }
  StaticText& n(int i) { return get<StaticText>("n", i); }
  BevelButton& playbutt() { return get<BevelButton>("playbutt"); }
  BevelButton& selbut() { return get<BevelButton>("selbut"); }
  Slider& Volslider() { return get<Slider>("Volslider"); }
  Slider& velslider() { return get<Slider>("velslider"); }
  StaticText& volfield() { return get<StaticText>("volfield"); }
  StaticText& velfield() { return get<StaticText>("velfield"); }
  RadioButton& obutt(int i) { return get<RadioButton>("obutt", i); }
  PopupMenu& instrument() { return get<PopupMenu>("instrument"); }
  PushButton& PushButton1() { return get<PushButton>("PushButton1"); }
  NotePlayer& NotePlayer1() { return player_; }

  // ---- state ----
  Sound* s = nullptr;  // the reference tone last started; none when the resources lack it
  int pointer = 0;     // row 0 to 14 of the reference tone
  int octave = 0;      // the note number of the chosen octave's C
  int note = 0;        // the chromatic note last sounded by the keyboard
  int velocity = 0;
  int chrompointer = 0;  // 0 to 11, C to B
  // Every note sounding now, by the keyboard or a click, so that none is left hanging.
  const std::set<int>& sounding() const { return sounding_; }

 private:
  friend class WindowSlot<twindow>;
  twindow();
  void bindEvents();
  bool guitarMode() { return !selbut().value(); }
  void play(int noteNumber);
  void release(int noteNumber);
  void releaseAll();
  // Loops the tone of the marked row at the slider's volume; false when the resources lack it.
  bool startTone();
  void stopTone();
  // Marks the row of `pointer`, after bringing it back into 0 to 14.
  void showMarker();
  void setPlayCaption(bool playing);

  NotePlayer player_;
  std::set<int> sounding_;
};

}  // namespace kv::win

namespace kv {

win::twindow& twindow();

}  // namespace kv
