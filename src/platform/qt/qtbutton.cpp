#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtstyle.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

QAbstractButton* makeButton(const ButtonBase& b, QWidget* content) {
  switch (b.kind()) {
    case Kind::CheckBox:
      return new QCheckBox(content);
    case Kind::RadioButton: {
      // The radio buttons' group is the platform's to keep.
      auto* r = new QRadioButton(content);
      r->setAutoExclusive(false);
      return r;
    }
    default: {
      auto* p = new QPushButton(content);
      // Return reaches the window, which presses its default button; the button never does it itself.
      p->setAutoDefault(false);
      return p;
    }
  }
}

class ButtonBinding final : public ControlBinding {
 public:
  ButtonBinding(QtWindowView& view, ButtonBase& b, QWidget* content)
      : ControlBinding(view, b, makeButton(b, content)), button_(b) {
    // Buttons never take the keyboard focus away from the fields.
    widget_->setFocusPolicy(Qt::NoFocus);
    connect(abutton(), &QAbstractButton::clicked, this, [this](bool checked) {
      QPointer<ButtonBinding> alive(this);
      dispatchWithModifiers(QGuiApplication::keyboardModifiers(), {button_, " click"}, [&] {
        if (auto* c = dynamic_cast<CheckBox*>(&button_))
          c->setValue(checked);
        else if (auto* r = dynamic_cast<RadioButton*>(&button_))
          r->setValue(true);
        else
          button_.push();
      });
      // Qt toggled the widget on its own; the control has the last word.
      if (alive) refreshOwn(Prop::Value);
    });
  }

 protected:
  void refreshOwn(Prop what) override {
    const bool all = what == Prop::All;
    if (all || what == Prop::Caption) abutton()->setText(withoutMnemonics(button_.caption()));
    // Whether the control needs a face of its own depends on its caption.
    if (what == Prop::Caption) applyColours();
    if (all || what == Prop::Caption || what == Prop::Font || what == Prop::Bounds) fitFont();
    if (all || what == Prop::Value) {
      const QSignalBlocker block(abutton());
      if (auto* c = dynamic_cast<CheckBox*>(&button_)) abutton()->setChecked(c->value());
      if (auto* r = dynamic_cast<RadioButton*>(&button_)) abutton()->setChecked(r->value());
      if (auto* b = dynamic_cast<BevelButton*>(&button_)) {
        abutton()->setCheckable(b->type() != BevelButton::Type::Push || b->value());
        abutton()->setChecked(b->value());
      }
      if (auto* p = dynamic_cast<PushButton*>(&button_))
        static_cast<QPushButton*>(abutton())->setDefault(p->isDefault());
    }
  }

  // A button is drawn in the font its fitting picks, which is set with each fitting.
  void applyFont() override {}

  // Check boxes and radio buttons keep their design colours, which were chosen for a control drawn on a light
  // face of its own; Qt draws them on whatever is behind them. Where a scheme paints the window so dark that
  // the caption would not read, the control gets that face back. A mark without a caption keeps the window
  // behind it: on a light face of its own its ring would hardly show, and there is nothing to read.
  void applyColours() override {
    ControlBinding::applyColours();
    if (!qobject_cast<QCheckBox*>(abutton()) && !qobject_cast<QRadioButton*>(abutton())) return;
    if (withoutMnemonics(button_.caption()).isEmpty()) return;
    QPalette pal = widget_->palette();
    const QColor caption = pal.color(QPalette::WindowText);
    if (contrastRatio(caption, pal.color(QPalette::Window)) >= kReadableContrast) return;
    const QColor face = QApplication::palette().color(QPalette::Window);
    pal.setColor(QPalette::Window, contrastRatio(caption, face) >= kReadableContrast ? face : QColor(Qt::black));
    widget_->setPalette(pal);
    widget_->setAutoFillBackground(true);
  }

 private:
  QAbstractButton* abutton() const { return static_cast<QAbstractButton*>(widget_.data()); }

  // A caption wider than the room beside a check box's or radio button's mark, or inside a push button's
  // frame, is drawn smaller (fitted).
  void fitFont() {
    const int room = captionRoom();
    const QString t = abutton()->text();
    const QFont design = qtFont(button_.font());
    abutton()->setFont(t.isEmpty() ? design : fitted(design, t, room));
  }

  int captionRoom() const {
    const QStyle* st = abutton()->style();
    const bool check = qobject_cast<QCheckBox*>(abutton());
    if (check || qobject_cast<QRadioButton*>(abutton())) {
      QStyleOptionButton opt;
      opt.initFrom(abutton());
      opt.rect = QRect(0, 0, button_.width(), button_.height());
      opt.text = abutton()->text();
      return st->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, abutton())
          .width();
    }
    return button_.width() - 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, abutton()) -
           2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, abutton());
  }

  ButtonBase& button_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindButton(QtWindowView& view, ButtonBase& b, QWidget* content) {
  return std::make_unique<ButtonBinding>(view, b, content);
}

}  // namespace kv::qt
