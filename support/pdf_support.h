#pragma once
// Reading a PDF back with poppler's command-line tools.
#include <filesystem>
#include <string>
#include <vector>

namespace kvtest {

// What a command writes to its standard output.
std::string commandOutput(const std::string& command);

// The PDF's text in its layout, pages separated by form feeds.
std::string pdfText(const std::filesystem::path& pdf);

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

PdfWords pdfWords(const std::filesystem::path& pdf);

}  // namespace kvtest
