#pragma once
// The views of single controls: one widget each, kept in step with its control through refresh(), and
// a person's input on the widget handed to the control's own entry points. What every kind of control's
// binding shares; each kind has a file of its own.
#include <QFont>
#include <QFontMetrics>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/control.h"

class QKeyEvent;

namespace kv::qt {

class QtWindowView;

class ControlBinding : public QObject, public ControlView {
 public:
  ControlBinding(QtWindowView& view, Control& c, QWidget* widget);
  ~ControlBinding() override;

  void refresh(Prop what) override;
  void takeFocus() override;

  Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }
  // Shown when the control and every control enclosing it are visible.
  void applyVisibility();
  void applyEnabled();

 protected:
  // What only this kind of control shows.
  virtual void refreshOwn(Prop what) = 0;
  virtual void applyColours();
  virtual void applyBounds();
  virtual void applyFont();
  // A key press that reached the widget; true swallows it.
  virtual bool keyPressed(QKeyEvent*) { return false; }
  // The widget lost the keyboard focus only because the control could not show it for a moment; the
  // control keeps the window's focus, and what the widget does on losing it (a line editor drops its
  // selection) is not the person's doing.
  bool parkingFocus() const { return parkingFocus_; }
  // The widget takes the focus again that its control kept while it was hidden or disabled.
  virtual void focusBack();
  // Watches a widget that receives the control's mouse events (the widget itself, or the viewport of a
  // scrolling editor).
  void watch(QWidget* w);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QtWindowView& view_;
  Control& control_;
  QPointer<QWidget> widget_;

 private:
  bool mousePressed(QPoint at, Qt::KeyboardModifiers mods);
  void applyHelp();
  void keepFocusOff();
  void takeParkedFocusBack();
  bool parkingFocus_ = false;
  // The widget's focus was parked while the control keeps the window's.
  bool focusParked_ = false;
};

// Qt's horizontal alignment for a control's.
Qt::Alignment horizontal(Align a);

// The designs were laid out with classic Mac OS font metrics, and our fonts run a little wider or taller;
// a total can also run to more digits than its box was drawn for. A text that does not fit is drawn a
// little smaller, just enough that it does, but no smaller than 3/4 of its size (nor 8 pixels), below
// which it would no longer read as the same text.
//
// A line of text fits when it is no wider than `room`.
QFont fitted(const QFont& design, const QString& text, int room);
// A text laid out otherwise (wrapped into its box) fits where `fits` says so.
QFont fitted(const QFont& design, const std::function<bool(const QFontMetrics&)>& fits);

}  // namespace kv::qt
