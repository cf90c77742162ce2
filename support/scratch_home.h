#pragma once
// Scratch folders for the tests and for the programs run by hand (benchmarks and tools), which must neither read
// nor write a studio's own settings, diary or player base.
#include <filesystem>
#include <string>

namespace kvbench {

// A new, empty folder under the temporary folder (TMPDIR chooses where), its name starting `prefix`; empty
// when none can be made.
std::filesystem::path scratchFolder(const std::string& prefix = "kv-bench");

// A scratch folder made this process's home, its settings, data, cache and state folders "config", "data",
// "cache" and "state" inside it and its runtime folder the home itself,
// and Qt set to its offscreen platform; for use before the Qt application object exists, and inherited by
// any child process. Empty, with nothing set, when no folder can be made.
std::filesystem::path scratchHome(const std::string& prefix);

}  // namespace kvbench
