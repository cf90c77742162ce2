#include "platform/qt/qtapp.h"

#include <QApplication>

namespace kv::qt {

struct QtRuntime::Impl {
  QApplication app;
  Impl(int& argc, char** argv) : app(argc, argv) {}
};

QtRuntime::QtRuntime(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
  for (int i = 1; i < argc; ++i) documents_.emplace_back(argv[i]);
}

QtRuntime::~QtRuntime() = default;

int QtRuntime::exec() { return QApplication::exec(); }

}  // namespace kv::qt
