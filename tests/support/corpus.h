#pragma once
// The files of a fuzzing corpus and of the inputs that ever made its target fail, in a fixed order.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace kv::testing {

inline std::vector<std::filesystem::path> corpusFiles(std::initializer_list<const char*> folders) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const char* folder : folders) {
    const fs::path d = fs::path(KV_TEST_DATA) / folder;
    if (!fs::is_directory(d)) continue;
    for (const auto& e : fs::directory_iterator(d))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace kv::testing
