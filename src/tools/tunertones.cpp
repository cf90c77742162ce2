#include "tools/tunertones.h"

#include <array>
#include <map>
#include <memory>

namespace kv::tones {

namespace {

struct Resource {
  int number;
  Waveform wave;
  double frequency;
};

// By resource number: A=440, then the strings from the bass's low B up, then the test tones.
constexpr std::array<Resource, kTones> kResources = {{
    {168, Waveform::Sine, 440.00},
    {169, Waveform::Sawtooth, 55.00},
    {170, Waveform::Sawtooth, 30.87},
    {171, Waveform::Sawtooth, 73.42},
    {172, Waveform::Sawtooth, 41.20},
    {173, Waveform::Sawtooth, 98.00},
    {174, Waveform::Sawtooth, 110.00},
    {175, Waveform::Sawtooth, 246.94},
    {176, Waveform::Sawtooth, 146.83},
    {177, Waveform::Sawtooth, 196.00},
    {178, Waveform::Sawtooth, 329.63},
    {179, Waveform::Sawtooth, 82.41},
    {180, Waveform::Sine, 1000.00},
    {181, Waveform::Sine, 10000.00},
    {182, Waveform::Sine, 100.00},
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
