// The lyrics and date notes windows as a person sees them: rendered offscreen at their design sizes.
#include "app/module1.h"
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
  expectRendersAt(kv::lyricswindow(), 800, 640, "lyricswindow.png");
  expectRendersAt(kv::infowindow(), 515, 174, "infowindow.png");
}

}  // namespace
}  // namespace kvtest
