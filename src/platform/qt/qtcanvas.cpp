/*
 * Shows a canvas control on a plain widget whose paint event first lets the canvas paint itself,
 * then draws the pictures and icons the canvas lists.
 */
#include <QPainter>
#include <QStyle>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtpage.h"

namespace kv::qt {

namespace {

class CanvasWidget : public QWidget {
 public:
  using QWidget::QWidget;
  // Cleared when the canvas goes, since the widget itself is deleted later.
  Canvas* canvas = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!canvas) return;
    // Runs before the lists below are read, so what it changes in them shows in this same pass.
    Application::instance().dispatch({*canvas, " Paint"}, [this] { canvas->paint(); });
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures go down before icons, so an icon covers a picture at the same place.
    for (const Canvas::PictureDrawing& d : canvas->pictures())
      if (const auto* picture = dynamic_cast<const QtPicture*>(d.picture.get()))
        p.drawImage(QRect(d.x, d.y, d.width, d.height), picture->image());
    for (const Canvas::IconDrawing& d : canvas->icons()) {
      const QStyle::StandardPixmap which = QStyle::SP_MessageBoxWarning;
      p.drawPixmap(d.x, d.y, style()->standardIcon(which, nullptr, this).pixmap(32, 32));
    }
  }
};

class CanvasBinding final : public ControlBinding {
 public:
  CanvasBinding(QtWindowView& view, Canvas& c, QWidget* content) : ControlBinding(view, c, new CanvasWidget(content)) {
    static_cast<CanvasWidget*>(widget_.data())->canvas = &c;
  }
  ~CanvasBinding() override {
    // The widget may have gone first, which leaves widget_ null.
    if (widget_) static_cast<CanvasWidget*>(widget_.data())->canvas = nullptr;
  }

 protected:
  // Several updates before the next paint event merge into one repaint.
  void refreshOwn(Prop) override { widget_->update(); }
};

}  // namespace

std::unique_ptr<ControlBinding> bindCanvas(QtWindowView& view, Canvas& c, QWidget* content) {
  return std::make_unique<CanvasBinding>(view, c, content);
}

}  // namespace kv::qt
