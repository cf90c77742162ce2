#pragma once
// Reading a PDF back with poppler's command-line tools.
#include <cstdio>
#include <filesystem>
#include <string>

namespace kvtest {

// What a command writes to its standard output.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The PDF's text in its layout, pages separated by form feeds.
inline std::string pdfText(const std::filesystem::path& pdf) {
  return commandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

}  // namespace kvtest
