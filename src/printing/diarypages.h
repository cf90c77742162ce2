#pragma once
// The diary's pages: one day's entry lines at their fixed places, or a month or the whole year as text
// printed block by block. Each takes what it prints; the diary window gathers it from the grid.
#include <array>
#include <string>

#include "platform/graphics.h"
#include "printing/pagelayout.h"

namespace kv {

// The studio's heading with `title`, then the sixteen entry `lines` at x 50 in size 14, 20 points apart
// from y 150 (lower under a taller heading), an empty line keeping its place, and the footer.
void printday(Graphics* g, const std::string& title, const std::array<std::string, 16>& lines,
              printing::PageLayout& layout);
// The studio's heading with `title`, then `text` (lines ending in the line break) in "System" 12, 540
// points wide, block by block from y 140, every page with the heading and the footer.
void printmonth(Graphics* g, const std::string& title, const std::string& text, printing::PageLayout& layout);

}  // namespace kv
