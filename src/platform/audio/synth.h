#pragma once
// The sound output's engine, without a device: the looped tones and the General MIDI note player mixed
// into one stream of stereo frames. A device pulls frames with render(); tests render offline.
//
// Tones are generated continuously from a phase that runs on across calls, so a tone loops with no seam
// whatever the pitch. A sawtooth is read from a one-cycle table holding only the harmonics below the
// audible limit and below half the output rate, so low strings carry no aliasing. Starting, stopping and
// volume changes glide over a few milliseconds instead of stepping, which would click.
//
// The note player is FluidSynth with a General MIDI sound font; without the sound font notes stay silent.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace kv::audio {

// Where Debian's General MIDI sound fonts lie, the preferred first.
std::vector<std::string> defaultSoundFonts();

class Synth : public SoundOutput {
 public:
  static constexpr int kDefaultRate = 48000;
  // Peak level of a tone at volume 100, as a fraction of full scale.
  static constexpr double kToneLevel = 0.5;

  explicit Synth(int sampleRate = kDefaultRate, std::vector<std::string> soundFonts = defaultSoundFonts());
  ~Synth() override;
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  int sampleRate() const { return rate_; }

  bool open() override { return true; }
  bool isOpen() const override { return true; }
  void startTone(int voice, const ToneSpec& tone, int volume) override;
  void stopTone(int voice) override;
  void setToneVolume(int voice, int volume) override;
  void setInstrument(int channel, int program) override;
  void playNote(int channel, int note, int velocity) override;

  // Mixes the next frames into out, interleaved left and right, in -1 to 1.
  void render(float* out, int frames);
  // Whether the note player found a sound font.
  bool hasSoundFont();

 private:
  struct Voice {
    ToneSpec tone;
    const std::vector<float>* table = nullptr;  // one cycle of a sawtooth; none for a sine
    double phase = 0;                           // in cycles, 0 to 1
    double step = 0;                            // cycles per frame
    double gain = 0, target = 0;
  };
  const std::vector<float>& sawtooth(double frequency);
  bool ensureFluid();
  void renderTones(float* out, int frames);

  const int rate_;
  const std::vector<std::string> fonts_;
  std::mutex mutex_;
  std::map<int, Voice> voices_;
  // Voices that were stopped, gliding out.
  std::vector<Voice> fading_;
  // The tables, built once per pitch and never dropped, so the voices can point into them.
  std::mutex tablesMutex_;
  std::map<double, std::vector<float>> tables_;
  double glide_;  // per-frame approach of a gain to its target
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* fluid_ = nullptr;
  bool fluidTried_ = false;
  std::vector<float> scratch_;
};

}  // namespace kv::audio
