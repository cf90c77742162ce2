#include <QPainter>
#include <algorithm>
#include <optional>

#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"

namespace kv::qt {

namespace {

class ShapeWidget : public QWidget {
 public:
  using QWidget::QWidget;
  Kind kind = Kind::Rectangle;
  std::optional<QColor> fill;
  int border = 1;
  QColor topLeft = Qt::black, bottomRight = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width(), h = height();
    switch (kind) {
      case Kind::Rectangle:
        if (fill) p.fillRect(rect(), *fill);
        if (border > 0) {
          // A raised or sunken frame: the top and left edges in one colour, bottom and right in the other.
          p.fillRect(0, h - border, w, border, bottomRight);
          p.fillRect(w - border, 0, border, h, bottomRight);
          p.fillRect(0, 0, w, border, topLeft);
          p.fillRect(0, 0, border, h, topLeft);
        }
        break;
      case Kind::RoundRectangle: {
        p.setRenderHint(QPainter::Antialiasing);
        const double inset = border / 2.0;
        constexpr double r = 8;
        p.setPen(border > 0 ? QPen(topLeft, border) : QPen(Qt::NoPen));
        p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(QRectF(inset, inset, w - border, h - border), r, r);
        break;
      }
      case Kind::Line:
        // A rule as thick as its box is level (or upright) all along; a pen drawn corner to corner in
        // a box two pixels high would step halfway.
        if (h <= std::max(border, 1) || w <= std::max(border, 1)) {
          p.fillRect(rect(), topLeft);
          break;
        }
        p.setPen(QPen(topLeft, std::max(border, 1)));
        p.drawLine(0, 0, w - 1, h - 1);
        break;
      default: {
        // An etched separator: a shadow line with a light line beside it.
        const QColor dark = palette().color(QPalette::Mid), light = palette().color(QPalette::Light);
        if (h > w) {
          p.fillRect(0, 0, 1, h, dark);
          if (w > 1) p.fillRect(1, 0, 1, h, light);
        } else {
          p.fillRect(0, 0, w, 1, dark);
          if (h > 1) p.fillRect(0, 1, w, 1, light);
        }
        break;
      }
    }
  }
};

class ShapeBinding final : public ControlBinding {
 public:
  ShapeBinding(QtWindowView& view, Shape& s, QWidget* content)
      : ControlBinding(view, s, new ShapeWidget(content)), shape_(s) {
    // A separator only marks a place; clicks go to what lies under it.
    if (s.kind() == Kind::Separator) widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void refreshOwn(Prop) override {}
  void applyColours() override {
    auto* w = static_cast<ShapeWidget*>(widget_.data());
    w->kind = shape_.kind();
    w->fill = shape_.fillColor() ? std::optional<QColor>(toQColor(*shape_.fillColor())) : std::nullopt;
    w->border = shape_.borderWidth();
    w->topLeft = toQColor(shape_.topLeftColor());
    w->bottomRight = toQColor(shape_.bottomRightColor());
    w->update();
  }
  void applyBounds() override {
    // A line or separator of no thickness would not show at all.
    const Rect& r = control_.bounds();
    widget_->setGeometry(r.left, r.top, std::max(r.width, 1), std::max(r.height, 1));
  }

 private:
  Shape& shape_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindShape(QtWindowView& view, Shape& s, QWidget* content) {
  return std::make_unique<ShapeBinding>(view, s, content);
}

}  // namespace kv::qt
