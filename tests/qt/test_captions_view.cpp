// Every window's captions show whole in their design boxes: no static text or button caption is cut.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/aboutwindow.h"
#include "app/module1.h"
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
  void SetUp() override {
    kv::app().reset();
    kv::Module1::reset();
    kv::Module1::arrayfill();
    kv::Module1::tc = "32";
  }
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

}  // namespace
}  // namespace kvtest
