/*
 * Turns looping tones and notes into calls on the application's current SoundOutput, and keeps a
 * table of tones by number. A Sound is known to the output by its voice and a NotePlayer by its
 * channel, both given out at construction. Starting a tone or striking a note goes through
 * ready(), which may open the output or report that there is none; stopping, releasing and volume
 * changes reach only an output already open.
 */
#include "platform/sound.h"

#include <algorithm>

#include "platform/application.h"

namespace kv {

namespace {

std::map<int, ToneSpec>& resources() {
  static std::map<int, ToneSpec> r;
  return r;
}

int nextVoice() {
  static int n = 0;
  return ++n;
}

// MIDI channel 10 (9 counted from 0) plays drums, whatever its program.
int nextChannel() {
  static int n = 0;
  // Counts 0 to 14 and steps over 9: n = 8 gives channel 8, n = 9 gives 10, n = 14 gives 15, and n
  // = 15 starts again at 0.
  const int c = n % 15;
  ++n;
  return c < 9 ? c : c + 1;
}

}  // namespace

bool SoundOutput::ready() {
  if (open()) return true;
  if (!told_) {
    // Set before the message, so that a sound started while it is on screen does not bring up a
    // second one.
    told_ = true;
    services().message(kNoSoundOutput);
  }
  return false;
}

// ------------------------------------------------------------------------------------------ recording

void RecordingSoundOutput::startTone(int voice, const ToneSpec& tone, int volume) {
  events.push_back({Event::Start, voice, tone, volume, 0});
  tones[voice] = {tone, volume};
}

void RecordingSoundOutput::stopTone(int voice) {
  events.push_back({Event::Stop, voice, {}, 0, 0});
  tones.erase(voice);
}

void RecordingSoundOutput::setToneVolume(int voice, int volume) {
  events.push_back({Event::Volume, voice, {}, volume, 0});
  // A voice that is not sounding gets the event but no entry in tones.
  if (auto it = tones.find(voice); it != tones.end()) it->second.second = volume;
}

void RecordingSoundOutput::setInstrument(int channel, int program) {
  events.push_back({Event::Instrument, channel, {}, program, 0});
  instruments[channel] = program;
}

void RecordingSoundOutput::playNote(int channel, int note, int velocity) {
  events.push_back({Event::Note, channel, {}, note, velocity});
  if (velocity > 0)
    notes.insert({channel, note});
  else
    notes.erase({channel, note});
}

// ------------------------------------------------------------------------------------------ resources

void addSoundResource(int number, const ToneSpec& tone) { resources()[number] = tone; }

void removeSoundResource(int number) { resources().erase(number); }

std::optional<ToneSpec> soundResource(int number) {
  const auto it = resources().find(number);
  if (it == resources().end()) return std::nullopt;
  return it->second;
}

// ------------------------------------------------------------------------------------------ Sound

Sound::Sound(const ToneSpec& tone) : tone_(tone), voice_(nextVoice()) {}

std::unique_ptr<Sound> Sound::fromResource(int number) {
  const auto tone = soundResource(number);
  if (!tone) return nullptr;
  return std::make_unique<Sound>(*tone);
}

void Sound::playLooping() {
  // Set even when no output opens, so the sound counts as playing until stop().
  playing_ = true;
  SoundOutput& out = app().soundOutput();
  if (out.ready()) out.startTone(voice_, tone_, volume_);
}

void Sound::stop() {
  if (!playing_) return;
  playing_ = false;
  SoundOutput& out = app().soundOutput();
  if (out.isOpen()) out.stopTone(voice_);
}

void Sound::setVolume(int v) {
  v = std::clamp(v, 0, 100);
  if (v == volume_) return;
  // Kept while the sound is silent too, since playLooping starts the tone at this volume.
  volume_ = v;
  if (!playing_) return;
  SoundOutput& out = app().soundOutput();
  if (out.isOpen()) out.setToneVolume(voice_, volume_);
}

// ------------------------------------------------------------------------------------------ NotePlayer

NotePlayer::NotePlayer() : channel_(nextChannel()) {}

void NotePlayer::setInstrument(int program) { instrument_ = program; }

void NotePlayer::playNote(int note, int velocity) {
  note = std::clamp(note, 0, 127);
  velocity = std::clamp(velocity, 0, 127);
  SoundOutput& out = app().soundOutput();
  // A release needs no output that a note never reached; asking for one would say there is none.
  if (velocity == 0 ? !out.isOpen() : !out.ready()) return;
  // The instrument goes out just before a struck note, and again only after it changed or when the
  // application has another output, which this player has not told yet.
  if (velocity > 0 && (told_ != &out || toldInstrument_ != instrument_)) {
    out.setInstrument(channel_, instrument_);
    told_ = &out;
    toldInstrument_ = instrument_;
  }
  out.playNote(channel_, note, velocity);
}

}  // namespace kv
