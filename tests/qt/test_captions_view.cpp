// Every window's captions show whole in their design boxes: no static text or button caption is cut.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "app/aboutwindow.h"
#include "app/module1.h"
#include "app_fixture.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "tools/calwindow.h"
#include "tools/dwindow.h"
#include "tools/twindow.h"

namespace kvtest {
namespace {

class CaptionsView : public QtTest {
 protected:
  void SetUp() override { startProgram({.session = true, .tracks = "32"}); }
};

TEST_F(CaptionsView, EveryCaptionShowsWholeInItsBox) {
  std::vector<kv::Window*> windows = {&kv::kvwindow(), &kv::lbwindow(),     &kv::lyricswindow(), &kv::Midiwindow(),
                                      &kv::twindow(),  &kv::Dwindow(),      &kv::Calwindow(),    &kv::cuswindow(),
                                      &kv::Pbwindow(), &kv::peoplewindow(), &kv::prefswindow(),  &kv::aboutwindow()};
  kv::lbwindow().Activate();
  for (kv::Window* w : windows) {
    SCOPED_TRACE(w->className());
    w->show();
    for (kv::Control* control : w->controls()) {
      const kv::Control& c = *control;
      if (!c.visible()) continue;
      const kv::Rect& r = c.bounds();
      if (auto* label = widget<QLabel>(c)) {
        const QFontMetrics m(label->font());
        const QString t = label->text();
        if (r.height >= 2 * m.height())
          EXPECT_LE(m.boundingRect(QRect(0, 0, r.width, 1 << 20), Qt::TextWordWrap, t).height(), r.height)
              << t.toStdString();
        else
          EXPECT_LE(m.horizontalAdvance(t) + 2, r.width) << t.toStdString();
      } else if (auto* button = widget<QPushButton>(c)) {
        const int frame = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                          2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), r.width - frame)
            << button->text().toStdString();
      }
    }
    w->hide();
  }
}

// "Track listing..." and the count beside it read as two texts: blank columns of back colour part them.
TEST_F(CaptionsView, TheTrackListingCaptionAndItsCountStandApart) {
  kv::kvwindow().Activate();
  auto& w = kv::lbwindow();
  w.show();
  const QImage img = kv::qt::renderWindow(w);
  const QColor back = img.pixelColor(5, 630);
  // The widest run of blank columns between them: a space's width, not a pixel or two.
  int run = 0, widest = 0;
  for (int x = 400; x < 440; ++x) {
    bool blank = true;
    for (int y = 20; y < 36 && blank; ++y) blank = img.pixelColor(x, y) == back;
    run = blank ? run + 1 : 0;
    widest = std::max(widest, run);
  }
  EXPECT_GE(widest, 4);
}

}  // namespace
}  // namespace kvtest
