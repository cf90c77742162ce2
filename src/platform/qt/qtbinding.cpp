#include "platform/qt/qtbinding.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

Qt::Alignment horizontal(Align a) {
  switch (a) {
    case Align::Centre:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

namespace {

int smallestSize(const QFont& design) { return std::max(8, design.pixelSize() * 3 / 4); }

QFont atSize(const QFont& design, int pixels) {
  QFont f = design;
  f.setPixelSize(pixels);
  return f;
}

}  // namespace

QFont fitted(const QFont& design, const QString& text, int room) {
  const int size = design.pixelSize();
  const int smallest = smallestSize(design);
  if (size <= smallest) return design;
  // Qt makes a font engine for each size a text is measured at, which costs as much as a hundred
  // measurements, so the size is worked out from the width at the design size rather than found by trying
  // each size down. A width counts in whole pixels, rounded as QFontMetrics rounds it.
  const auto fits = [room](qreal width) { return qRound(width) <= room; };
  const auto widthAt = [&text](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(text); };
  const qreal designWidth = text.isEmpty() ? 0 : widthAt(design);
  if (fits(designWidth)) return design;
  if (designWidth <= 0) return atSize(design, smallest);
  // A text's width grows in step with the pixel size: the largest size whose share of the design width
  // fits is the one to draw at, once a measurement there confirms it.
  const qreal perPixel = designWidth / size;
  int pixels = std::clamp(static_cast<int>(std::ceil((room + 0.5) / perPixel)) - 1, smallest, size - 1);
  qreal width = widthAt(atSize(design, pixels));
  if (fits(width)) {
    // Hinting can move a size's width off the line through the design width by as much as it moved this
    // one, and rounding by a pixel more; only a size above that could still fit is measured too.
    const qreal drift = std::abs(width - perPixel * pixels);
    while (pixels + 1 < size && perPixel * (pixels + 1) - drift - 1 < room + 0.5 &&
           fits(widthAt(atSize(design, pixels + 1))))
      ++pixels;
    return atSize(design, pixels);
  }
  // Wider than worked out: a pixel at a time from there, down to the smallest size, which is kept whether
  // the text fits at it or not.
  while (pixels > smallest && !fits(width)) {
    --pixels;
    if (pixels > smallest) width = widthAt(atSize(design, pixels));
  }
  return atSize(design, pixels);
}

QFont fitted(const QFont& design, const std::function<bool(const QFontMetrics&)>& fits) {
  QFont f = design;
  const int smallest = smallestSize(design);
  while (f.pixelSize() > smallest && !fits(QFontMetrics(f))) f.setPixelSize(f.pixelSize() - 1);
  return f;
}

ControlBinding::ControlBinding(QtWindowView& view, Control& c, QWidget* widget)
    : view_(view), control_(c), widget_(widget) {
  control_.attachView(this);
  watch(widget);
}

ControlBinding::~ControlBinding() {
  if (control_.view() == this) control_.attachView(nullptr);
}

void ControlBinding::watch(QWidget* w) { w->installEventFilter(this); }

void ControlBinding::refresh(Prop what) {
  if (!widget_) return;
  switch (what) {
    case Prop::Bounds:
      applyBounds();
      break;
    case Prop::Visible:
      view_.updateVisibility();
      break;
    case Prop::Enabled:
      applyEnabled();
      break;
    case Prop::Colours:
      applyColours();
      break;
    case Prop::Font:
      applyFont();
      break;
    case Prop::Help:
      applyHelp();
      break;
    case Prop::All:
      applyBounds();
      applyVisibility();
      applyEnabled();
      applyColours();
      applyFont();
      applyHelp();
      break;
    default:
      break;
  }
  refreshOwn(what);
}

void ControlBinding::takeFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void ControlBinding::applyVisibility() {
  if (!widget_) return;
  const bool shown = control_.shown();
  if (!shown) keepFocusOff();
  widget_->setVisible(shown);
  takeParkedFocusBack();
}

void ControlBinding::applyEnabled() {
  if (!control_.enabled()) keepFocusOff();
  widget_->setEnabled(control_.enabled());
  takeParkedFocusBack();
}

void ControlBinding::takeParkedFocusBack() {
  if (!focusParked_ || widget_->isHidden() || !widget_->isEnabled()) return;
  focusParked_ = false;
  // The window's focus may have moved on meanwhile; then it is another control's to show.
  if (control_.hasFocus()) focusBack();
}

void ControlBinding::focusBack() { view_.syncFocus(); }

void ControlBinding::applyFont() { widget_->setFont(qtFont(control_.font())); }

void ControlBinding::applyHelp() {
  widget_->setToolTip(toDisplay(control_.helpTag().empty() ? control_.helpText() : control_.helpTag()));
}

void ControlBinding::keepFocusOff() {
  // Qt hands the focus of a widget that is hidden or disabled to the next field, which the window would
  // hear of as a person's focus change; the window keeps its focus where it was, as without a screen.
  const QWidget* f = widget_->window()->focusWidget();
  if (!f || (f != widget_ && !widget_->isAncestorOf(f))) return;
  parkingFocus_ = true;
  view_.parkFocus();
  parkingFocus_ = false;
  focusParked_ = true;
}

void ControlBinding::applyBounds() {
  const Rect& r = control_.bounds();
  widget_->setGeometry(r.left, r.top, r.width, r.height);
}

void ControlBinding::applyColours() {
  // Roles left unset keep following the window's palette.
  QPalette pal;
  if (auto c = control_.textColor()) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, toQColor(*c));
  }
  if (auto c = control_.backColor()) {
    pal.setColor(QPalette::Window, toQColor(*c));
    pal.setColor(QPalette::Button, toQColor(*c));
  }
  widget_->setPalette(pal);
  widget_->setAutoFillBackground(control_.backColor().has_value());
}

