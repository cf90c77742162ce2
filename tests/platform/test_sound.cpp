// Sliders, sounds and the note player as the layer gives them to the program, on the recording output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/design.h"
#include "platform/sound.h"

namespace kv {
namespace {

using Event = RecordingSoundOutput::Event;

// Gives each test a freshly reset application with headless services and a recording sound output.
// The application owns both objects; hs and out merely point at them for inspection.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::instance().reset();
    auto s = std::make_unique<HeadlessServices>();
    // The pointer has to be taken before the move, which leaves s empty.
    hs = s.get();
    app().setServices(std::move(s));
    auto o = std::make_unique<RecordingSoundOutput>();
    out = o.get();
    app().setSoundOutput(std::move(o));
  }
  // Installing a new output replaces the one out points to, so out must not be used after this.
  void TearDown() override { app().setSoundOutput(std::make_unique<RecordingSoundOutput>()); }

  HeadlessServices* hs = nullptr;
  RecordingSoundOutput* out = nullptr;
};

TEST_F(SoundTest, ASliderKeepsItsValueInRangeAndReportsEveryChange) {
  Window w("w");
  ControlDesign d = designRow(Kind::Slider, "s", {0, 0, 100, 16});
  d.minimum = 0;
  d.maximum = 127;
  d.sliderValue = 20;
  auto& s = dynamic_cast<Slider&>(build(w, d));
  EXPECT_EQ(s.value(), 20);
  std::vector<int> heard;
  // Bound after build, so the starting value of 20 is not among the values heard.
  s.ValueChanged = [&] { heard.push_back(s.value()); };
  struct Step {
    int set;
    int value;
  };
  // Only real changes are reported: the second 100 and the 0 after -5 was clamped to 0 leave the
  // value as it was and add nothing to heard.
  for (const Step& step : std::vector<Step>{{100, 100}, {100, 100}, {200, 127}, {-5, 0}, {0, 0}, {64, 64}}) {
    s.setValue(step.set);
    EXPECT_EQ(s.value(), step.value);
  }
  // Dragging reports just as setValue does, which accounts for the final 90.
  s.drag(90);
  EXPECT_EQ(heard, (std::vector<int>{100, 127, 0, 64, 90}));
  // A narrower range moves the value into it, and says so.
  s.setRange(0, 50);
  EXPECT_EQ(s.value(), 50);
  EXPECT_EQ(heard.back(), 50);
}

TEST_F(SoundTest, ASoundFromTheResourcesLoopsStopsAndTakesItsVolumeAtOnce) {
  addSoundResource(4000, {Waveform::Sine, 1000});
  EXPECT_EQ(Sound::fromResource(4001), nullptr);
  auto s = Sound::fromResource(4000);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->tone(), (ToneSpec{Waveform::Sine, 1000}));
  EXPECT_FALSE(s->isPlaying());
  // Before playback the volume is only remembered. No event reaches the output, and the tone later
  // starts at 30.
  s->setVolume(30);
  EXPECT_TRUE(out->events.empty());
  s->playLooping();
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(out->tones.size(), 1u);
  EXPECT_EQ(out->tones.begin()->second.second, 30);
  // The value is held to 100 and passed on to the tone that is already sounding, without a
  // restart.
  s->setVolume(140);
  EXPECT_EQ(s->volume(), 100);
  EXPECT_EQ(out->tones.begin()->second.second, 100);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(out->tones.empty());
  // Stopping again adds no event, so the total stays at three, with the first stop as the last of
  // them.
  s->stop();
  EXPECT_EQ(out->events.back().what, Event::Stop);
  EXPECT_EQ(out->events.size(), 3u);
  // Removing the resource makes the id unknown again, so the lookup returns null as it did for
  // 4001.
  removeSoundResource(4000);
  EXPECT_EQ(Sound::fromResource(4000), nullptr);
}

TEST_F(SoundTest, TheNotePlayerSendsItsInstrumentBeforeItsNotes) {
  NotePlayer p;
  p.setInstrument(34);
  p.playNote(60, 100);
  p.playNote(64, 90);
  // Velocity 0 releases the note. It is still recorded as an event, which makes six in all, but 60
  // is then missing from the notes left sounding.
  p.playNote(60, 0);
  p.setInstrument(1);
  p.playNote(67, 100);
  ASSERT_EQ(out->events.size(), 6u);
  const int ch = out->events[0].id;
  EXPECT_NE(ch, 9);  // never the drum channel
  EXPECT_EQ(out->events[0], (Event{Event::Instrument, ch, {}, 34, 0}));
  EXPECT_EQ(out->events[1], (Event{Event::Note, ch, {}, 60, 100}));
  // The change of instrument comes fifth, after the release and before note 67, on the same
  // channel as before.
  EXPECT_EQ(out->events[4], (Event{Event::Instrument, ch, {}, 1, 0}));
  EXPECT_EQ(out->notes, (std::set<std::pair<int, int>>{{ch, 64}, {ch, 67}}));
}

TEST_F(SoundTest, WithoutAnOutputEverythingGoesOnSilentlyAfterOneNotice) {
  // With the output marked unavailable, starting a sound or a note brings up the notice once.
  // Later starts stay quiet, and the sound still counts as playing.
  out->available = false;
  Sound s({Waveform::Sawtooth, 55});
  NotePlayer p;
  // Releasing and stopping what never sounded asks for no output.
  p.playNote(60, 0);
  s.stop();
  EXPECT_TRUE(hs->messages.empty());
  s.playLooping();
  EXPECT_TRUE(s.isPlaying());
  p.playNote(60, 100);
  s.setVolume(10);
  s.stop();
  s.playLooping();
  EXPECT_EQ(hs->messages, (std::vector<std::string>{"No sound output is available."}));
  EXPECT_TRUE(out->events.empty());
}

}  // namespace
}  // namespace kv
