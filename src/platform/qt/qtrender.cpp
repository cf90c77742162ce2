#include "platform/qt/qtrender.h"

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
  return view.content()->grab().toImage();
}

bool saveWindowImage(Window& w, const std::filesystem::path& png) {
  return renderWindow(w).save(QFile::decodeName(png.string().c_str()), "PNG");
}

}  // namespace kv::qt
