#pragma once
// The application's style: the platform's own, with the few icons that widgets ask for as they are built
// drawn here rather than read from image files.
#include <QProxyStyle>

namespace kv::qt {

class AppStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  mutable QIcon extension_[2];
};

}  // namespace kv::qt
