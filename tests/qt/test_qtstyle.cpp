// The application's style draws what the platform's style draws: a group box frame, whose picture the style
// reads itself, comes out pixel for pixel as Fusion's own.
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "platform/qt/qtstyle.h"
#include "qt_fixture.h"

namespace kvtest {
namespace {

QImage drawn(QGroupBox& box, QStyle& style) {
  box.setStyle(&style);
  QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  box.render(&image);
  return image;
}

TEST(QtStyleTest, AGroupBoxFrameIsDrawnAsFusionDrawsIt) {
  auto app = std::make_unique<kv::qt::AppStyle>();
  ASSERT_EQ(app->baseStyle()->name(), QStringLiteral("fusion"));
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
  ASSERT_TRUE(fusion);
  // The style draws the frame from Fusion's picture; without it Fusion would draw the frame and the
  // comparison below would hold whatever the style did.
  ASSERT_FALSE(kv::qt::readPng(QString::fromLatin1(kv::qt::kFusionGroupBox)).isNull());

  struct Case {
    const char* name;
    QString title;
    bool checkable;
    int pixelSize;
  };
  // The frame starts lower under a title or a check box, by the taller of the two.
  const Case cases[] = {
      {"untitled", QString(), false, 12},
      {"titled", QStringLiteral("Billing"), false, 12},
      {"titled in a large font", QStringLiteral("Billing"), false, 30},
      {"checkable without title", QString(), true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QGroupBox box;
    box.setTitle(c.title);
    box.setCheckable(c.checkable);
    QFont font = box.font();
    font.setPixelSize(c.pixelSize);
    box.setFont(font);
    box.resize(180, 120);
    QImage expected = drawn(box, *fusion);
    QImage actual = drawn(box, *app);
    // The check box's mark is the style's own, outlined to show on the window (the captions' test).
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox;
    const QRect mark = fusion->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &box);
    for (QImage* image : {&expected, &actual}) QPainter(image).fillRect(mark, Qt::white);
    box.setStyle(nullptr);
    // Something was drawn: the frame's corner is not the white it was drawn on.
    ASSERT_NE(expected.pixel(1, expected.height() - 2), qRgb(255, 255, 255));
    EXPECT_TRUE(actual == expected);
  }
}

}  // namespace
}  // namespace kvtest
