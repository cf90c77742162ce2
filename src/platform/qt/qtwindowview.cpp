#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtmenu.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

// The top-level widget: hands the window manager's close box and the keys no child consumed to the
// window, and tells the view where the window manager put it.
class WindowWidget final : public QWidget {
 public:
  explicit WindowWidget(QtWindowView* view) : view_(view) {}
  void detach() { view_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The window decides for itself whether it goes.
    e->ignore();
    if (view_) view_->closeBoxPressed();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (view_)
      view_->keyPressed(e);
    else
      QWidget::keyPressEvent(e);
  }
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (!view_) return;
    view_->frameMayBeKnown();
    view_->screenGeometryChanged();
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    // The window manager has framed a window by the time it activates it.
    if (view_ && e->type() == QEvent::ActivationChange) view_->frameMayBeKnown();
  }
  // A window the window manager activates (a click on its title bar, or the keyboard's window switching)
  // comes to the front as one a click in it does, and its activation runs. One that a modal window blocks
  // takes no key: the window manager gave it the keyboard (a click on it, or a modal window it did not focus
  // as that appeared), and the modal window takes it back.
  bool event(QEvent* e) override {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowBlocked) blocked_ = true;
    if (e->type() == QEvent::WindowUnblocked) blocked_ = false;
    if (e->type() == QEvent::WindowActivate && view_) {
      QWidget* modal = QApplication::activeModalWidget();
      if (blocked_ && modal && modal != this)
        modal->activateWindow();
      else
        view_->activated();
    }
    return handled;
  }

 private:
  QtWindowView* view_;
  bool blocked_ = false;
};

// The window's content at its exact size; the controls' widgets are its children.
class ContentWidget final : public QWidget {
 public:
  ContentWidget(QtWindowView* view, QWidget* parent) : QWidget(parent), view_(view) {}
  void detach() { view_ = nullptr; }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (view_) view_->contentPressed(e);
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (view_) view_->screenGeometryChanged();
  }

 private:
  QtWindowView* view_;
};

QtWindowView* existingView(const Window& w) { return dynamic_cast<QtWindowView*>(w.view()); }

// The frame of the last window with a title bar that the window manager framed, and how frames are read.
std::optional<QMargins> gTitledFrame;
FrameReader gFrameReader;

QMargins frameFromGeometry(const QWidget& top) {
  const QRect frame = top.frameGeometry(), inner = top.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// Before the window manager has framed a window: a common title bar and border. Platforms without a window
// manager draw no title bars.
QMargins guessedTitledFrame() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return {};
  return {2, 28, 2, 4};
}

// The frame `outer` moved into `available` as far as its size allows: a frame that fits stays where it is,
// one that does not moves no further than it must, and one larger than the area keeps its top left corner
// (the title bar and its close box) in it.
QRect keptInside(QRect outer, const QRect& available) {
  outer.moveLeft(std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width())));
  outer.moveTop(std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height())));
  return outer;
}

}  // namespace

QMargins titledFrameMargins() { return gTitledFrame.value_or(guessedTitledFrame()); }

void setFrameReader(FrameReader reader) {
  gFrameReader = std::move(reader);
  gTitledFrame.reset();
}

void collectClosedWindowsSoon() {
  // Closed windows are destroyed from the event loop, where none of their handlers can still be running.
  QTimer::singleShot(0, qApp, [] { Application::instance().collectClosed(); });
}

QtWindowView& viewOf(Window& w) {
  if (QtWindowView* v = existingView(w)) return *v;
  w.attachView(std::make_unique<QtWindowView>(w));
  return *existingView(w);
}

QWidget* windowWidget(const Window& w) {
  const QtWindowView* v = existingView(w);
  return v ? v->topLevel() : nullptr;
}

QWidget* contentWidget(const Window& w) {
  const QtWindowView* v = existingView(w);
  return v ? v->content() : nullptr;
}

QWidget* widgetOf(const Control& c) {
  const auto* b = dynamic_cast<const ControlBinding*>(c.view());
  return b ? b->widget() : nullptr;
}

