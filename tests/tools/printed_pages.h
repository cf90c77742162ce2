#pragma once
// A recorded print read back page by page: the texts each page shows, with their places, and how many
// footers it carries.
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace kv::testing {

struct PrintedPage {
  std::vector<RecordingPage::Entry> texts;  // without the footer's credit line
  int footers = 0;

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(t.text);
    return out;
  }
};

inline std::vector<PrintedPage> printedPages(const RecordingPage& print) {
  std::vector<PrintedPage> pages(static_cast<std::size_t>(print.page));
  for (const RecordingPage::Entry& e : print.entries) {
    PrintedPage& p = pages[static_cast<std::size_t>(e.page - 1)];
    // The footer is its rule across the page at y 770 and the credit line under it.
    if (e.op == RecordingPage::Op::Line && e.y == 770 && e.y2 == 770)
      ++p.footers;
    else if (e.op == RecordingPage::Op::Text && e.y != 780)
      p.texts.push_back(e);
  }
  return pages;
}

}  // namespace kv::testing
