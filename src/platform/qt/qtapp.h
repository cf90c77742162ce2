#pragma once
// Runs the program on screen: the Qt application object, the on-screen services and the views that
// mirror the platform's windows and controls into widgets.
#include <filesystem>
#include <memory>
#include <vector>

namespace kv::qt {

class QtRuntime {
 public:
  QtRuntime(int& argc, char** argv);
  ~QtRuntime();
  QtRuntime(const QtRuntime&) = delete;
  QtRuntime& operator=(const QtRuntime&) = delete;

  // Documents handed over by the desktop: the file paths among the program's arguments.
  const std::vector<std::filesystem::path>& documents() const { return documents_; }
  // Runs the event loop until the program quits. Its first act raises the application object's Open and
  // then OpenDocument for each of documents().
  int exec();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::filesystem::path> documents_;
};

}  // namespace kv::qt
