// The tuner: its reference tones in guitar mode and its MIDI notes in chromatic mode, worked from the
// keyboard and the mouse, heard on the recording sound output.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/menunames.h"
#include "app/startup.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "platform/menu.h"
#include "session/kvwindow.h"
#include "tools/tunertones.h"
#include "tools/twindow.h"

namespace kv::testing {
namespace {

using Event = RecordingSoundOutput::Event;

// Each test works the tuner's window by key and mouse and reads the effect from a recording sound
// output, which lists the events and holds the tones and notes sounding now. Guitar mode plays one
// reference tone, chosen by a marked row; chromatic mode plays MIDI notes, made of an octave and a
// position from 0 to 11. The play button, the marker and the sound are separate state that can
// disagree, so tests check them side by side. SetUp installs the output and registers the tones
// before a test touches the window.
class TunerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = resetProgram();
    auto o = std::make_unique<RecordingSoundOutput>();
    // The pointer is taken before the move, since the application owns the output from then on.
    out = o.get();
    app().setSoundOutput(std::move(o));
    tones::forget();
    tones::registerResources();
  }
  void TearDown() override {
    Application::instance().reset();
    tones::forget();
    // The recording output of the test is replaced here, so out must not be used after this point.
    app().setSoundOutput(std::make_unique<RecordingSoundOutput>());
  }

  static win::twindow& tuner() { return kv::twindow(); }

  static void type(const std::string& key) { tuner().pressKey(key); }
  // The code is down only while the key press is handled, because the window looks at the
  // keyboard's state during that call. With no text given, the press carries an empty string.
  static void hold(int code, const std::string& key = {}) {
    app().setKeyDown(code, true);
    tuner().pressKey(key);
    app().setKeyDown(code, false);
  }

  // The pitch of the one reference tone sounding now, 0 for silence.
  double sounding() const {
    // Two or more tones at once give -1, which matches no pitch and so fails the comparison.
    if (out->tones.size() != 1) return out->tones.empty() ? 0 : -1;
    return out->tones.begin()->second.first.frequency;
  }
  // The pitch of a row's tone as the resources hold it.
  static double pitchOf(int row) { return soundResource(tones::resourceOfRow(row))->frequency; }
  // Silence gives -1, since 0 is a real volume at which a tone can still be running.
  int soundingVolume() const { return out->tones.empty() ? -1 : out->tones.begin()->second.second; }
  // The channels are dropped, so the same note on two channels counts once.
  std::set<int> notes() const {
    std::set<int> n;
    for (const auto& [channel, note] : out->notes) n.insert(note);
    return n;
  }
  static int marked() {
    int row = -1;
    // The loop runs on after a hit so that a second marker is noticed. With no marker the result
    // is -1.
    for (int i = 0; i < tones::kTones; ++i)
      if (tuner().field(i).visible()) {
        EXPECT_EQ(row, -1) << "two markers";
        row = i;
      }
    return row;
  }
  // This is a click on a toggle, so it must be called in guitar mode. The ASSERT leaves only this
  // helper, not the test that calls it.
  static void chromatic() {
    tuner().selbut().click();
    ASSERT_TRUE(tuner().selbut().value());
  }

  HeadlessServices* hs = nullptr;
  RecordingSoundOutput* out = nullptr;
};

TEST_F(TunerTest, FirstShowing) {
  auto& t = tuner();
  EXPECT_EQ(t.title(), "Tonefast Tuner");
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(t.l(0).caption(), "Gtr hi E");
  EXPECT_EQ(t.Volslider().value(), 20);
  EXPECT_EQ(t.volfield().caption(), "20");
  EXPECT_EQ(t.velocity, 100);
  EXPECT_EQ(t.velfield().caption(), "100");
  EXPECT_EQ(t.octave, 60);
  // The octave buttons start at 24 in steps of 12, so 60 belongs to button (60 - 24) / 12 = 3.
  EXPECT_TRUE(t.obutt(3).value());
  EXPECT_EQ(t.instrument().text(), "34 Ebass fingered");
  EXPECT_EQ(t.NotePlayer1().instrument(), 34);
  EXPECT_FALSE(t.playbutt().value());
  EXPECT_EQ(t.playbutt().caption(), "Play/Stop.... (space bar)");
  EXPECT_EQ(t.selbut().caption(), "Guitar Tuner");
  // Opening the window must not make a sound by itself.
  EXPECT_TRUE(out->events.empty());
}

