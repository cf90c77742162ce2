// Replays the player base reader's fuzzing corpus and every input that ever made it fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "people_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using PlayerBaseCorpus = testing::PlayerBaseTest;

TEST_F(PlayerBaseCorpus, EveryInputIsReadWholeOrLeavesThePlayerBaseAlone) {
  const auto files = testing::dataFiles({"pb-corpus", "pb-crashes"});
  ASSERT_FALSE(files.empty());
  const std::vector<testing::Entry> before = {testing::player("Kept", "Oboe")};
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    hs->messages.clear();
    playerbase::replaceTable(before);
    Module1::playerbasehaschanged = true;
    fs::copy_file(file, pbFile(), fs::copy_options::overwrite_existing);

    loadpb();
    if (!hs->messages.empty()) {
      EXPECT_EQ(Module1::peoplebase, before);
      EXPECT_TRUE(Module1::playerbasehaschanged);
      continue;
    }
    EXPECT_FALSE(Module1::playerbasehaschanged);
    EXPECT_EQ(Module1::records + 1, static_cast<int>(Module1::peoplebase.size()));

    // What was read saves and reads back to the same file.
    ASSERT_TRUE(savepb());
    const std::string first = testing::readAll(pbFile());
    loadpb();
    ASSERT_TRUE(savepb());
    EXPECT_EQ(testing::readAll(pbFile()), first);
  }
}

}  // namespace
}  // namespace kv
