#include "platform/qt/qtrender.h"

#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

#include "platform/qt/qtview.h"

namespace kv::qt {

QImage renderWindow(Window& w) {
  QtWindowView& view = viewOf(w);
  // A window never shown has not been laid out yet.
  if (QLayout* l = view.topLevel()->layout()) l->activate();
  // The widgets' own queued work (a text editor fits its scroll bars to new text or a new size that way)
  // is done before the event loop next runs, so the picture is what a person is about to see. Only the
  // window's widgets are asked: the program's queued calls wait for the event loop as they would on screen.
  QWidget* content = view.content();
  for (QObject* o : content->findChildren<QObject*>()) QCoreApplication::sendPostedEvents(o, QEvent::MetaCall);
  return content->grab().toImage();
}

bool saveWindowImage(Window& w, const std::filesystem::path& png) {
  return renderWindow(w).save(QFile::decodeName(png.string().c_str()), "PNG");
}

}  // namespace kv::qt