// The strings sound in equal temperament from A=440, to far less than a cent, the test tones at their round
// figures.
TEST_F(TunerTest, EachRowPlaysItsTone) {
  // Twelve semitones halve or double the pitch: -24 gives 110 and -36 gives 55.
  const auto fromA = [](int semitones) { return 440 * std::pow(2.0, semitones / 12.0); };
  const std::vector<std::pair<const char*, double>> rows = {
      {"Gtr hi E", fromA(-5)},
      {"Gtr B", fromA(-10)},
      {"Gtr G", fromA(-14)},
      {"Gtr D", fromA(-19)},
      {"Gtr A", fromA(-24)},
      {"Gtr lo E", fromA(-29)},
      {"Bass G", fromA(-26)},
      {"Bass D", fromA(-31)},
      {"Bass A", fromA(-36)},
      {"Bass E", fromA(-41)},
      {"Bass B", fromA(-46)},
      {"A=440", 440},
      {"1k", 1000},
      {"10k", 10000},
      {"100hz", 100},
  };
  // The loop below indexes this table by row, so the sizes must agree first.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(tones::kTones));
  auto& t = tuner();
  // One click is enough for all rows: with the button down, a click on a label moves the tone
  // along with the marker.
  t.playbutt().click();
  for (int row = 0; row < tones::kTones; ++row) {
    const auto& [label, pitch] = rows[static_cast<std::size_t>(row)];
    SCOPED_TRACE(label);
    EXPECT_EQ(t.l(row).caption(), label);
    t.l(row).click();
    EXPECT_EQ(marked(), row);
    EXPECT_NEAR(sounding(), pitch, pitch * 1e-12);
    // Rows 0 to 10 are the strings and sound as sawtooth; the four test tones from row 11 on are
    // sines.
    const bool sine = row >= 11;
    EXPECT_EQ(out->tones.begin()->second.first.wave, sine ? Waveform::Sine : Waveform::Sawtooth);
  }
}

TEST_F(TunerTest, PlayAndSpaceSoundTheMarkedRowNotTheToneHeardLast) {
  struct Case {
    const char* how;
    int from;
    std::function<void()> mark;
    double pitch;
  };
  const std::vector<Case> cases = {
      {"Down arrow to Gtr B", 0, [] { hold(kKeyDown); }, pitchOf(1)},
      {"a click on A=440", 0, [] { tuner().l(11).click(); }, 440},
      {"Left arrow to Bass G", 11, [] { hold(kKeyLeft); }, pitchOf(6)},
      {"Up arrow to Gtr lo E", 6, [] { hold(kKeyUp); }, pitchOf(5)},
  };
  const std::vector<std::pair<const char*, std::function<void()>>> starts = {
      {"Play", [] { tuner().playbutt().click(); }},
      {"Space", [] { type(" "); }},
  };
  auto& t = tuner();
  // Each start follows a tone of another row (at first the one the window opens with), heard and
  // stopped before the marker moved.
  for (const auto& [startName, start] : starts)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(startName) + " after " + c.how);
      // The play button is up here, so this click and the move after it change the marker without
      // a sound.
      t.l(c.from).click();
      c.mark();
      ASSERT_EQ(sounding(), 0);
      start();
      EXPECT_TRUE(t.playbutt().value());
      EXPECT_EQ(sounding(), c.pitch);
      EXPECT_EQ(soundingVolume(), 20);
      // The same act stops the tone, which leaves the button up for the next case.
      start();
      EXPECT_EQ(sounding(), 0);
    }
}

TEST_F(TunerTest, ArrowKeysMoveTheMarkerAndWrapToTheFarEnd) {
  struct Case {
    int from;
    int key;
    int to;
  };
  // Up and Down move by 1, Left and Right by 5. A step past the end lands on the far end and does
  // not carry the rest over: 12 + 5 = 17 gives row 0, not 2, and 2 - 5 gives 14.
  const std::vector<Case> cases = {
      {14, kKeyDown, 0},  {0, kKeyUp, 14},   {12, kKeyRight, 0}, {2, kKeyLeft, 14},
      {10, kKeyRight, 0}, {1, kKeyRight, 6}, {9, kKeyLeft, 4},   {3, kKeyDown, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    tuner().l(c.from).click();
    hold(c.key);
    EXPECT_EQ(tuner().pointer, c.to);
    EXPECT_EQ(marked(), c.to);
  }
  EXPECT_TRUE(out->events.empty());
}

TEST_F(TunerTest, VolumeKeys) {
  struct Case {
    int from;
    int key;
    int to;
  };
  // A page key moves by 10 only if the result stays strictly between 0 and 100. So 85 goes to 95,
  // but 90 stays, although 100 would be in range; Home and End are the way to the limits.
  const std::vector<Case> cases = {
      {85, kKeyPageUp, 95},   {90, kKeyPageUp, 90}, {95, kKeyPageUp, 95}, {15, kKeyPageDown, 5},
      {10, kKeyPageDown, 10}, {5, kKeyPageDown, 5}, {37, kKeyHome, 0},    {37, kKeyEnd, 100},
  };
  auto& t = tuner();
  // A tone must be running, or there would be no volume to read back.
  type(" ");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    t.Volslider().drag(c.from);
    hold(c.key);
    EXPECT_EQ(t.Volslider().value(), c.to);
    EXPECT_EQ(t.volfield().caption(), std::to_string(c.to));
    EXPECT_EQ(soundingVolume(), c.to);
  }
}

