#include "platform/qt/qtstyle.h"

#include <QPainter>
#include <QPixmap>

namespace kv::qt {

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

}  // namespace kv::qt
