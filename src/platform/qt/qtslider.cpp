#include <QSlider>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"

namespace kv::qt {

namespace {

class SliderBinding final : public ControlBinding {
 public:
  SliderBinding(QtWindowView& view, Slider& s, QWidget* content)
      : ControlBinding(view, s, new QSlider(Qt::Horizontal, content)), slider_(s) {
    // Sliders never take the keyboard: the arrows and Page keys belong to the window.
    widget_->setFocusPolicy(Qt::NoFocus);
    connect(qslider(), &QSlider::valueChanged, this, [this](int v) {
      if (writing_) return;
      QPointer<SliderBinding> alive(this);
      Application::instance().dispatch({slider_, " drag"}, [&] { slider_.drag(v); });
      if (alive) refreshOwn(Prop::Value);
    });
  }

 protected:
  void refreshOwn(Prop what) override {
    if (what != Prop::All && what != Prop::Value) return;
    writing_ = true;
    qslider()->setRange(slider_.minimum(), slider_.maximum());
    qslider()->setValue(slider_.value());
    writing_ = false;
  }

 private:
  QSlider* qslider() const { return static_cast<QSlider*>(widget_.data()); }
  Slider& slider_;
  // Writing the slider's state into the widget: its signals are echoes, not a person's drag.
  bool writing_ = false;
};

}  // namespace

std::unique_ptr<ControlBinding> bindSlider(QtWindowView& view, Slider& s, QWidget* content) {
  return std::make_unique<SliderBinding>(view, s, content);
}

}  // namespace kv::qt