TEST_F(TunerTest, SpaceGoesByWhetherTheToneIsPlaying) {
  auto& t = tuner();
  type(" ");
  EXPECT_TRUE(t.playbutt().value());
  EXPECT_EQ(t.playbutt().caption(), "Stop Playing (space bar)");
  EXPECT_EQ(sounding(), pitchOf(0));
  EXPECT_EQ(soundingVolume(), 20);
  type(" ");
  EXPECT_FALSE(t.playbutt().value());
  EXPECT_EQ(t.playbutt().caption(), "Play... (space bar)");
  EXPECT_EQ(sounding(), 0);

  // Leaving guitar mode by a click stops the tone but leaves the button down; Space after the return
  // starts the tone and leaves the button down.
  type(" ");
  t.selbut().click();
  EXPECT_EQ(sounding(), 0);
  EXPECT_TRUE(t.playbutt().value());
  t.selbut().click();
  EXPECT_EQ(sounding(), 0);
  type(" ");
  // Had Space gone by the button, which was down, it would have let it up here and stayed silent.
  EXPECT_TRUE(t.playbutt().value());
  EXPECT_EQ(sounding(), pitchOf(0));
}

TEST_F(TunerTest, AnyOtherKeyRestartsThePlayingTone) {
  auto& t = tuner();
  type(" ");
  const std::size_t starts = out->events.size();
  type("x");
  ASSERT_GT(out->events.size(), starts);
  EXPECT_EQ(out->events.back().what, Event::Start);
  // With the button up such a key only moves the marker.
  type(" ");
  // Emptied after the stop, so that the stop's own events do not count against the arrow key.
  out->events.clear();
  hold(kKeyDown);
  EXPECT_EQ(marked(), 1);
  EXPECT_TRUE(out->events.empty());
  // The volume slider reaches a playing tone at once.
  type(" ");
  t.Volslider().drag(64);
  // The id is copied from the event itself, so this checks the kind of event and its value of 64,
  // not which tone it names.
  EXPECT_EQ(out->events.back(), (Event{Event::Volume, out->events.back().id, {}, 64, 0}));
  EXPECT_EQ(soundingVolume(), 64);
}

TEST_F(TunerTest, ModeSwitchByKeyAndButton) {
  auto& t = tuner();
  type(" ");
  type("t");
  EXPECT_TRUE(t.selbut().value());
  EXPECT_EQ(t.selbut().caption(), "Chromatic Tuner");
  EXPECT_EQ(sounding(), 0);
  EXPECT_EQ(t.playbutt().caption(), "Stop Playing (space bar)");
  // Back by the key: the same event's guitar steps restart the tone, the button being down.
  type("T");
  EXPECT_FALSE(t.selbut().value());
  EXPECT_EQ(t.selbut().caption(), "Guitar Tuner");
  EXPECT_EQ(sounding(), pitchOf(0));
  // A click on the play button in chromatic mode flips it only.
  chromatic();
  // The caption stays behind on purpose in this check: outside guitar mode the click changes the
  // button's value and nothing else.
  t.playbutt().click();
  EXPECT_FALSE(t.playbutt().value());
  EXPECT_EQ(t.playbutt().caption(), "Stop Playing (space bar)");
  EXPECT_EQ(sounding(), 0);
}

