// The track sheet and MIDI windows as a person sees them: rendered offscreen at their design sizes after
// an activation has given them the current colour scheme.
#include <QImage>
#include <cstdlib>

#include "app/module1.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtrender.h"
#include "prefs/colours.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "songs/midiwindow.h"

namespace {

class SongWindowsView : public testing::Test {
 protected:
  void SetUp() override {
    kv::app().reset();
    kv::Module1::reset();
    kv::Module1::arrayfill();
    kv::Module1::tc = "16";
    kv::Module1::colorscheme = 1;
    // The main window's activation gives it, and through it the song windows, the scheme's colours.
    kv::kvwindow().Activate();
  }
  void TearDown() override { kv::app().reset(); }

  static void save(const QImage& img, const char* name) {
    if (const char* dir = std::getenv("KV_SCREENSHOT_DIR")) img.save(QString(dir) + "/" + name);
  }
};

TEST_F(SongWindowsView, TheTrackSheetRendersInTheSchemesColoursAtItsDesignPlaces) {
  kv::Module1::td[0][0] = "Kick";
  auto& w = kv::lbwindow();
  w.Activate();
  const QImage img = kv::qt::renderWindow(w);
  ASSERT_EQ(img.size(), QSize(800, 640));
  save(img, "lbwindow.png");
  const QColor screen = kv::qt::toQColor(kv::Module1::screens);
  const QColor cell = kv::qt::toQColor(kv::Module1::inputcell);
  EXPECT_EQ(img.pixelColor(5, 630), screen);
  EXPECT_EQ(img.pixelColor(500, 250), screen);
  // Inside the first cue time and the comment field, away from their text.
  EXPECT_EQ(img.pixelColor(88, 78), kv::qt::toQColor(*kv::kvwindow().flatfee().backColor()));
  EXPECT_EQ(img.pixelColor(470, 385), kv::qt::toQColor(*kv::kvwindow().flatfee().backColor()));
  // A grid cell far right in the last row is painted in the input cell colour.
  EXPECT_EQ(img.pixelColor(750, 423 + 182 - 30), cell);
  // The first track name is drawn: some pixel of its field differs from the field's back colour.
  bool drawn = false;
  for (int x = 214; x < 330 && !drawn; ++x)
    for (int y = 64; y < 82 && !drawn; ++y)
      drawn = img.pixelColor(x, y) != kv::qt::toQColor(*kv::kvwindow().flatfee().backColor());
  EXPECT_TRUE(drawn);
}

TEST_F(SongWindowsView, TheMidiWindowRendersItsGridInTheInputColours) {
  auto& w = kv::Midiwindow();
  w.Activate();
  const QImage img = kv::qt::renderWindow(w);
  ASSERT_EQ(img.size(), QSize(800, 640));
  save(img, "midiwindow.png");
  EXPECT_EQ(img.pixelColor(5, 630), kv::qt::toQColor(kv::Module1::screens));
  EXPECT_EQ(img.pixelColor(740, 540), kv::qt::toQColor(kv::Module1::inputcell));
}

}  // namespace
