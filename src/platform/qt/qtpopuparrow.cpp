/*
 * Draws a filled triangle as large as its widget, pointing one of four ways; the binding copies
 * the control's facing into the widget and its text colour into the widget's palette, which
 * painting then reads.
 */
#include <QPainter>
#include <QPolygonF>

#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"

namespace kv::qt {

namespace {

class ArrowWidget : public QWidget {
 public:
  using QWidget::QWidget;
  int facing = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    QPolygonF tri;
    // Facings in the designs' order: east, west, north, south.
    switch (facing) {
      // West: in a widget 10 wide and 8 high the corners are (10, 0), (10, 8) and (0, 4), so the
      // tip is halfway down the left edge.
      case 1:
        tri << QPointF(w, 0) << QPointF(w, h) << QPointF(0, h / 2);
        break;
      case 2:
        tri << QPointF(0, h) << QPointF(w, h) << QPointF(w / 2, 0);
        break;
      case 3:
        tri << QPointF(0, 0) << QPointF(w, 0) << QPointF(w / 2, h);
        break;
      // East is 0, and also any value outside 1 to 3, so a triangle is drawn whatever the facing.
      default:
        tri << QPointF(0, 0) << QPointF(0, h) << QPointF(w, h / 2);
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::WindowText));
    p.drawPolygon(tri);
  }
};

class ArrowBinding final : public ControlBinding {
 public:
  ArrowBinding(QtWindowView& view, PopupArrow& a, QWidget* content)
      : ControlBinding(view, a, new ArrowWidget(content)), arrow_(a) {}

 protected:
  void refreshOwn(Prop) override {
    static_cast<ArrowWidget*>(widget_.data())->facing = arrow_.facing();
    // Setting a plain field tells Qt nothing, so without this the old triangle would stay until
    // something else caused a repaint.
    widget_->update();
  }
  void applyColours() override {
    QPalette pal;
    pal.setColor(QPalette::WindowText, control_.textColor() ? toQColor(*control_.textColor()) : QColor(Qt::black));
    widget_->setPalette(pal);
  }

 private:
  PopupArrow& arrow_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindPopupArrow(QtWindowView& view, PopupArrow& p, QWidget* content) {
  return std::make_unique<ArrowBinding>(view, p, content);
}

}  // namespace kv::qt
