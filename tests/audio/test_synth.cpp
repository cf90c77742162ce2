// The sound output's engine rendered offline: the reference tones' pitch, level and seamless loop, and a
// General MIDI note through the sound font.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/synth.h"

namespace kv::audio {
namespace {

constexpr int kRate = Synth::kDefaultRate;

// The left channel of the next frames.
std::vector<double> renderLeft(Synth& s, int frames, int chunk = 480) {
  std::vector<float> buf(static_cast<std::size_t>(2 * chunk));
  std::vector<double> left;
  left.reserve(static_cast<std::size_t>(frames));
  for (int done = 0; done < frames; done += chunk) {
    const int n = std::min(chunk, frames - done);
    s.render(buf.data(), n);
    for (int i = 0; i < n; ++i) left.push_back(buf[static_cast<std::size_t>(2 * i)]);
  }
  return left;
}

// The frequency from the rising zero crossings, placed between samples by interpolation.
double pitchByCrossings(const std::vector<double>& x) {
  double first = -1, last = -1;
  int count = 0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (!(x[i - 1] < 0 && x[i] >= 0)) continue;
    const double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
    if (first < 0) first = at;
    last = at;
    ++count;
  }
  return count > 1 ? (count - 1) * kRate / (last - first) : 0;
}

double rms(const std::vector<double>& x) {
  double sum = 0;
  for (double v : x) sum += v * v;
  return std::sqrt(sum / static_cast<double>(x.size()));
}

// The strength of one frequency in the signal (Goertzel), as an amplitude.
double amplitudeAt(const std::vector<double>& x, double frequency) {
  const double w = 2 * std::numbers::pi * frequency / kRate;
  double re = 0, im = 0;
  for (std::size_t n = 0; n < x.size(); ++n) {
    re += x[n] * std::cos(w * static_cast<double>(n));
    im += x[n] * std::sin(w * static_cast<double>(n));
  }
  return 2 * std::hypot(re, im) / static_cast<double>(x.size());
}

double cents(double got, double want) { return 1200 * std::log2(got / want); }

struct Tone {
  const char* name;
  Waveform wave;
  double frequency;
};

const std::vector<Tone>& tones() {
  static const std::vector<Tone> t = {
      {"Gtr hi E", Waveform::Sawtooth, 329.63},
      {"Gtr B", Waveform::Sawtooth, 246.94},
      {"Gtr G", Waveform::Sawtooth, 196.00},
      {"Gtr D", Waveform::Sawtooth, 146.83},
      {"Gtr A", Waveform::Sawtooth, 110.00},
      {"Gtr lo E", Waveform::Sawtooth, 82.41},
      {"Bass G", Waveform::Sawtooth, 98.00},
      {"Bass D", Waveform::Sawtooth, 73.42},
      {"Bass A", Waveform::Sawtooth, 55.00},
      {"Bass E", Waveform::Sawtooth, 41.20},
      {"Bass B", Waveform::Sawtooth, 30.87},
      {"A=440", Waveform::Sine, 440},
      {"1k", Waveform::Sine, 1000},
      {"10k", Waveform::Sine, 10000},
      {"100hz", Waveform::Sine, 100},
  };
  return t;
}

TEST(Synth, EachToneSoundsAtItsPitchAndLevel) {
  for (const Tone& t : tones()) {
    SCOPED_TRACE(t.name);
    Synth s;
    s.startTone(1, {t.wave, t.frequency}, 100);
    renderLeft(s, kRate / 20);  // past the start's glide
    const std::vector<double> x = renderLeft(s, kRate / 2);
    EXPECT_NEAR(cents(pitchByCrossings(x), t.frequency), 0, 0.5);
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, Synth::kToneLevel, 0.02);
    if (t.wave == Waveform::Sine) {
      EXPECT_NEAR(rms(x), Synth::kToneLevel / std::sqrt(2.0), 0.005);
    }
  }
}

