// The lyrics and date notes windows as a person sees them: rendered offscreen at their design sizes.
#include "app/module1.h"
#include "platform/qt/qtrender.h"
#include "qt_fixture.h"
#include "songs/infowindow.h"
#include "songs/lyricswindow.h"

namespace kvtest {
namespace {

class SongSheetView : public QtTest {};

TEST_F(SongSheetView, BothWindowsRenderAtTheirDesignSizes) {
  kv::Module1::lyrics[0] = "Verse one\r\rGrüße 😀";
  // The default colour scheme's cells and labels.
  kv::Module1::inputcell = kv::kWhite;
  kv::Module1::inputtext = kv::kBlack;
  kv::Module1::label = kv::kBlack;
  struct Case {
    kv::Window* window;
    int width, height;
    const char* png;
  };
  const Case cases[] = {{&kv::lyricswindow(), 800, 640, "lyricswindow.png"},
                        {&kv::infowindow(), 515, 174, "infowindow.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    c.window->show();
    const QImage img = kv::qt::renderWindow(*c.window);
    EXPECT_EQ(img.width(), c.width);
    EXPECT_EQ(img.height(), c.height);
    // Kept beside the test binary for a person to look at.
    EXPECT_TRUE(kv::qt::saveWindowImage(*c.window, c.png));
    c.window->hide();
  }
}

}  // namespace
}  // namespace kvtest
