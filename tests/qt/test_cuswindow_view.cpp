// The customise window on screen: its fields show whether they take typing.
#include <QImage>
#include <algorithm>

#include "app/module1.h"
#include "app_fixture.h"
#include "printing/cuswindow.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace kvtest {
namespace {

class CustomiseView : public QtTest {
 protected:
  void SetUp() override { startProgram(); }
};

// Unticking a print box disables its field, and the field looks it in every colour scheme: its back
// changes and its text fades.
TEST_F(CustomiseView, ADisabledFieldLooksDisabledInEveryScheme) {
  for (int scheme = 1; scheme <= 5; ++scheme) {
    SCOPED_TRACE(scheme);
    kv::Module1::colorscheme = scheme;
    kv::kvwindow().Activate();
    auto& w = kv::cuswindow();
    w.srfield().setText("WWWW");
    w.psrbutt().setValue(true);
    w.psrbutt_Action();
    showActive(w);
    const kv::Rect& r = w.srfield().bounds();
    const QPoint back(r.left + r.width - 5, r.top + r.height / 2);
    const QRect text(r.left + 4, r.top + 4, 30, r.height - 8);
    // How far the text's pixels stand from its back's: the spread of brightness in the text's box.
    auto contrast = [&](const QImage& img) {
      int least = 255 * 3, most = 0;
      for (int x = text.left(); x <= text.right(); ++x)
        for (int y = text.top(); y <= text.bottom(); ++y) {
          const QColor c = img.pixelColor(x, y);
          least = std::min(least, c.red() + c.green() + c.blue());
          most = std::max(most, c.red() + c.green() + c.blue());
        }
      return most - least;
    };
    const QImage enabled = kv::qt::renderWindow(w);
    QTest::mouseClick(widget(w.psrbutt()), Qt::LeftButton);
    ASSERT_FALSE(w.srfield().enabled());
    const QImage disabled = kv::qt::renderWindow(w);
    EXPECT_NE(enabled.pixelColor(back), disabled.pixelColor(back));
    // The text stands out less from its back.
    EXPECT_LT(contrast(disabled), contrast(enabled));
    w.hide();
  }
}

}  // namespace
}  // namespace kvtest
