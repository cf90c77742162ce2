#pragma once
// The Qt view of the platform's windows and controls. The platform's objects hold all state; the widgets
// only show it and hand a person's input back through the objects' own entry points, so the program
// behaves the same on screen as under test.
//
// A window is a top-level widget whose layout holds the content widget at the window's exact size (a menu
// bar goes above it, outside the content). Every control is a child of the content widget at its exact
// pixel bounds, stacked in creation order.
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/window.h"

class QVBoxLayout;

namespace kv::qt {

class ControlBinding;
class QtWindowView;

// The view of a window, built and attached the first time it is asked for.
QtWindowView& viewOf(Window& w);
// The top-level widget and the content widget of a window; null while it has no view.
QWidget* windowWidget(const Window& w);
QWidget* contentWidget(const Window& w);
// The widget that shows a control; null for a control that has none (timers, contextual menus) or whose
// window has no view yet.
QWidget* widgetOf(const Control& c);

// The font a control's design names. Designs give sizes in classic Mac OS points at 72 dots per inch,
// which are pixels, so the layout keeps the design's pixel positions.
QFont qtFont(const Font& f);

// Has the windows closed so far destroyed once control is back in the event loop.
void collectClosedWindowsSoon();

// The frame the window manager puts around a window with a title bar: the one it last reported, or a guess
// before it has reported any. A window opens with its frame placed inside the screen's available area.
QMargins titledFrameMargins();
// How the frame around a shown window is read: by default the difference between the window's frame
// geometry and its geometry, as the window manager reports them, where null margins mean not reported yet.
// Setting a reader (null for the default) forgets the frame reported so far.
using FrameReader = std::function<QMargins(const QWidget& top)>;
void setFrameReader(FrameReader reader);

class QtWindowView final : public WindowView {
 public:
  explicit QtWindowView(Window& w);
  ~QtWindowView() override;
  QtWindowView(const QtWindowView&) = delete;
  QtWindowView& operator=(const QtWindowView&) = delete;

  void refresh(WProp what) override;

  Window& window() const { return window_; }
  QWidget* topLevel() const { return top_; }
  QWidget* content() const { return content_; }

  // ---- from the widgets ----
  // A control's widget took the keyboard focus.
  void personFocused(Control& c);
  // Moves Qt's focus out of the controls without telling the window.
  void parkFocus();
  // Gives Qt's focus to the widget of the window's focused control (to the content widget when it has
  // none, or one that cannot take it now).
  void syncFocus();
  // A control's visibility changed: its own widget and those of the controls it encloses follow.
  void updateVisibility();
  void closeBoxPressed();
  void keyPressed(QKeyEvent* e);
  void contentPressed(QMouseEvent* e);
  void screenGeometryChanged();
  // The window manager may have framed the window since it opened: a window placed for another frame than
  // its own is placed again.
  void frameMayBeKnown();
  void activated();

 private:
  void bindControls();
  void applyMenuBar();
  // The window's kind and modality for how it is shown now.
  Qt::WindowFlags wantedFlags() const;
  Qt::WindowModality wantedModality() const;
  void applyFlags();
  void applyGeometry();
  void placeSheet();
  // Puts the top-level widget at `wanted`, or as near as keeps its frame inside the screen's available area.
  void placeOnScreen(const QRect& wanted);
  // The frame around the window as the window manager reported it; none for a window without one.
  std::optional<QMargins> reportedFrame() const;
  void showOnScreen();
  int menuBarHeight() const;

  Window& window_;
  QPointer<QWidget> top_;
  QPointer<QWidget> content_;
  QVBoxLayout* layout_ = nullptr;
  std::vector<std::unique_ptr<ControlBinding>> bindings_;
  // Owns queued calls back into this view, so that none arrives after it is gone.
  std::unique_ptr<QObject> context_;
  bool applyingGeometry_ = false;
  // Where the window was last asked to go, the frame it was placed for, and whether it opened since the
  // window manager last reported its frame.
  QRect wanted_;
  QMargins placedFor_;
  bool framePending_ = false;
  bool syncingFocus_ = false;
  bool inPersonFocus_ = false;
};

}  // namespace kv::qt
