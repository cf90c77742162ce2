#pragma once
// Scratch folders for the programs run by hand (benchmarks and tools), which must neither read nor write a
// studio's own settings, diary or player base.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvbench {

// A new, empty folder under the temporary folder (TMPDIR chooses where), its name starting `prefix`; empty
// when none can be made.
inline std::filesystem::path scratchFolder(const std::string& prefix = "kv-bench") {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// A scratch folder made this process's home, its settings and data folders "config" and "data" inside it,
// and Qt set to its offscreen platform; for use before the Qt application object exists, and inherited by
// any child process. Empty, with nothing set, when no folder can be made.
inline std::filesystem::path scratchHome(const std::string& prefix) {
  const std::filesystem::path home = scratchFolder(prefix);
  if (home.empty()) return home;
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return home;
}

}  // namespace kvbench
