#pragma once
#include <filesystem>
#include <vector>

namespace kv {

// Starts the program in its documented order; documents are session files handed over by the desktop.
void startProgram(const std::vector<std::filesystem::path>& documents);

}  // namespace kv
