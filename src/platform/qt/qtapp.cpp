#include "platform/qt/qtapp.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QSessionManager>
#include <QThreadPool>
#include <QTimer>

#include "platform/application.h"
#include "platform/qt/qtaudio.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtending.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtmenu.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/qtstyle.h"

namespace kv::qt {

namespace {

// The program's icon, its pictures read only when one is first asked for: as a window is first shown on
// X11, never on Wayland or the offscreen platform, where the desktop entry's icon is what shows.
class ProgramIconEngine final : public QIconEngine {
 public:
  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
  QString key() const override { return QStringLiteral("kestrovane"); }
  bool isNull() override { return false; }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }

 private:
  const QIcon& icon() {
    if (icon_.isNull()) {
      for (int size : {16, 32, 48, 64, 128, 256})
        icon_.addPixmap(readPng(QStringLiteral(":/icons/kestrovane-%1.png").arg(size)));
    }
    return icon_;
  }

  QIcon icon_;
};

}  // namespace

struct QtRuntime::Impl {
  QApplication app;
  KeyTracker keys;
  ShortcutFilter shortcuts;
  EndingSignals ending;
  Impl(int& argc, char** argv) : app(argc, argv) {}
};

QtRuntime::QtRuntime(int& argc, char** argv) {
  // No organisation, so the folders are ~/.config/kestrovane and ~/.local/share/kestrovane.
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setApplicationName(QStringLiteral("kestrovane"));
  impl_ = std::make_unique<Impl>(argc, argv);
  QApplication::setStyle(new AppStyle);
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrovane"));
  // Every window shows the program's own icon, the one the desktop entry names.
  QApplication::setWindowIcon(QIcon(new ProgramIconEngine));
  // The program decides when it ends; hiding its last window does not end it.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  impl_->app.installEventFilter(&impl_->keys);
  impl_->app.installEventFilter(&impl_->shortcuts);
  Application::instance().setServices(std::make_unique<QtServices>());
  Application::instance().setSoundOutput(std::make_unique<QtSoundOutput>());
  // A failure the program claimed leaves nothing on screen, so the log is where it is found again. A hook
  // set before the runtime (a test's) is kept.
  if (!Application::instance().hasFailureHook())
    Application::instance().setFailureHook([](const std::string& failure, const std::string& event) {
      qWarning("Kestrovane: %s failed: %s", event.c_str(), failure.c_str());
    });
  // A logout or shutdown ends the program as its Quit command does, asking about unsaved work where the
  // desktop lets it ask; a person who stays asks the desktop not to end the session.
  QObject::connect(&impl_->app, &QGuiApplication::commitDataRequest, &impl_->app, [](QSessionManager& manager) {
    if (!manager.allowsInteraction()) return;
    if (!Application::instance().quitForDesktop()) manager.cancel();
    manager.release();
  });
  for (int i = 1; i < argc; ++i) documents_.emplace_back(argv[i]);
}

QtRuntime::~QtRuntime() {
  // Windows and timers let go of their widgets while the application object is still there.
  Application::instance().reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Application::instance().setServices(std::make_unique<HeadlessServices>());
  // The audio sink goes while the application object it belongs to is still there.
  Application::instance().setSoundOutput(std::make_unique<RecordingSoundOutput>());
  impl_->app.removeEventFilter(&impl_->shortcuts);
  impl_->app.removeEventFilter(&impl_->keys);
}

int QtRuntime::exec() {
  if (QtServices* s = QtServices::current(); s && s->quitting()) return 0;
  // The windows the start showed (the main window) are drawn before the application's Open shows the splash
  // over them, so the studio sees its window as soon as it is there.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The first image read the ordinary way loads every image format plugin the system has, which takes as
  // long as building the main window. Done on the side once the window is on screen, it takes nothing from
  // the window's first frame and is over by the time an image is read. The application object waits for
  // the pool before it goes.
  QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
  // The loop's first act is the application's Open; the documents follow it, one by one.
  QTimer::singleShot(0, &impl_->app, [this] { Application::instance().launched(documents_); });
  setEventLoopRunning(true);
  const int result = QApplication::exec();
  setEventLoopRunning(false);
  return result;
}

}  // namespace kv::qt
