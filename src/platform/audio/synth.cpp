/*
 * Mixes generated sine and sawtooth tones with notes played by FluidSynth into one interleaved
 * stereo float buffer. Calls that start, change or stop a sound only alter state under mutex_;
 * render turns that state into samples under the same lock. A tone that is stopped or replaced
 * moves from voices_ to fading_ and sounds on until its gain has glided close to zero. FluidSynth
 * is set up by the first call that needs it, and without a sound font the tones still play.
 */
#include "platform/audio/synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace kv::audio {

namespace {

constexpr int kTableSize = 8192;
// Harmonics above this are inaudible, and leaving them out keeps the table's sum short.
constexpr double kTopHarmonic = 20000.0;
// Time constant of the gain's glide, which keeps volume changes from clicking: about 63% of the
// distance is covered in 4 ms. At 44100 Hz glide_ comes to about 0.0057 per sample.
constexpr double kGlideSeconds = 0.004;
constexpr double kSilent = 1e-5;

double gainOf(int volume) { return Synth::kToneLevel * std::clamp(volume, 0, 100) / 100.0; }

void quietLog(int, const char*, void*) {}

}  // namespace

std::vector<std::string> defaultSoundFonts() {
  return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
}

Synth::Synth(int sampleRate, std::vector<std::string> soundFonts)
    : rate_(sampleRate), fonts_(std::move(soundFonts)), glide_(1.0 - std::exp(-1.0 / (kGlideSeconds * sampleRate))) {}

Synth::~Synth() {
  // The synth goes before the settings it was created from.
  if (fluid_) delete_fluid_synth(fluid_);
  if (settings_) delete_fluid_settings(settings_);
}

const std::vector<float>& Synth::sawtooth(double frequency) {
  auto it = tables_.find(frequency);
  if (it != tables_.end()) return it->second;
  // The Fourier series of a falling sawtooth, sum of sin(k x) / k, cut below the limit. sin(k x) comes
  // from the recurrence sin((k+1)x) = 2 cos x sin(kx) - sin((k-1)x), one multiply-add per harmonic.
  const double limit = std::min(kTopHarmonic, 0.45 * rate_);
  // 440 Hz at a rate of 44100 gives a limit of 19845 and so 45 harmonics. At least one is kept, so
  // that peak is not zero in the division below.
  const int harmonics = std::max(1, static_cast<int>(limit / frequency));
  std::vector<double> sum(kTableSize, 0.0);
  double peak = 0;
  for (int n = 0; n < kTableSize; ++n) {
    const double x = 2 * std::numbers::pi * n / kTableSize;
    const double c2 = 2 * std::cos(x);
    double prev = 0, cur = std::sin(x), s = 0;
    for (int k = 1; k <= harmonics; ++k) {
      s += cur / k;
      const double next = c2 * cur - prev;
      prev = cur;
      cur = next;
    }
    sum[static_cast<std::size_t>(n)] = s;
    peak = std::max(peak, std::abs(s));
  }
  std::vector<float> table(kTableSize);
  for (int n = 0; n < kTableSize; ++n)
    table[static_cast<std::size_t>(n)] = static_cast<float>(sum[static_cast<std::size_t>(n)] / peak);
  // Voices hold a pointer to this table, so an entry must stay in place while a voice may still
  // play it.
  return tables_.emplace(frequency, std::move(table)).first->second;
}

void Synth::startTone(int voice, const ToneSpec& tone, int volume) {
  // The table is built outside the mixing lock, so that the output does not wait for it.
  const std::vector<float>* table = nullptr;
  if (tone.wave == Waveform::Sawtooth) {
    std::lock_guard lock(tablesMutex_);
    table = &sawtooth(tone.frequency);
  }
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) {
    // The copy keeps its phase and gain, so the old tone fades out from where it was while the new
    // one begins.
    fading_.push_back(it->second);
    fading_.back().target = 0;
  }
  Voice v;
  v.tone = tone;
  v.table = table;
  v.step = tone.frequency / rate_;
  v.target = gainOf(volume);
  voices_[voice] = v;
}

