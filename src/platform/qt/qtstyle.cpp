#include "platform/qt/qtstyle.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/qtconvert.h"

namespace kv::qt {

double contrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPixmap readPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

namespace {

// The ">>" a menu bar shows when its menus do not fit: two chevrons pointing along the bar.
QIcon chevrons(bool vertical, const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 1.5));
  if (vertical) p.translate(16, 0), p.rotate(90);
  for (const int x : {4, 9}) {
    const QPointF tip(x + 3.5, 8);
    p.drawLine(QPointF(x, 4.5), tip);
    p.drawLine(tip, QPointF(x, 11.5));
  }
  p.end();
  return QIcon(pixmap);
}

// Fusion outlines a check box's or radio button's mark in a shade of the colour behind it, which on a light
// window hardly shows: where it stands out less than is asked of a control that carries no text (3:1), the
// outline is taken on toward black (or, behind a dark one, toward white). A ring drawn smooth covers few of
// its pixels whole, so its colour goes as far as text needs (4.5:1) for the pixels to reach the 3:1.
constexpr double kOutlineContrast = 3;

std::optional<QColor> strongerOutline(const QColor& back, const QColor& fusions) {
  if (contrastRatio(fusions, back) >= kOutlineContrast) return std::nullopt;
  const QColor toward = contrastRatio(back, Qt::black) >= contrastRatio(back, Qt::white) ? Qt::black : Qt::white;
  QColor outline = toward;
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    const QColor mixed =
        QColor::fromRgbF(static_cast<float>(fusions.redF() + (toward.redF() - fusions.redF()) * t),
                         static_cast<float>(fusions.greenF() + (toward.greenF() - fusions.greenF()) * t),
                         static_cast<float>(fusions.blueF() + (toward.blueF() - fusions.blueF()) * t));
    if (contrastRatio(mixed, back) >= kReadableContrast) {
      outline = mixed;
      break;
    }
  }
  return outline;
}

// Fusion's group box frame is drawn stretched between corners of this size, and leaves this room above the
// frame when the box has neither title nor check box.
constexpr int kFusionGroupBoxCorner = 6;
constexpr int kFusionGroupBoxTopMargin = 3;

}  // namespace

QIcon AppStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  // Reading the stock image files would load every image format plugin the system has while the first
  // window is built, which costs the start more than the rest of the menu bar.
  if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
    const bool vertical = which == SP_ToolBarVerticalExtensionButton;
    QIcon& icon = extension_[vertical ? 1 : 0];
    if (icon.isNull()) icon = chevrons(vertical, standardPalette().color(QPalette::WindowText));
    return icon;
  }
  return QProxyStyle::standardIcon(which, option, widget);
}

AppStyle::DropDown::DropDown(const QWidget* box)
    : before_(droppingDown_), animated_(QApplication::isEffectEnabled(Qt::UI_AnimateCombo)) {
  droppingDown_ = box;
  // A drop-down list may be rolled out; this one is placed again at once.
  if (animated_) QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
}

AppStyle::DropDown::~DropDown() {
  droppingDown_ = before_;
  if (animated_) QApplication::setEffectEnabled(Qt::UI_AnimateCombo, true);
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  if (hint == SH_ComboBox_Popup && widget && widget == droppingDown_) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  if (element == PE_FrameGroupBox && drawGroupBoxFrame(option, painter, widget)) return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)
    strengthenMarkOutline(element, option, painter);
}

void AppStyle::strengthenMarkOutline(PrimitiveElement element, const QStyleOption* option, QPainter* painter) const {
  // Drawn over Fusion's own outline, in its place; a mark with the keyboard's focus shows Fusion's focus colour.
  if (baseStyle()->name() != QLatin1String("fusion")) return;
  if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) return;
  const QColor back = option->palette.window().color();
  const bool check = element == PE_IndicatorCheckBox;
  const std::optional<QColor> outline = strongerOutline(back, check ? back.darker(140).lighter(110) : back.darker(150));
  if (!outline) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(*outline));
  const QRect r = option->rect;
  if (check) {
    painter->translate(0.5, 0.5);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    const qreal radius = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
    painter->drawEllipse(QPointF(r.center() + QPoint(1, 1)), radius, radius);
  }
  painter->restore();
}

bool AppStyle::drawGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  // Fusion reads its frame picture without naming the format, which makes the reader ask every image format
  // plugin the system has whether it reads the file: all of them are loaded while the main window paints
  // its first frame. Read here as the PNG it is, the same picture is drawn as Fusion draws it.
  if (baseStyle()->name() != QLatin1String("fusion")) return false;
  if (!groupBoxFrameRead_) {
    groupBoxFrameRead_ = true;
    groupBoxFrame_ = readPng(QString::fromLatin1(kFusionGroupBox));
  }
  if (groupBoxFrame_.isNull()) return false;
  int top = kFusionGroupBoxTopMargin;
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  // Room for the title or the check box, unless the box has neither.
  if (!box || box->isCheckable() || !box->title().isEmpty())
    top += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
  const int c = kFusionGroupBoxCorner;
  qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(c, c, c, c), groupBoxFrame_);
  return true;
}

}  // namespace kv::qt
