/*
 * Reads the text of a PDF by running the pdftotext program and capturing what it prints, either as
 * laid-out text or as words with their page and box.
 */
#include "pdf_support.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace kvtest {

std::string commandOutput(const std::string& command) {
  std::string out;
  // When the pipe cannot be opened the result is an empty string, which pdfWords() turns into no
  // words.
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

std::string pdfText(const std::filesystem::path& pdf) {
  return commandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

PdfWords pdfWords(const std::filesystem::path& pdf) {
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
    // Groups 1 and 2 match for a page tag, 3 to 7 for a word. The page tag comes before its words,
    // so counting starts at 1; the size kept is that of the last page.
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
