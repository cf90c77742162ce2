// Replays the diary reader's fuzzing corpus and every input that ever made it fail.
#include <gtest/gtest.h>

#include "fixture_support.h"
#include "tools/diaryfile.h"

namespace kv {
namespace {

TEST(DiaryCorpus, EveryInputIsTakenWholeOrNotAtAllAndWhatIsTakenWritesStably) {
  const auto files = testing::dataFiles({"diary-corpus", "diary-crashes"});
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = testing::readAll(file);
    const auto grid = diaryfile::parse(bytes);
    // Whole entries for all 5,952 places, or nothing.
    EXPECT_EQ(grid != nullptr, bytes.size() >= 5952 && file.filename() != "length-past-end.dat" &&
                                   file.filename() != "one-entry-short.dat");
    if (!grid) continue;
    const std::string first = diaryfile::compose(*grid);
    const auto again = diaryfile::parse(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(*again, *grid);
    EXPECT_EQ(diaryfile::compose(*again), first);
  }
}

}  // namespace
}  // namespace kv
