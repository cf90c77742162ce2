/*
 * Makes uniquely named folders with mkdtemp and, for a home, points the process's HOME and XDG
 * variables at one.
 */
#include "scratch_home.h"

#include <cstdlib>

namespace kvbench {

std::filesystem::path scratchFolder(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so it works on the string's own buffer, and tmpl then
  // holds the real path.
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

std::filesystem::path scratchHome(const std::string& prefix) {
  const std::filesystem::path home = scratchFolder(prefix);
  if (home.empty()) return home;
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return home;
}

}  // namespace kvbench
