/*
 * Runs the tuner window's two modes from mouse handlers and key presses, with the value of selbut
 * deciding which mode is active. In guitar mode the row in `pointer` goes through display() to
 * startTone(), which puts the looping sound in `s`. In chromatic mode note numbers go through
 * play() and release(), and sounding_ remembers those started, so that a change of mode or octave,
 * or the Close button, can end them.
 */
#include "tools/twindow.h"

#include "platform/design.h"
#include "platform/strings.h"
#include "tools/tunertones.h"
#include "tools/twindow_design.h"

namespace kv {

namespace {
WindowSlot<win::twindow> slot;
}  // namespace

win::twindow& twindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

constexpr int kNotes = 12;
// "34 Ebass fingered", the note player's own instrument.
constexpr int kStartInstrumentRow = 9;

}  // namespace

// The controls are built before the popup gets its rows and the handlers are bound, because both
// reach the controls by name.
twindow::twindow() : Window("twindow") {
  applyDesign(*this, twindowDesign());
  build(*this, twindowControls());
  for (const std::string& row : instrumentRows()) instrument().addRow(row);
  player_.setInstrument(34);
  bindEvents();
}

void twindow::bindEvents() {
  playbutt().setType(BevelButton::Type::Toggle);
  selbut().setType(BevelButton::Type::Toggle);

  playbutt().Action = [this] {
    if (!guitarMode()) return;
    if (playbutt().value()) {
      startTone();
      playbutt().setCaption("Stop Playing (space bar)");
    } else {
      stopTone();
      playbutt().setCaption("Play... (space bar)");
    }
  };
  selbut().Action = [this] {
    if (selbut().value()) {
      selbut().setCaption("Chromatic Tuner");
      stopTone();
    } else {
      selbut().setCaption("Guitar Tuner");
    }
    releaseAll();
  };
  PushButton1().Action = [this] {
    stopTone();
    playbutt().setValue(false);
    playbutt().setCaption("Play... (space bar)");
    releaseAll();
    hide();
  };
  for (int i = 0; i < tones::kTones; ++i)
    l(i).MouseDown = [this, i](int, int) {
      pointer = i;
      // A reference tone belongs to guitar mode; in chromatic mode the click only moves the marker.
      if (guitarMode())
        display();
      else
        showMarker();
      return false;
    };
  for (int i = 0; i < 7; ++i)
    obutt(i).Action = [this, i] {
      // Button 3 gives 24 + 36 = 60, the octave Open() sets. Notes already sounding were started
      // under the old octave, so they are ended by their stored numbers and not by i + octave.
      octave = 24 + 12 * i;
      releaseAll();
    };
  instrument().Change = [this] { player_.setInstrument(static_cast<int>(Val(Left(instrument().text(), 2)))); };
  Volslider().ValueChanged = [this] {
    volfield().setCaption(Str(Volslider().value()));
    if (s) s->setVolume(Volslider().value());
  };
  velslider().ValueChanged = [this] {
    velfield().setCaption(Str(velslider().value()));
    velocity = velslider().value();
  };
  for (int i = 0; i < kNotes; ++i) {
    n(i).MouseEnter = [this, i] {
      if (!guitarMode()) n(i).setUnderline(true);
    };
    n(i).MouseExit = [this, i] {
      release(i + octave);
      n(i).setUnderline(false);
    };
    n(i).MouseDown = [this, i](int, int) {
      if (!guitarMode()) play(i + octave);
      return false;
    };
  }
}

// ------------------------------------------------------------------------------------------ events

void twindow::Open() {
  pointer = 0;
  s = tones::gtrsawhiE();
  Volslider().setValue(20);
  velslider().setValue(100);
  volfield().setCaption(Str(Volslider().value()));
  display();
  octave = 60;
  // The form chooses no instrument; the popup shows the one the note player starts with.
  instrument().setListIndex(kStartInstrumentRow);
}