namespace {

QFont makeQtFont(const Font& f, const QFont& base) {
  QFont q = base;
  // Classic Mac OS font names, mapped to metric clones where the designs depend on the metrics.
  // Designs spell the names in either case, and "Times CE" is Times with central European letters.
  const QString name = toQ(f.name).toLower();
  if (name == "times" || name == "times ce" || name == "new york")
    q.setFamily(QStringLiteral("Liberation Serif"));
  else if (name == "courier" || name == "monaco")
    q.setFamily(QStringLiteral("Liberation Mono"));
  else if (name == "helvetica" || name == "geneva" || name == "arial")
    q.setFamily(QStringLiteral("Liberation Sans"));
  else if (!name.isEmpty() && name != "system")
    q.setFamily(toQ(f.name));
  q.setPixelSize(f.size > 0 ? f.size : 12);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

// The fonts qtFont has made, with the application font they were made from.
struct MadeFont {
  Font font;
  QFont q;
};
std::optional<QFont> gMadeFrom;
std::vector<MadeFont> gMade;
bool gForgetRegistered = false;

// Fonts must not outlive the application: their engines belong to its font database.
void forgetMadeFonts() {
  gMade.clear();
  gMadeFrom.reset();
  gForgetRegistered = false;
}

}  // namespace

QFont qtFont(const Font& f) {
  // A font made afresh looks up its font engine again the first time it is measured or drawn, and a
  // window's controls share a few fonts between them: each is made once and handed out again for as long
  // as the application font it is made from stands.
  if (!gForgetRegistered) {
    qAddPostRoutine(forgetMadeFonts);
    gForgetRegistered = true;
  }
  const QFont app = QApplication::font();
  if (!gMadeFrom || app != *gMadeFrom) {
    gMade.clear();
    gMadeFrom = app;
  }
  for (const MadeFont& m : gMade) {
    if (m.font == f) return m.q;
  }
  gMade.push_back({f, makeQtFont(f, *gMadeFrom)});
  return gMade.back().q;
}

// ------------------------------------------------------------------------------------------ QtWindowView

QtWindowView::QtWindowView(Window& w) : window_(w), context_(std::make_unique<QObject>()) {
  auto* top = new WindowWidget(this);
  top_ = top;
  layout_ = new QVBoxLayout(top);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  content_ = new ContentWidget(this, top);
  layout_->addWidget(content_);
  applyMenuBar();
  // The back colour first: the controls made after it take the window's palette as they are made, where
  // setting it afterwards would travel through every one of them again.
  refresh(WProp::BackColour);
  bindControls();
  refresh(WProp::Title);
  applyGeometry();
}

QtWindowView::~QtWindowView() {
  context_.reset();
  bindings_.clear();
  if (QtServices* s = QtServices::current()) s->windowHidden(window_);
  // After the application object has gone the widgets can only be left alone.
  if (!top_ || !QCoreApplication::instance()) return;
  if (auto* bar = qobject_cast<QMenuBar*>(layout_->menuBar())) detachMenuBar(bar);
  static_cast<WindowWidget*>(top_.data())->detach();
  if (content_) static_cast<ContentWidget*>(content_.data())->detach();
  top_->hide();
  top_->deleteLater();
}

void QtWindowView::refresh(WProp what) {
  if (!top_) return;
  switch (what) {
    case WProp::Title:
      top_->setWindowTitle(toQ(window_.title()));
      break;
    case WProp::Bounds:
      // Bounds the window took from the screen are already there.
      if (!applyingGeometry_) applyGeometry();
      break;
    case WProp::BackColour: {
      QPalette pal;
      if (auto c = window_.backColor()) pal.setColor(QPalette::Window, toQColor(*c));
      content_->setPalette(pal);
      content_->setAutoFillBackground(window_.backColor().has_value());
      // Check boxes and radio buttons choose their face by what is behind them.
      for (const auto& b : bindings_) {
        const Kind k = b->control().kind();
        if (k == Kind::CheckBox || k == Kind::RadioButton) b->refresh(Prop::Colours);
      }
      break;
    }
    case WProp::Visible:
      showOnScreen();
      break;
    case WProp::Controls:
      bindControls();
      break;
    case WProp::Focus:
      syncFocus();
      break;
    case WProp::MenuBar:
      applyMenuBar();
      applyGeometry();
      break;
    case WProp::Repaint:
      content_->update();
      for (const auto& b : bindings_)
        if (b->widget()) b->widget()->update();
      break;
  }
}

void QtWindowView::bindControls() {
  for (Control* c : window_.controls()) {
    if (c->view()) continue;
    auto b = bindControl(*this, *c, content_);
    if (!b) continue;
    // Later controls lie over earlier ones.
    b->widget()->raise();
    bindings_.push_back(std::move(b));
  }
}

void QtWindowView::updateVisibility() {
  for (const auto& b : bindings_) b->applyVisibility();
}

void QtWindowView::applyMenuBar() {
  if (auto* old = qobject_cast<QMenuBar*>(layout_->menuBar())) {
    layout_->setMenuBar(nullptr);
    detachMenuBar(old);
    old->hide();
    old->deleteLater();
  }
  if (MenuBar* model = window_.menuBar()) {
    QMenuBar* bar = buildMenuBar(*model, *this, top_);
    layout_->setMenuBar(bar);
    // Shown with the window, and counted in its geometry before that.
    bar->setVisible(true);
  }
}

int QtWindowView::menuBarHeight() const {
  QWidget* bar = layout_->menuBar();
  return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

Qt::WindowFlags QtWindowView::wantedFlags() const {
  // A window shown as a sheet keeps its title bar and blocks only the window it belongs to.
  if (window_.sheetParent()) return Qt::Dialog;
  switch (window_.frame()) {
    case Frame::Document:
      // A window shown modal stays above the windows it blocks, or a click on one of them would put that
      // one over it and leave the keyboard with a window out of sight. The window manager is told which
      // window one belongs to only for windows of a dialog's kind; this one keeps a document window's
      // buttons.
      if (window_.isModal())
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
               Qt::WindowCloseButtonHint;
      return Qt::Window;
    case Frame::MovableModal:
    case Frame::ModalDialog:
      return Qt::Dialog;
    case Frame::Floating:
      return Qt::Tool;
    case Frame::PlainBox:
    // Linux has no sheets: a sheet is a modal box without a title bar laid over its parent.
    case Frame::Sheet:
      return Qt::Dialog | Qt::FramelessWindowHint;
  }
  return Qt::Window;
}

Qt::WindowModality QtWindowView::wantedModality() const {
  if (window_.sheetParent()) return Qt::WindowModal;
  return window_.isModal() ? Qt::ApplicationModal : Qt::NonModal;
}

void QtWindowView::applyFlags() {
  const Qt::WindowFlags flags = wantedFlags();
  if (top_->windowFlags() != flags) {
    // New flags make a new native window, which Qt would then place by its frame's corner where the window
    // manager is asked to place it by its content's: the window keeps its geometry, frame left out.
    const QRect geometry = top_->geometry();
    top_->setWindowFlags(flags);
    top_->setGeometry(geometry);
  }
  top_->setWindowModality(wantedModality());

  // A modal window belongs to the window it interrupts, so the window manager keeps it above that one. So
  // does a window shown without modality from a modal one: belonging to it is also what keeps the modal
  // window from blocking its input. The window it interrupts is the front one before it, since a window
  // comes to the front (and is activated) before it appears.
  const Window* owner = window_.sheetParent();
  if (!owner && (window_.isModal() || Application::instance().modalDepth() > 0)) {
    for (const Window* shown : Application::instance().shownWindows())
      if (shown != &window_) {
        owner = shown;
        break;
      }
  }
  QWidget* ownerTop = owner ? windowWidget(*owner) : nullptr;
  top_->winId();
  if (QWindow* handle = top_->windowHandle())
    handle->setTransientParent(ownerTop && ownerTop->windowHandle() ? ownerTop->windowHandle() : nullptr);
}

void QtWindowView::applyGeometry() {
  applyingGeometry_ = true;
  const int w = window_.width(), h = window_.height(), extra = menuBarHeight();
  if (!window_.resizable()) {
    content_->setMinimumSize(0, 0);
    content_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    content_->setFixedSize(w, h);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    content_->setMinimumSize(std::min(window_.minWidth(), w), std::min(window_.minHeight(), h));
    content_->setMaximumSize(std::clamp(window_.maxWidth(), w, QWIDGETSIZE_MAX),
                             std::clamp(window_.maxHeight(), h, QWIDGETSIZE_MAX));
    layout_->setSizeConstraint(QLayout::SetMinAndMaxSize);
    top_->resize(w, h + extra);
  }
  layout_->activate();
  // The window's position is its content's; a menu bar sits above it.
  placeOnScreen(QRect(QPoint(window_.left(), window_.top() - extra), top_->size()));
  applyingGeometry_ = false;
}

void QtWindowView::placeSheet() {
  QWidget* parentContent = window_.sheetParent() ? contentWidget(*window_.sheetParent()) : nullptr;
  if (!parentContent) return;
  const QPoint origin = parentContent->mapToGlobal(QPoint(0, 0));
  const int x = origin.x() + (parentContent->width() - top_->width()) / 2;
  applyingGeometry_ = true;
  placeOnScreen(QRect(QPoint(x, origin.y()), top_->size()));
  applyingGeometry_ = false;
}

std::optional<QMargins> QtWindowView::reportedFrame() const {
  if (top_->windowFlags().testFlag(Qt::FramelessWindowHint)) return QMargins();
  if (!top_->isVisible()) return std::nullopt;
  const QMargins m = gFrameReader ? gFrameReader(*top_) : frameFromGeometry(*top_);
  if (m.isNull()) return std::nullopt;
  return m;
}

void QtWindowView::placeOnScreen(const QRect& wanted) {
  wanted_ = wanted;
  placedFor_ = reportedFrame().value_or(titledFrameMargins());
  const QRect outer = wanted.marginsAdded(placedFor_);
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  QRect placed = wanted;
  if (screen)
    placed.moveTopLeft(keptInside(outer, screen->availableGeometry()).topLeft() +
                       QPoint(placedFor_.left(), placedFor_.top()));
  top_->setGeometry(placed);
}

void QtWindowView::frameMayBeKnown() {
  if (!framePending_) return;
  const std::optional<QMargins> real = reportedFrame();
  if (!real) return;
  framePending_ = false;
  if (!top_->windowFlags().testFlag(Qt::FramelessWindowHint)) gTitledFrame = *real;
  if (*real == placedFor_) return;
  applyingGeometry_ = true;
  placeOnScreen(wanted_);
  applyingGeometry_ = false;
  // The window's bounds follow it now where the platform has moved it already, else when it has.
  screenGeometryChanged();
}

void QtWindowView::showOnScreen() {
  if (!window_.visible()) {
    top_->hide();
    if (QtServices* s = QtServices::current()) s->windowHidden(window_);
    collectClosedWindowsSoon();
    return;
  }
  // A window shown modal while it is up already comes forward as the modal window it now is: Qt takes a
  // window's kind and modality as the window appears.
  if (top_->isVisible() && (top_->windowFlags() != wantedFlags() || top_->windowModality() != wantedModality()))
    top_->hide();
  if (!top_->isVisible()) {
    applyFlags();
    applyGeometry();
    placeSheet();
    // Placed for the frame assumed; the window manager tells the real one once it has framed the window.
    framePending_ = true;
    // Focus what the window's focus is before Qt picks a field of its own on activation.
    syncFocus();
    top_->show();
    frameMayBeKnown();
    top_->activateWindow();
  }
}

void QtWindowView::syncFocus() {
  if (inPersonFocus_) {
    // A handler moved the focus while a widget was taking it; follow once that has settled.
    QTimer::singleShot(0, context_.get(), [this] { syncFocus(); });
    return;
  }
  // With no field focused (or one that cannot show it) the content widget holds the focus, so keys
  // reach the window.
  QWidget* target = content_;
  if (Control* f = window_.focus())
    if (QWidget* w = widgetOf(*f); w && w->isVisibleTo(top_) && w->isEnabled()) target = w;
  if (top_->focusWidget() == target && (target->hasFocus() || !top_->isActiveWindow())) return;
  // A list's cell editor lies inside the list's widget: the list keeps the focus through it.
  if (target != content_ && target->isAncestorOf(top_->focusWidget())) return;
  syncingFocus_ = true;
  target->setFocus(Qt::OtherFocusReason);
  syncingFocus_ = false;
}

void QtWindowView::personFocused(Control& c) {
  if (syncingFocus_) return;
  inPersonFocus_ = true;
  // A focus handler reads the keys held as the click or the Tab key moved the focus.
  dispatchWithModifiers(QGuiApplication::keyboardModifiers(), {c, " focus"}, [this, &c] { window_.setFocusTo(&c); });
  inPersonFocus_ = false;
  // The window may have refused the focus, or a handler may have put it elsewhere.
  if (window_.focus() != &c) QTimer::singleShot(0, context_.get(), [this] { syncFocus(); });
}

void QtWindowView::parkFocus() {
  syncingFocus_ = true;
  content_->setFocus(Qt::OtherFocusReason);
  syncingFocus_ = false;
}

void QtWindowView::closeBoxPressed() {
  Application::instance().dispatch({window_, " close box"}, [this] { window_.closeBox(); });
}

void QtWindowView::keyPressed(QKeyEvent* e) {
  std::string text;
  if (!windowKeyText(*e, text)) {
    e->ignore();
    return;
  }
  e->accept();
  Application::instance().dispatch({window_, " key ", text}, [this, &text] { window_.pressKey(text); });
}

void QtWindowView::contentPressed(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  activated();
  // Presses that a control's widget let through (a label's, say) belong to that control, not the window.
  const QPoint at = e->position().toPoint();
  if (window_.controlAt(at.x(), at.y())) return;
  dispatchWithModifiers(e->modifiers(), {window_, " MouseDown"}, [this, at] { window_.MouseDown(at.x(), at.y()); });
}

void QtWindowView::activated() {
  Application& a = Application::instance();
  if (window_.visible() && a.front() != &window_)
    a.dispatch({window_, " brought to front"}, [this, &a] { a.windowShown(window_); });
}

void QtWindowView::screenGeometryChanged() {
  if (applyingGeometry_ || !top_ || !top_->isVisible()) return;
  const QPoint origin = content_->mapToGlobal(QPoint(0, 0));
  const Rect r{origin.x(), origin.y(), content_->width(), content_->height()};
  if (r == window_.bounds()) return;
  applyingGeometry_ = true;
  window_.setBounds(r);
  applyingGeometry_ = false;
}

}  // namespace kv::qt
