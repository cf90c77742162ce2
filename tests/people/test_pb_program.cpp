// The player base in the running program: read at start, written at quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/program_fixture.h"
#include "people_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using PlayerBaseProgram = testing::ProgramTest;

TEST_F(PlayerBaseProgram, TheStartReadsThePlayerBaseFile) {
  // The file must be in the application folder before the start, which is when it is read.
  fs::copy_file(testing::pbFixture("worked-example.dat"), dir / "app" / "pb.dat");
  startQuietly();
  EXPECT_EQ(Module1::peoplebase, (std::vector<testing::Entry>{testing::player("Ann", "Bass"), testing::player("Bo")}));
  // records is the index of the last entry and not the count, so two entries give 1.
  EXPECT_EQ(Module1::records, 1);
  EXPECT_FALSE(Module1::playerbasehaschanged);
}

TEST_F(PlayerBaseProgram, WithoutAFileTheStartHasOneEmptyEntryAndSaysNothingOfIt) {
  start();
  // An absent file still leaves one blank entry, so records is 0 and index 0 is valid.
  EXPECT_EQ(Module1::peoplebase, std::vector<testing::Entry>(1));
  EXPECT_EQ(Module1::records, 0);
  EXPECT_EQ(hs->messages, std::vector<std::string>{testing::kNoPrefsFile});
}

}  // namespace
}  // namespace kv
