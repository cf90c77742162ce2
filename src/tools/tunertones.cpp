#include "tools/tunertones.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace kv::tones {

namespace {

struct Resource {
  int number;
  Waveform wave;
  double frequency;
};

// A string's pitch, `semitones` from A=440 in equal temperament: worked out rather than written down, as a
// pitch rounded to the hundredth of a hertz is a fraction of a cent off at the bass's low strings.
double fromA(int semitones) { return 440.0 * std::exp2(semitones / 12.0); }

// By resource number: A=440, then the strings from the bass's low B up, then the test tones.
const std::array<Resource, kTones> kResources = {{
    {168, Waveform::Sine, 440.0},
    {169, Waveform::Sawtooth, fromA(-36)},  // bass A
    {170, Waveform::Sawtooth, fromA(-46)},  // bass low B
    {171, Waveform::Sawtooth, fromA(-31)},  // bass D
    {172, Waveform::Sawtooth, fromA(-41)},  // bass E
    {173, Waveform::Sawtooth, fromA(-26)},  // bass G
    {174, Waveform::Sawtooth, fromA(-24)},  // guitar A
    {175, Waveform::Sawtooth, fromA(-10)},  // guitar B
    {176, Waveform::Sawtooth, fromA(-19)},  // guitar D
    {177, Waveform::Sawtooth, fromA(-14)},  // guitar G
    {178, Waveform::Sawtooth, fromA(-5)},   // guitar high E
    {179, Waveform::Sawtooth, fromA(-29)},  // guitar low E
    {180, Waveform::Sine, 1000.0},
    {181, Waveform::Sine, 10000.0},
    {182, Waveform::Sine, 100.0},
}};

// The resource of each of the tuner's rows, top of the guitar column first.
constexpr std::array<int, kTones> kRowResource = {178, 175, 177, 176, 174, 179, 173, 171,
                                                  169, 172, 170, 168, 180, 181, 182};

std::map<int, std::unique_ptr<Sound>>& permasound() {
  static std::map<int, std::unique_ptr<Sound>> slots;
  return slots;
}

Sound* cached(int number) {
  std::unique_ptr<Sound>& slot = permasound()[number];
  if (!slot) slot = Sound::fromResource(number);
  return slot.get();
}

}  // namespace

void registerResources() {
  for (const Resource& r : kResources) addSoundResource(r.number, {r.wave, r.frequency});
}

int resourceOfRow(int row) { return kRowResource.at(static_cast<std::size_t>(row)); }

Sound* ofRow(int row) { return cached(resourceOfRow(row)); }

void forget() { permasound().clear(); }

Sound* gtrsawhiE() { return ofRow(0); }

}  // namespace kv::tones
