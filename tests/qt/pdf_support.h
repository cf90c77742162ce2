#pragma once
// Reading a PDF back with poppler's command-line tools.
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// One word of a PDF page as pdftotext places it, in points from the page's top left.
struct PdfWord {
  int page = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

// The size of the PDF's pages and every word's box.
struct PdfWords {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

inline PdfWords pdfWords(const std::filesystem::path& pdf) {
  const std::string html = commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  static const std::regex tag(
      R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  PdfWords out;
  int page = 0;
  // pdftotext writes one tag a line.
  std::istringstream lines(html);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_search(line, m, tag)) continue;
    if (m[1].matched) {
      ++page;
      out.width = std::stod(m[1]);
      out.height = std::stod(m[2]);
    } else {
      out.words.push_back({page, std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), m[7]});
    }
  }
  return out;
}

}  // namespace kvtest
