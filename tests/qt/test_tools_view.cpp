// The calculator and the tuner on screen: keys reach them whatever was clicked last, sliders follow their
// controls both ways, and both windows render at their design size in their design colours.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <memory>

#include "app/module1.h"
#include "app_fixture.h"
#include "platform/qt/qtaudio.h"
#include "platform/qt/qtrender.h"
#include "platform/sound.h"
#include "qt_fixture.h"
#include "tools/calwindow.h"
#include "tools/dwindow.h"
#include "tools/tunertones.h"
#include "tools/twindow.h"

namespace kvtest {
namespace {

using kv::qt::widgetOf;

class ToolsView : public QtTest {
 protected:
  void SetUp() override {
    startProgram();
    auto o = std::make_unique<kv::RecordingSoundOutput>();
    out = o.get();
    kv::app().setSoundOutput(std::move(o));
    kv::tones::forget();
    kv::tones::registerResources();
  }
  void TearDown() override {
    QtTest::TearDown();
    kv::tones::forget();
  }

  // A key as a person presses it, to whatever widget of the window has the keyboard.
  static void key(QWidget* top, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : top;
    QTest::keyClick(target, k, m);
  }

  kv::RecordingSoundOutput* out = nullptr;
};

TEST_F(ToolsView, SpaceAndTheArrowsReachTheTunerAfterAButtonWasClicked) {
  auto& t = kv::twindow();
  QWidget* top = showActive(t);
  ASSERT_NE(top, nullptr);
  for (kv::Control* clicked : std::initializer_list<kv::Control*>{&t.playbutt(), &t.obutt(5), &t.selbut()})
    QTest::mouseClick(widgetOf(*clicked), Qt::LeftButton);
  ASSERT_TRUE(t.selbut().value());
  QTest::mouseClick(widgetOf(t.selbut()), Qt::LeftButton);
  ASSERT_FALSE(t.selbut().value());
  ASSERT_TRUE(t.playbutt().value());
  for (kv::Control* c : std::initializer_list<kv::Control*>{&t.playbutt(), &t.selbut(), &t.obutt(5), &t.Volslider()})
    EXPECT_FALSE(widgetOf(*c)->hasFocus());

  // The play button is down but the tone silent since the mode changed: Space starts it.
  auto pitch = [this] { return out->tones.size() == 1 ? out->tones.begin()->second.first.frequency : 0.0; };
  auto toneOf = [](int row) { return kv::soundResource(kv::tones::resourceOfRow(row))->frequency; };
  key(top, Qt::Key_Space);
  EXPECT_TRUE(t.playbutt().value());
  EXPECT_EQ(pitch(), toneOf(0));
  key(top, Qt::Key_Down);
  EXPECT_EQ(t.pointer, 1);
  EXPECT_EQ(pitch(), toneOf(1));
  key(top, Qt::Key_Right);
  EXPECT_EQ(t.pointer, 6);
  EXPECT_EQ(pitch(), toneOf(6));
  key(top, Qt::Key_PageDown);
  EXPECT_EQ(t.Volslider().value(), 10);
  key(top, Qt::Key_Space);
  EXPECT_FALSE(t.playbutt().value());
  EXPECT_EQ(pitch(), 0.0);
  key(top, Qt::Key_Space);
  key(top, Qt::Key_Escape);
  EXPECT_FALSE(t.visible());
  EXPECT_TRUE(out->tones.empty());
}

TEST_F(ToolsView, ASliderFollowsItsControlAndAPersonsDragReachesIt) {
  auto& t = kv::twindow();
  showActive(t);
  auto* vol = dynamic_cast<QSlider*>(widgetOf(t.Volslider()));
  ASSERT_NE(vol, nullptr);
  EXPECT_EQ(vol->minimum(), 0);
  EXPECT_EQ(vol->maximum(), 100);
  EXPECT_EQ(vol->value(), 20);
  EXPECT_EQ(dynamic_cast<QSlider*>(widgetOf(t.velslider()))->maximum(), 127);
  t.Volslider().setValue(70);
  EXPECT_EQ(vol->value(), 70);
  vol->setValue(33);  // as a drag moves it
  EXPECT_EQ(t.Volslider().value(), 33);
  EXPECT_EQ(t.volfield().caption(), "33");
}

TEST_F(ToolsView, TheKeypadWorksTheCalculator) {
  auto& c = kv::Calwindow();
  QWidget* top = showActive(c);
  ASSERT_NE(top, nullptr);
  QTest::mouseClick(widgetOf(c.key(2)), Qt::LeftButton);
  QTest::mouseClick(widgetOf(c.key(0)), Qt::LeftButton);
  QTest::mouseClick(widgetOf(c.key(0)), Qt::LeftButton);
  key(top, Qt::Key_Plus, Qt::KeypadModifier);
  key(top, Qt::Key_1, Qt::KeypadModifier);
  key(top, Qt::Key_0, Qt::KeypadModifier);
  key(top, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(c.display().caption(), "220");
  EXPECT_EQ(c.memdisplay().caption(), "10 % of 200 = 20");
  key(top, Qt::Key_5);
  key(top, Qt::Key_Space);
  EXPECT_EQ(c.display().caption(), "");
  key(top, Qt::Key_7);
  key(top, Qt::Key_NumLock);
  EXPECT_EQ(c.display().caption(), "");
  EXPECT_TRUE(c.accumulatorEmpty);
  key(top, Qt::Key_Escape);
  EXPECT_FALSE(c.visible());
}

// A result wider than the display at its text size is drawn whole and smaller, inside the display's
// box: the frame's fill shows on both sides of the digits.
TEST_F(ToolsView, ALongResultShowsWholeInsideTheDisplay) {
  auto& c = kv::Calwindow();
  QWidget* top = showActive(c);
  ASSERT_NE(top, nullptr);
  QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : top, "123456*123468=");
  ASSERT_EQ(c.display().caption(), "15242865408");
  auto* label = qobject_cast<QLabel*>(widgetOf(c.display()));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "15242865408");
  EXPECT_LT(label->font().pixelSize(), 60);
  EXPECT_EQ(label->width(), 295) << "the label is not widened past its box";
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()) + 2, label->width());

  const QImage img = kv::qt::renderWindow(c);
  keepPicture(img, "calwindow-long.png");
  // The ink of the digits, within the frame's inner fill (x 11 to 310, y 11 to 73).
  const QColor fill(98, 160, 109);
  int left = img.width(), right = -1;
  for (int y = 11; y <= 73; ++y)
    for (int x = 11; x <= 310; ++x)
      if (img.pixelColor(x, y) != fill) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, 0) << "no digits drawn";
  EXPECT_GT(left, 13) << "the digits run into the frame's left edge";
  EXPECT_LT(right, 309);
  // Eleven digits take far more than half the display.
  EXPECT_GT(right - left, 150);
}

