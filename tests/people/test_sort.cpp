// The order by name and the texts of the pick lists' rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "people_fixture.h"
#include "platform/strings.h"

namespace kv {
namespace {

using testing::Entry;
using testing::player;

// Puts an entry's name and its third text together, as in "Bo/1". The tests use that third text as
// a tag, so entries with equal names can still be told apart after sorting.
std::vector<std::string> names(const std::vector<Entry>& t) {
  std::vector<std::string> out;
  for (const Entry& e : t) out.push_back(e[0] + "/" + e[2]);
  return out;
}

// Each table is sorted in place by sortByName. The tags number the entries by their place before
// the sort, so "Bo/1" ahead of "Bo/3" proves that equal names were not swapped.
TEST(PlayerBaseSort, OrdersByNameKeepingEqualNamesInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<Entry> before;
    std::vector<std::string> after;
  };
  // An accent decides only between names that are otherwise equal: "emile" was entered after
  // "Émile" yet goes before it. Ørjan still precedes Oscar, because Ø counts as O there and r
  // comes before s.
  const std::vector<Case> cases = {
      {"one entry", {player("Bo", "Bass")}, {"Bo/Bass"}},
      {"three", {player("Bo", "1"), player("Ann", "2"), player("Cy", "3")}, {"Ann/2", "Bo/1", "Cy/3"}},
      {"equal names keep their order",
       {player("Bo", "1"), player("Ann", "2"), player("Bo", "3"), player("Ann", "4")},
       {"Ann/2", "Ann/4", "Bo/1", "Bo/3"}},
      {"letter case is ignored, so names equal but for case keep their order",
       {player("bo", "1"), player("Ann", "2"), player("BO", "3"), player("ann", "4")},
       {"Ann/2", "ann/4", "bo/1", "BO/3"}},
      {"accented letters stand with their plain letters, the plain one first",
       {player("Zoë", "1"), player("Émile", "2"), player("Eve", "3"), player("emile", "4"), player("Ørjan", "5"),
        player("Oscar", "6")},
       {"emile/4", "Émile/2", "Eve/3", "Ørjan/5", "Oscar/6", "Zoë/1"}},
      {"an empty name comes first", {player("Ann", "1"), player("", "2"), player("", "3")}, {"/2", "/3", "Ann/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Entry> t = c.before;
    playerbase::sortByName(t);
    EXPECT_EQ(names(t), c.after);
  }
}

// Takes std::stable_sort with NameCompare as the reference, so sortByName may work in its own way
// as long as it gives the same order, ties included.
TEST(PlayerBaseSort, GoesByTheNameComparisonOnTrickyNames) {
  // Letter case, accents as one character and as a letter and its accent, Mac OS Roman bytes that were
  // never decoded, leading blanks, digits, the empty name, and names equal but for case.
  const std::vector<std::string> tricky = {"bob",   "Bob",   " bob",     "  Adam", "Émile",  "E\xCC\x81mile",
                                           "émile", "Emile", "\x83mile", "\x8E",   "Straße", "Strasse",
                                           "10cc",  "2Pac",  "9",        "",       "zoë",    "Zoe",
                                           "ÆSOP",  "aesop", "\xFF",     "Ørjan",  "0",      " ",
                                           "BOB",   "Adam",  "adam ",    "a",      "Ä",      "z"};
  std::vector<Entry> t;
  // The tag is the name's position in the list, which makes every entry unique even where names
  // compare equal.
  for (std::size_t i = 0; i < tricky.size(); ++i) t.push_back(player(tricky[i], std::to_string(i)));
  std::vector<Entry> want = t;
  std::stable_sort(want.begin(), want.end(),
                   [](const Entry& a, const Entry& b) { return NameCompare(a[0], b[0]) < 0; });
  // The entry followed is found where the sort has put it, whichever it is.
  for (std::size_t follow = 0; follow < t.size(); ++follow) {
    // A fresh copy for each round, because sortByName reorders the table it is given.
    std::vector<Entry> sorted = t;
    // sortByName returns the new index of the entry that stood at follow. The index is worked out
    // before the element is read, so the lookup is made in the sorted table.
    EXPECT_EQ(sorted[playerbase::sortByName(sorted, follow)], t[follow]) << follow;
  }
  playerbase::sortByName(t);
  EXPECT_EQ(names(t), names(want));
  EXPECT_TRUE(playerbase::inNameOrder(t));
}

// The two entries start in the wrong order and differ in all five texts, so a text left behind by
// the swap would show.
TEST(PlayerBaseSort, AnEntrysTextsMoveTogether) {
  std::vector<Entry> t = {{"Bo", "Bo's address", "Bass", "222", "bo@x"},
                          {"Ann", "Ann's address", "Drums", "111", "ann@x"}};
  playerbase::sortByName(t);
  EXPECT_EQ(t[0], (Entry{"Ann", "Ann's address", "Drums", "111", "ann@x"}));
  EXPECT_EQ(t[1], (Entry{"Bo", "Bo's address", "Bass", "222", "bo@x"}));
}

// A nameup row is the pick row with the zero-based index and a space before it. The three dots
// stay even when the name and the instrument are both empty.
TEST(PlayerBaseRows, ListRowsNameTheEntryAndItsInstrument) {
  const std::vector<Entry> t = {player("Ann", "Bass"), player(""), player("Cy")};
  EXPECT_EQ(playerbase::nameupRow(t, 0), "0 Ann...Bass");
  EXPECT_EQ(playerbase::nameupRow(t, 1), "1 ...");
  EXPECT_EQ(playerbase::nameupRow(t, 2), "2 Cy...");
  EXPECT_EQ(playerbase::pickRow(t, 0), "Ann...Bass");
  EXPECT_EQ(playerbase::pickRow(t, 1), "...");
}

}  // namespace
}  // namespace kv
