#pragma once
// Sounds and the MIDI note player. A sound is a looped tone taken from the application's resources by
// number; a note player sounds General MIDI notes with an instrument. Both keep their own state (playing,
// volume, instrument) and hand what they do to the application's one sound output: on screen the machine's
// audio output, in tests a recording one. When the machine has no output the program carries on silently
// and says so once, the first time a tone or a note is asked for.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kv {

enum class Waveform { Sine, Sawtooth };

// A looped tone: its waveform and pitch. Sawtooth tones are band-limited, so they sound the same at any
// output rate.
struct ToneSpec {
  Waveform wave = Waveform::Sine;
  double frequency = 440.0;
  bool operator==(const ToneSpec&) const = default;
};

// The machine's sound output, as the sounds and note players use it. Tone voices and note channels are
// numbered by the objects that own them; volumes are 0 to 100, General MIDI programs 1 to 128, notes and
// velocities 0 to 127, velocity 0 releasing the note.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Makes the output ready if it is not yet; false when the machine has none.
  virtual bool open() = 0;
  // Whether open() has made it ready. Stopping and releasing ask this, so that they never open an
  // output that nothing was played on.
  virtual bool isOpen() const = 0;
  virtual void startTone(int voice, const ToneSpec& tone, int volume) = 0;
  virtual void stopTone(int voice) = 0;
  virtual void setToneVolume(int voice, int volume) = 0;
  virtual void setInstrument(int channel, int program) = 0;
  virtual void playNote(int channel, int note, int velocity) = 0;

  // open(), telling the person once, at the first failure, that nothing will be heard.
  bool ready();

 private:
  bool told_ = false;
};

inline constexpr const char* kNoSoundOutput = "No sound output is available.";

// Remembers what was asked of it; tests read it, and it is the output of a program without a screen.
class RecordingSoundOutput : public SoundOutput {
 public:
  struct Event {
    enum What { Start, Stop, Volume, Instrument, Note } what;
    int id = 0;  // the voice, or the note player's channel
    ToneSpec tone;
    int value = 0;  // the volume, the program, or the note
    int velocity = 0;
    bool operator==(const Event&) const = default;
  };
  // False plays the part of a machine without a sound output.
  bool available = true;
  std::vector<Event> events;
  // What sounds now: the tone voices with their volumes, and the notes held on each channel.
  std::map<int, std::pair<ToneSpec, int>> tones;
  std::set<std::pair<int, int>> notes;
  std::map<int, int> instruments;

  bool open() override { return available; }
  bool isOpen() const override { return available; }
  void startTone(int voice, const ToneSpec& tone, int volume) override;
  void stopTone(int voice) override;
  void setToneVolume(int voice, int volume) override;
  void setInstrument(int channel, int program) override;
  void playNote(int channel, int note, int velocity) override;
};

// The application's sound resources by number. The program puts its own in at start.
void addSoundResource(int number, const ToneSpec& tone);
void removeSoundResource(int number);
std::optional<ToneSpec> soundResource(int number);

class Sound {
 public:
  explicit Sound(const ToneSpec& tone);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // The sound the application's resources hold under this number; null when they hold none.
  static std::unique_ptr<Sound> fromResource(int number);

  const ToneSpec& tone() const { return tone_; }
  // Plays from the start, repeating until stopped; a sound that plays starts again from its start.
  void playLooping();
  void stop();
  // Whether it was started and not stopped since, with or without a sound output to hear it.
  bool isPlaying() const { return playing_; }
  int volume() const { return volume_; }
  // 0 to 100; a playing sound takes it at once.
  void setVolume(int v);

 private:
  ToneSpec tone_;
  int voice_;
  int volume_ = 100;
  bool playing_ = false;
};

class NotePlayer {
 public:
  NotePlayer();
  NotePlayer(const NotePlayer&) = delete;
  NotePlayer& operator=(const NotePlayer&) = delete;

  // The General MIDI program, counted from 1.
  int instrument() const { return instrument_; }
  void setInstrument(int program);
  // Sounds the note until the same note is played with velocity 0.
  void playNote(int note, int velocity);

 private:
  int channel_;
  int instrument_ = 1;
  // The output that last heard the instrument, and which.
  const SoundOutput* told_ = nullptr;
  int toldInstrument_ = 0;
};

}  // namespace kv
