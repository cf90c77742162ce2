#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

class LabelBinding final : public ControlBinding {
 public:
  LabelBinding(QtWindowView& view, StaticText& t, QWidget* content)
      : ControlBinding(view, t, new QLabel(content)), text_(t) {
    label()->setTextFormat(Qt::PlainText);
  }

 protected:
  void refreshOwn(Prop what) override {
    const bool all = what == Prop::All;
    if (all || what == Prop::Caption) label()->setText(toDisplay(text_.caption()));
    if (all || what == Prop::Font) label()->setAlignment(horizontal(text_.alignment()) | Qt::AlignTop);
    // The box depends on the caption, its font and the design box: the label is placed after the caption
    // is fitted to the box it has now, never with the font fitted to its last one.
    if (all || what == Prop::Caption || what == Prop::Font || what == Prop::Bounds) {
      const bool multi = multiLine();
      label()->setWordWrap(multi);
      fitFont(multi);
      place(multi);
    }
  }

  // A label is drawn in the font its fitting picks, which is set with each fitting.
  void applyFont() override {}
  // Placed with each fitting.
  void applyBounds() override {}

 private:
  // A caption too wide or too tall for its box is drawn smaller (fitted).
  void fitFont(bool multi) {
    const Rect& r = text_.bounds();
    const QString t = label()->text();
    const QFont design = qtFont(text_.font());
    if (!multi) {
      label()->setFont(fitted(design, t, r.width - kCaptionMargins));
      return;
    }
    label()->setFont(fitted(design, [&](const QFontMetrics& m) {
      return m.boundingRect(QRect(0, 0, r.width, 1 << 20), Qt::TextWordWrap, t).height() <= r.height;
    }));
  }

  // Past the smallest size it may be drawn at, a one-line caption overflows its box (towards the side its
  // alignment leaves free, and downwards) rather than be cut.
  void place(bool multi) {
    const Rect& r = text_.bounds();
    int left = r.left, width = r.width, height = r.height;
    if (!multi) {
      height = std::max(height, label()->fontMetrics().height());
      const int needed = captionWidth(label()->fontMetrics(), label()->text());
      if (needed > width) {
        const int extra = needed - width;
        if (text_.alignment() == Align::Right) left -= extra;
        if (text_.alignment() == Align::Centre) left -= extra / 2;
        width = needed;
      }
    }
    widget_->setGeometry(left, r.top, width, height);
  }

  // A one-line caption takes a pixel's room either side of its text.
  static constexpr int kCaptionMargins = 2;
  static int captionWidth(const QFontMetrics& m, const QString& t) { return m.horizontalAdvance(t) + kCaptionMargins; }
  QLabel* label() const { return static_cast<QLabel*>(widget_.data()); }
  bool multiLine() const { return text_.height() >= 2 * QFontMetrics(qtFont(text_.font())).height(); }
  StaticText& text_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindLabel(QtWindowView& view, StaticText& s, QWidget* content) {
  return std::make_unique<LabelBinding>(view, s, content);
}

}  // namespace kv::qt