bool twindow::KeyDown(const std::string& key) {
  Application& a = app();
  // The mode is switched before the branches below test it, so the same key press carries on into
  // the new mode's branch.
  if (TextEquals(key, "t")) {
    selbut().setValue(!selbut().value());
    selbut().setCaption(selbut().value() ? "Chromatic Tuner" : "Guitar Tuner");
    if (selbut().value()) stopTone();
    releaseAll();
  }

  if (guitarMode()) {
    if (key == " ") {
      if (s && s->isPlaying()) {
        s->stop();
        playbutt().setValue(false);
        setPlayCaption(false);
      } else if (startTone()) {
        playbutt().setValue(true);
        setPlayCaption(true);
      }
    }
    Slider& vol = Volslider();
    if (a.keyIsDown(kKeyDown))
      ++pointer;
    else if (a.keyIsDown(kKeyUp))
      --pointer;
    else if (a.keyIsDown(kKeyRight))
      pointer += 5;
    else if (a.keyIsDown(kKeyLeft))
      pointer -= 5;
    else if (a.keyIsDown(kKeyHome))
      vol.setValue(0);
    else if (a.keyIsDown(kKeyEnd))
      vol.setValue(100);
    else if (a.keyIsDown(kKeyPageUp)) {
      // In steps of ten from 20 the volume climbs to 90 and stays there, and Page Down stops at
      // 10; End and Home reach 100 and 0.
      if (vol.value() < 90) vol.setValue(vol.value() + 10);
    } else if (a.keyIsDown(kKeyPageDown)) {
      if (vol.value() > 10) vol.setValue(vol.value() - 10);
    }
    display();
  }

  if (!guitarMode()) {
    if (a.keyIsDown(kKeyRight) || a.keyIsDown(kKeyLeft)) {
      // The underline and the note are cleared while chrompointer and `note` still name the old
      // ones; chromdisplay() stores a new note and clears neither.
      n(chrompointer).setUnderline(false);
      release(note);
      chrompointer += a.keyIsDown(kKeyRight) ? 1 : -1;
      chromdisplay();
    } else if (a.keyIsDown(kKeyHome)) {
      velslider().setValue(0);
    } else if (a.keyIsDown(kKeyEnd)) {
      velslider().setValue(127);
    }
    if (Len(key) == 1 && key[0] >= '0' && key[0] <= '6') {
      release(note);
      obutt(key[0] - '0').setValue(true);
    }
    if (key == " ") release(note);
  }
  return false;
}

// ------------------------------------------------------------------------------------------ routines

void twindow::showMarker() {
  // Running past one end lands on the other and drops the remainder: row 12 plus 5 is 17, which
  // becomes 0, and row 3 minus 5 becomes 14.
  if (pointer < 0) pointer = tones::kTones - 1;
  if (pointer > tones::kTones - 1) pointer = 0;
  for (int i = 0; i < tones::kTones; ++i) field(i).setVisible(false);
  field(pointer).setVisible(true);
}

void twindow::display() {
  showMarker();
  if (!playbutt().value()) return;
  // startTone() replaces `s`, so the old tone is stopped first; otherwise it would go on looping
  // with `s` no longer pointing at it.
  stopTone();
  startTone();
}

void twindow::chromdisplay() {
  // The wrap stays inside the chosen octave: with octave 60, going right from B (71) returns to C
  // (60).
  if (chrompointer > kNotes - 1) chrompointer = 0;
  if (chrompointer < 0) chrompointer = kNotes - 1;
  note = chrompointer + octave;
  play(note);
  n(chrompointer).setUnderline(true);
}

void twindow::setPlayCaption(bool playing) {
  playbutt().setCaption(playing ? "Stop Playing (space bar)" : "Play... (space bar)");
}

bool twindow::startTone() {
  // The marked row's tone, whichever sounded last: the marker may have moved while the tone was off.
  s = tones::ofRow(pointer);
  if (!s) return false;
  s->setVolume(Volslider().value());
  s->playLooping();
  return true;
}

void twindow::stopTone() {
  if (s) s->stop();
}

void twindow::play(int noteNumber) {
  player_.playNote(noteNumber, velocity);
  // Velocity 0 means note-off in MIDI, so such a call starts nothing that would need releasing.
  if (velocity > 0) sounding_.insert(noteNumber);
}

void twindow::release(int noteNumber) {
  // `note` is 0 until the keyboard has played something, and that 0 is not sent as a note-off. A
  // number held in sounding_ passes whatever its value, because the loop in releaseAll() ends only
  // if each release erases its entry.
  if (noteNumber <= 0 && !sounding_.count(noteNumber)) return;
  player_.playNote(noteNumber, 0);
  sounding_.erase(noteNumber);
}

void twindow::releaseAll() {
  release(note);
  while (!sounding_.empty()) release(*sounding_.begin());
}

}  // namespace kv::win