TEST(Synth, LevelFollowsTheVolumeWhilePlaying) {
  Synth s;
  s.startTone(7, {Waveform::Sine, 1000}, 100);
  renderLeft(s, kRate / 20);
  const double full = rms(renderLeft(s, kRate / 10));
  for (int volume : {50, 20, 0, 100}) {
    SCOPED_TRACE(volume);
    s.setToneVolume(7, volume);
    renderLeft(s, kRate / 20);
    EXPECT_NEAR(rms(renderLeft(s, kRate / 10)) / full, volume / 100.0, 0.005);
  }
  s.stopTone(7);
  renderLeft(s, kRate / 20);
  EXPECT_LT(rms(renderLeft(s, kRate / 10)), 1e-4);
}

TEST(Synth, TheLoopHasNoSeam) {
  // However the output asks for its frames, the tone runs on unbroken: blocks of odd sizes give the
  // same samples as one long block, and no step between two samples is larger than the waveform's own.
  for (const Tone& t : {tones()[0], tones()[10], tones()[11]}) {
    SCOPED_TRACE(t.name);
    Synth whole, pieces;
    whole.startTone(1, {t.wave, t.frequency}, 80);
    pieces.startTone(1, {t.wave, t.frequency}, 80);
    const std::vector<double> a = renderLeft(whole, kRate, kRate);
    const std::vector<double> b = renderLeft(pieces, kRate, 97);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); i += 1) ASSERT_EQ(a[i], b[i]) << "frame " << i;
    if (t.wave == Waveform::Sine) {
      const double maxStep = 2 * std::numbers::pi * t.frequency / kRate * Synth::kToneLevel;
      for (std::size_t i = 1; i < a.size(); ++i) ASSERT_LE(std::abs(a[i] - a[i - 1]), maxStep * 1.01);
    }
  }
}

TEST(Synth, SawtoothsCarryNoAliasing) {
  // The lowest bass string has harmonics far past half the output rate; those left in would fold back
  // between the true ones. Halfway between two harmonics there must be next to nothing.
  Synth s;
  const double f = 30.87;
  s.startTone(1, {Waveform::Sawtooth, f}, 100);
  renderLeft(s, kRate / 20);
  const std::vector<double> x = renderLeft(s, kRate);
  const double fundamental = amplitudeAt(x, f);
  for (double between : {5000.5 * 1.0, 12000.0, 19000.0}) {
    const double mid = (std::floor(between / f) + 0.5) * f;
    SCOPED_TRACE(mid);
    EXPECT_LT(amplitudeAt(x, mid), fundamental * 1e-3);
  }
}

TEST(Synth, AMidiNoteSoundsAtItsPitchUntilReleased) {
  Synth s;
  if (!s.hasSoundFont()) GTEST_SKIP() << "no General MIDI sound font installed";
  s.setInstrument(0, 34);
  s.playNote(0, 57, 100);  // A below middle C: 220 Hz
  renderLeft(s, kRate / 10);
  const std::vector<double> x = renderLeft(s, kRate / 2);
  EXPECT_GT(rms(x), 0.01);
  // The period by autocorrelation, refined between lags.
  auto corr = [&x](int lag) {
    double c = 0;
    for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < x.size(); ++i)
      c += x[i] * x[i + static_cast<std::size_t>(lag)];
    return c;
  };
  int best = 0;
  double bestValue = 0;
  for (int lag = kRate / 400; lag <= kRate / 150; ++lag)
    if (const double c = corr(lag); c > bestValue) {
      bestValue = c;
      best = lag;
    }
  const double a = corr(best - 1), b = bestValue, c = corr(best + 1);
  const double period = best + 0.5 * (a - c) / (a - 2 * b + c);
  EXPECT_NEAR(cents(kRate / period, 220.0), 0, 10);

  s.playNote(0, 57, 0);
  renderLeft(s, kRate);
  EXPECT_LT(rms(renderLeft(s, kRate / 10)), 0.002);
}

TEST(Synth, WithoutASoundFontNotesAreSilent) {
  Synth s(kRate, {"/nonexistent/none.sf2"});
  EXPECT_FALSE(s.hasSoundFont());
  s.setInstrument(0, 1);
  s.playNote(0, 60, 100);
  EXPECT_EQ(rms(renderLeft(s, kRate / 10)), 0);
}

}  // namespace
}  // namespace kv::audio