void Synth::stopTone(int voice) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  fading_.push_back(it->second);
  fading_.back().target = 0;
  voices_.erase(it);
}

void Synth::setToneVolume(int voice, int volume) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.target = gainOf(volume);
}

// The caller holds mutex_. The first call's outcome stands, failure included: a font installed
// later is not noticed.
bool Synth::ensureFluid() {
  if (fluidTried_) return fluid_ != nullptr;
  fluidTried_ = true;
  std::string font;
  for (const std::string& f : fonts_) {
    std::error_code ec;
    // With the error code, a path that cannot be examined is passed over instead of throwing.
    if (std::filesystem::is_regular_file(f, ec)) {
      font = f;
      break;
    }
  }
  if (font.empty()) return false;
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, quietLog, nullptr);
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", rate_);
  fluid_settings_setnum(settings_, "synth.gain", 0.6);
  fluid_settings_setint(settings_, "synth.reverb.active", 0);
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  fluid_ = new_fluid_synth(settings_);
  if (!fluid_ || fluid_synth_sfload(fluid_, font.c_str(), 1) == FLUID_FAILED) {
    if (fluid_) delete_fluid_synth(fluid_);
    fluid_ = nullptr;
    return false;
  }
  return true;
}

bool Synth::hasSoundFont() {
  std::lock_guard lock(mutex_);
  return ensureFluid();
}

void Synth::setInstrument(int channel, int program) {
  std::lock_guard lock(mutex_);
  // Programs outside General MIDI's 1 to 128 leave the instrument as it was.
  if (program < 1 || program > 128 || !ensureFluid()) return;
  // FluidSynth counts programs from 0, so 1 becomes 0 and 128 becomes 127.
  fluid_synth_program_change(fluid_, channel, program - 1);
}

void Synth::playNote(int channel, int note, int velocity) {
  std::lock_guard lock(mutex_);
  if (!ensureFluid()) return;
  if (velocity > 0)
    fluid_synth_noteon(fluid_, channel, note, velocity);
  else
    fluid_synth_noteoff(fluid_, channel, note);
}

void Synth::renderTones(float* out, int frames) {
  auto run = [&](Voice& v) {
    for (int i = 0; i < frames; ++i) {
      double s;
      if (v.table) {
        // Phase 0.3 falls at 2457.6: 0.4 of entry 2457 plus 0.6 of entry 2458. Entry 8191 blends
        // into entry 0, which closes the cycle.
        const double at = v.phase * kTableSize;
        const int a = static_cast<int>(at);
        const double frac = at - a;
        const float* t = v.table->data();
        s = t[a % kTableSize] + frac * (t[(a + 1) % kTableSize] - t[a % kTableSize]);
      } else {
        s = std::sin(2 * std::numbers::pi * v.phase);
      }
      v.gain += (v.target - v.gain) * glide_;
      const float x = static_cast<float>(s * v.gain);
      out[2 * i] += x;
      out[2 * i + 1] += x;
      v.phase += v.step;
      if (v.phase >= 1.0) v.phase -= 1.0;
    }
  };
  for (auto& [id, v] : voices_) run(v);
  for (Voice& v : fading_) run(v);
  // Only fading voices are dropped. One in voices_ at volume 0 stays, so setToneVolume can raise
  // it again.
  std::erase_if(fading_, [](const Voice& v) { return v.gain < kSilent; });
}

void Synth::render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  if (fluid_) {
    // Left goes to the even places and right to the odd ones, overwriting the buffer; the tones
    // are added to it, so they must come after.
    fluid_synth_write_float(fluid_, frames, out, 0, 2, out, 1, 2);
  } else {
    std::fill(out, out + 2 * frames, 0.0f);
  }
  renderTones(out, frames);
}

}  // namespace kv::audio