TEST_F(TunerTest, ChromaticNotesFromTheArrowKeys) {
  auto& t = tuner();
  chromatic();
  hold(kKeyRight);
  EXPECT_EQ(t.chrompointer, 1);
  // The note is octave plus position, 60 + 1.
  EXPECT_EQ(notes(), std::set<int>{61});
  EXPECT_TRUE(t.n(1).font().underline);
  hold(kKeyLeft);
  hold(kKeyLeft);
  // C back round to B of the same octave, the one before released.
  EXPECT_EQ(t.chrompointer, 11);
  // Each arrow releases the note before it, so the set holds one note: 60 + 11 = 71.
  EXPECT_EQ(notes(), std::set<int>{71});
  EXPECT_FALSE(t.n(0).font().underline);
  hold(kKeyRight);
  EXPECT_EQ(notes(), std::set<int>{60});
  EXPECT_EQ(out->instruments.begin()->second, 34);
  EXPECT_EQ(out->events.back(), (Event{Event::Note, out->events.back().id, {}, 60, 100}));
  type(" ");
  EXPECT_TRUE(notes().empty());

  // Velocity 0 moves the underline and sounds nothing.
  hold(kKeyHome);
  EXPECT_EQ(t.velslider().value(), 0);
  EXPECT_EQ(t.velfield().caption(), "0");
  // The position was back at 0, so the underline goes to 1 even though no note starts.
  hold(kKeyRight);
  EXPECT_TRUE(t.n(1).font().underline);
  EXPECT_TRUE(notes().empty());
  hold(kKeyEnd);
  EXPECT_EQ(t.velocity, 127);
}

TEST_F(TunerTest, DigitsChooseTheOctaveSilentlyInChromaticModeOnly) {
  auto& t = tuner();
  type("2");
  // In guitar mode a digit is no octave key and changes nothing.
  EXPECT_EQ(t.octave, 60);
  chromatic();
  hold(kKeyRight);
  ASSERT_EQ(notes(), std::set<int>{61});
  struct Case {
    const char* key;
    int octave;
  };
  // The octave is 24 + 12 * digit, held at 96 from digit 6 up. Ending on "1" leaves 36 for the
  // note checked after the loop.
  for (const Case& c : std::vector<Case>{{"0", 24}, {"6", 96}, {"7", 96}, {"9", 96}, {"3", 60}, {"1", 36}}) {
    SCOPED_TRACE(c.key);
    type(c.key);
    EXPECT_EQ(t.octave, c.octave);
    EXPECT_TRUE(t.obutt((c.octave - 24) / 12).value());
    EXPECT_TRUE(notes().empty());
  }
  hold(kKeyRight);
  // The digits left the position at 1, so Right makes it 2 and the note 36 + 2 = 38.
  EXPECT_EQ(notes(), std::set<int>{38});
}

TEST_F(TunerTest, ClickedNotesAreNeverLeftSounding) {
  auto& t = tuner();
  // In guitar mode a click on a note sounds nothing; leaving it still releases.
  t.n(4).click();
  EXPECT_TRUE(notes().empty());
  chromatic();
  // Entering only underlines; the click sounds the note, and leaving ends both.
  t.n(4).mouseEnter();
  EXPECT_TRUE(t.n(4).font().underline);
  t.n(4).click();
  EXPECT_EQ(notes(), std::set<int>{64});
  t.n(4).mouseExit();
  EXPECT_TRUE(notes().empty());
  EXPECT_FALSE(t.n(4).font().underline);

  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"octave button", [&t] { t.obutt(5).click(); }}, {"octave key", [] { type("2"); }},
      {"mode button", [&t] { t.selbut().click(); }},   {"mode key", [] { type("t"); }},
      {"Close", [&t] { t.PushButton1().click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mode cases leave the tuner in guitar mode, where the clicks below would sound nothing.
    if (t.selbut().value() == false) chromatic();
    t.obutt(3).click();
    hold(kKeyRight);
    // The mouse does not leave between the clicks, so both notes pile up on the one from the arrow
    // key.
    t.n(10).click();
    t.n(11).click();
    // Three notes must be sounding first, or the silence after the act would prove nothing.
    ASSERT_EQ(notes().size(), 3u);
    c.act();
    EXPECT_TRUE(notes().empty());
    // The window's own list must empty along with the output, or it would still count notes that
    // have ended.
    EXPECT_TRUE(t.sounding().empty());
  }
}

TEST_F(TunerTest, AToneLabelInChromaticModeOnlyMovesTheMarker) {
  auto& t = tuner();
  type(" ");
  chromatic();
  t.l(11).click();
  EXPECT_EQ(marked(), 11);
  EXPECT_EQ(sounding(), 0);
  // Back in guitar mode the button is still down, and the next refresh plays the marked tone.
  t.selbut().click();
  hold(kKeyDown);
  // Down from row 11 leads to row 12, the 1k tone.
  EXPECT_EQ(sounding(), 1000);
}

TEST_F(TunerTest, InstrumentFromThePopup) {
  auto& t = tuner();
  chromatic();
  t.instrument().setListIndex(0);
  hold(kKeyRight);
  EXPECT_EQ(out->instruments.begin()->second, 1);
  // The position in the list is not the instrument's number: entry 11 is instrument 61.
  t.instrument().setListIndex(11);
  EXPECT_EQ(t.NotePlayer1().instrument(), 61);
  hold(kKeyRight);
  EXPECT_EQ(out->instruments.begin()->second, 61);
}

