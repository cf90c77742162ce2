/*
 * Sets marks in a few of Module1's tables, runs arrayfill once, then samples cells, many of them
 * at high indexes, to see which tables get default text and which are left alone.
 */
#include <gtest/gtest.h>

#include "app/module1.h"

namespace kv {
namespace {

TEST(Module1, ArrayfillDefaultsAndWhatItLeavesAlone) {
  // Module1's tables are static and outlive a test, so reset comes before the marks are set.
  Module1::reset();
  Module1::playerdata[3][7] = "kept";
  Module1::fxdata[9][11][19] = "kept";
  Module1::TextHasChanged = true;
  Module1::arrayfill();

  // The number in the text is one above the index: ct[4] reads "comment 5".
  EXPECT_EQ(Module1::ct[4], "comment 5");
  EXPECT_EQ(Module1::ct[19], "comment 20");
  EXPECT_EQ(Module1::inf[0], "?");
  EXPECT_EQ(Module1::sqc[9][19], "00.00");
  EXPECT_EQ(Module1::sqt[0][0], "?");
  EXPECT_EQ(Module1::si[3][19], "?");
  EXPECT_EQ(Module1::td[31][19], "?");
  EXPECT_EQ(Module1::lyrics[5], "");
  EXPECT_EQ(Module1::temp[5], "");

  // Indexes are zero-based days. 10 to 12 take "th" although the numbers end in 1, 2 and 3, while
  // 20 to 22 return to "st", "nd" and "rd".
  const std::vector<std::pair<int, std::string>> days = {{0, "1st"},   {1, "2nd"},   {2, "3rd"},   {3, "4th"},
                                                         {10, "11th"}, {11, "12th"}, {12, "13th"}, {20, "21st"},
                                                         {21, "22nd"}, {22, "23rd"}, {23, "24th"}, {30, "31st"}};
  for (const auto& [d, text] : days) EXPECT_EQ(Module1::day[d], text) << d;

  // People, crew, effects and MIDI tables and the change flag are not arrayfill's.
  EXPECT_EQ(Module1::playerdata[3][7], "kept");
  EXPECT_EQ(Module1::fxdata[9][11][19], "kept");
  // Still blank from reset, so no default was written here.
  EXPECT_EQ(Module1::workers[2][19], "");
  EXPECT_EQ(Module1::mididata[19][11][19], "");
  EXPECT_TRUE(Module1::TextHasChanged);
}

}  // namespace
}  // namespace kv