bool ControlBinding::mousePressed(QPoint at, Qt::KeyboardModifiers mods) {
  // A click brings its window to the front before anything in it hears of the click.
  view_.activated();
  // A disabled control takes no click, and the click is not the window's either.
  if (!control_.enabled()) return true;
  QPointer<ControlBinding> alive(this);
  bool consumed = false;
  // A click whose handling failed is abandoned there, as if consumed.
  const bool completed = dispatchWithModifiers(
      mods, {control_, " MouseDown"}, [&] { consumed = control_.MouseDown && control_.MouseDown(at.x(), at.y()); });
  if (!alive || !widget_) return true;
  if (consumed || !completed) return true;
  // Fields take the focus only from clicks MouseDown leaves alone, so Qt's own click-focus is off for
  // them and given here instead.
  if (control_.takesFocus() && widget_->isEnabled()) widget_->setFocus(Qt::MouseFocusReason);
  return false;
}

bool ControlBinding::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !widget_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() != Qt::LeftButton) break;
      QPoint at = m->position().toPoint();
      if (w != widget_) at = w->mapTo(widget_, at);
      return mousePressed(at, m->modifiers());
    }
    case QEvent::Enter:
      if (w == widget_) Application::instance().dispatch({control_, " MouseEnter"}, [this] { control_.mouseEnter(); });
      break;
    case QEvent::Leave:
      if (w == widget_) Application::instance().dispatch({control_, " MouseExit"}, [this] { control_.mouseExit(); });
      break;
    case QEvent::FocusIn:
      if (w == widget_) view_.personFocused(control_);
      break;
    case QEvent::KeyPress: {
      if (w != widget_) break;
      auto* k = static_cast<QKeyEvent*>(event);
      if (keyPressed(k)) return true;
      // Function keys open the program's tool windows from wherever the focus is; no control may take one
      // for a use of its own (Qt opens a popup's list on F4 and a table cell's editor on F2).
      if (!isFunctionKey(k->key())) break;
      view_.keyPressed(k);
      return true;
    }
    default:
      break;
  }
  return false;
}

}  // namespace kv::qt