TEST_F(TunerTest, CloseStopsTheToneAndShowingAgainKeepsEverything) {
  auto& t = tuner();
  t.show();
  type(" ");
  hold(kKeyDown);
  t.Volslider().drag(55);
  chromatic();
  type("5");
  t.instrument().setListIndex(2);
  t.selbut().click();
  // Leaving guitar mode stopped the tone and coming back did not restart it, so Space is needed
  // before closing has anything to stop.
  type(" ");
  ASSERT_EQ(sounding(), pitchOf(1));
  hold(kKeyEscape, "\x1b");
  EXPECT_FALSE(t.visible());
  EXPECT_EQ(sounding(), 0);
  EXPECT_FALSE(t.playbutt().value());
  EXPECT_EQ(t.playbutt().caption(), "Play... (space bar)");

  t.show();
  EXPECT_EQ(&t, &tuner());
  EXPECT_EQ(marked(), 1);
  EXPECT_EQ(t.Volslider().value(), 55);
  // Digit 5 gave 24 + 5 * 12 = 84. Closing resets the play button and its caption, but not the
  // marker, volume, octave or instrument.
  EXPECT_EQ(t.octave, 84);
  EXPECT_EQ(t.instrument().text(), "08 Clavinet");
  EXPECT_FALSE(t.selbut().value());
  EXPECT_EQ(sounding(), 0);
}

TEST_F(TunerTest, AMissingToneSoundsNothingAndSaysNothing) {
  // This resource belongs to row 1, Gtr B, and is taken away before the window first uses it.
  removeSoundResource(175);
  auto& t = tuner();
  t.playbutt().click();
  // The tone of row 0 is playing, so the click must end it even though there is none to follow.
  t.l(1).click();
  EXPECT_EQ(sounding(), 0);
  EXPECT_EQ(t.s, nullptr);
  type(" ");
  // Space and the slider are tried while s is null, when there is no tone to start or to set a
  // volume on.
  t.Volslider().drag(80);
  EXPECT_TRUE(hs->messages.empty());
  // The next use finds it once the resources hold it.
  tones::registerResources();
  t.l(1).click();
  EXPECT_EQ(sounding(), pitchOf(1));
}

TEST_F(TunerTest, WithoutASoundOutputItWorksSilentlyAndSaysSoOnce) {
  out->available = false;
  auto& t = tuner();
  type(" ");
  EXPECT_TRUE(t.playbutt().value());
  hold(kKeyDown);
  chromatic();
  hold(kKeyRight);
  t.PushButton1().click();
  // Keys in both modes and the closing all met the absent output, yet the message came once.
  EXPECT_EQ(hs->messages, (std::vector<std::string>{"No sound output is available."}));
  EXPECT_TRUE(out->events.empty());
}

TEST_F(TunerTest, OpenedAsASheetFromTheMenuAndModallyFromTheContextualMenu) {
  hs->appDir = makeScratchDir("tuner-app");
  hs->prefsDir = makeScratchDir("tuner-prefs");
  startProgram();
  app().launched({});
  auto& main = kv::kvwindow();
  main.show();
  Window* sheetOf = nullptr;
  // The handler notes which window the tuner is attached to and hides it again, so that the modal
  // showing ends and the test goes on.
  hs->onModal([&sheetOf](Window& w) {
    sheetOf = w.sheetParent();
    w.hide();
  });
  EXPECT_TRUE(app().chooseMenu(kv::menu::windowstuner));
  ASSERT_FALSE(hs->modalShown.empty());
  EXPECT_EQ(hs->modalShown.back(), "twindow");
  EXPECT_EQ(sheetOf, &main);
  EXPECT_EQ(app().menuItem(kv::menu::windowstuner)->shortcut(), "T");

  // The answer is queued before the click that opens the popup; 11 is the position of the tuner's
  // entry.
  hs->popupAnswers.push_back(11);
  main.PA(3).click();
  EXPECT_EQ(hs->popupsShown.back()[11], "T Tuner");
  ASSERT_FALSE(hs->modalShown.empty());
  EXPECT_EQ(hs->modalShown.back(), "twindow");
  EXPECT_EQ(hs->modalShown.size(), 3u);  // the splash, then the tuner twice

  // The program is put away before its scratch directories are deleted.
  Application::instance().reset();
  fs::remove_all(hs->appDir);
  fs::remove_all(hs->prefsDir);
}

}  // namespace
}  // namespace kv::testing
