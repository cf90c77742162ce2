/*
 * Shows a little-arrows control as two tool buttons stacked without gaps in one plain widget. A
 * click on either hands the model's pressUp or pressDown to Application's dispatch, so the buttons
 * keep no value of their own, and a property change needs no refresh here.
 */
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"

namespace kv::qt {

namespace {

class ArrowsBinding final : public ControlBinding {
 public:
  ArrowsBinding(QtWindowView& view, LittleArrows& a, QWidget* content)
      : ControlBinding(view, a, new QWidget(content)), arrows_(a) {
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(arrowButton(Qt::UpArrow, [this] { arrows_.pressUp(); }));
    layout->addWidget(arrowButton(Qt::DownArrow, [this] { arrows_.pressDown(); }));
  }

 protected:
  void refreshOwn(Prop) override {}

 private:
  // Held down, an arrow goes on stepping, as little arrows do.
  QToolButton* arrowButton(Qt::ArrowType type, std::function<void()> press) {
    auto* b = new QToolButton(widget_);
    b->setArrowType(type);
    b->setAutoRepeat(true);
    // Clicking an arrow takes no keyboard focus, so a field being edited keeps it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    watch(b);
    // While a button is held, auto-repeat emits clicked at intervals, so each step is a dispatch
    // of its own.
    connect(b, &QToolButton::clicked, this, [this, press = std::move(press)] {
      Application::instance().dispatch({arrows_, " click"}, press);
    });
    return b;
  }

  LittleArrows& arrows_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindLittleArrows(QtWindowView& view, LittleArrows& l, QWidget* content) {
  return std::make_unique<ArrowsBinding>(view, l, content);
}

}  // namespace kv::qt