TEST_F(ToolsView, BothWindowsRenderInTheirDesignColours) {
  auto& c = kv::Calwindow();
  c.Activate();
  c.display().setCaption("134.74");
  const QImage calc = kv::qt::renderWindow(c);
  keepPicture(calc, "calwindow.png");
  ASSERT_EQ(calc.size(), QSize(444, 469));
  EXPECT_EQ(calc.pixelColor(3, 460), QColor(143, 4, 220));
  EXPECT_EQ(calc.pixelColor(60, 12), QColor(98, 160, 109));
  EXPECT_EQ(calc.pixelColor(260, 272), QColor(66, 66, 255));

  auto& t = kv::twindow();
  t.l(0).click();
  const QImage tuner = kv::qt::renderWindow(t);
  keepPicture(tuner, "twindow.png");
  ASSERT_EQ(tuner.size(), QSize(380, 489));
  EXPECT_EQ(tuner.pixelColor(200, 66), QColor(255, 7, 11));
  EXPECT_EQ(tuner.pixelColor(108, 150), QColor(255, 7, 11));
}

// Two-pixel rules are level (or upright) from end to end: both pixel rows at each end are the rule's.
TEST_F(ToolsView, TwoPixelRulesAreLevelAllAlong) {
  struct Rule {
    const char* name;
    kv::Window& window;
    QRect box;
  };
  for (const Rule& r :
       {Rule{"diary group 1", kv::Dwindow(), {53, 149, 403, 2}},
        Rule{"diary group 2", kv::Dwindow(), {53, 279, 403, 2}}, Rule{"diary margin", kv::Dwindow(), {51, 61, 2, 345}},
        Rule{"tuner 1", kv::twindow(), {22, 261, 335, 2}}, Rule{"tuner 2", kv::twindow(), {22, 304, 335, 2}}}) {
    SCOPED_TRACE(r.name);
    r.window.show();
    const QImage img = kv::qt::renderWindow(r.window);
    const QColor colour = img.pixelColor(r.box.center());
    const bool upright = r.box.width() < r.box.height();
    const QPoint across = upright ? QPoint(1, 0) : QPoint(0, 1);
    const QPoint start = r.box.topLeft(), finish = upright ? r.box.bottomLeft() : r.box.topRight();
    for (const QPoint at : {start, start + across, finish, finish + across})
      EXPECT_EQ(img.pixelColor(at), colour) << at.x() << "," << at.y();
    r.window.hide();
  }
}

TEST_F(ToolsView, WithoutASoundOutputTheAudioOutputGivesUpAtOnceAndStaysSilent) {
  // The tests have no sound server (QtEnvironment), so nothing reaches the machine's loudspeakers: the output
  // says so, neither hangs (the test run's time-out would end it) nor asks twice, and tones and notes asked for
  // then go nowhere.
  kv::qt::QtSoundOutput output;
  EXPECT_FALSE(output.isOpen());
  const bool opened = output.open();
  ASSERT_FALSE(opened) << "a test reached a sound device";
  EXPECT_FALSE(output.isOpen());
  EXPECT_FALSE(output.open());
  output.startTone(1, {kv::Waveform::Sine, 440}, 10);
  output.playNote(0, 60, 64);
  QTest::qWait(100);
  output.playNote(0, 60, 0);
  output.stopTone(1);
  QTest::qWait(20);
}

}  // namespace
}  // namespace kvtest
