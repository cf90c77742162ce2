// Replays the session reader's fuzzing corpus and every input that ever made it fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sessionfile.h"
#include "fixture_support.h"
#include "session_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using SessionCorpus = testing::SessionTest;

TEST_F(SessionCorpus, EveryInputIsReadOrRejectedAndWhatIsReadSavesStably) {
  const auto files = testing::dataFiles({"session-corpus", "session-crashes"});
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    testing::freshProgram();
    hs->messages.clear();
    hs->beeps = 0;
    const fs::path inUse = dir / "in use.kvn";
    Module1::project = inUse;

    loadafile(file);
    if (Module1::project == inUse) {
      EXPECT_EQ(hs->beeps, 1);
      EXPECT_EQ(hs->messages, std::vector<std::string>{"Sorry, this is not a Kestrovane file..."});
      continue;
    }
    EXPECT_EQ(Module1::project, file);
    // The fuzzing inputs are mostly short: those are read as far as they go, and said to be cut short.
    if (!hs->messages.empty()) {
      EXPECT_EQ(hs->messages, std::vector<std::string>{file.filename().string() + std::string(sessionfile::kCutShort)});
    }
    EXPECT_FALSE(Module1::TextHasChanged);

    // Whatever was read, saving it and reading that back gives the same file again.
    const fs::path first = dir / "first.kvn", second = dir / "second.kvn";
    savefile(first);
    loadafile(first);
    savefile(second);
    EXPECT_EQ(testing::readAll(second), testing::readAll(first));
  }
}

TEST_F(SessionCorpus, OldProgramsFilesRead) {
  loadafile(fs::path(KV_TEST_DATA) / "session-corpus" / "cr-macroman.kvn");
  auto& w = kvwindow();
  EXPECT_EQ(w.songtitle(0).text(), "Café Song");
  EXPECT_EQ(w.songlen(0).text(), "04.00");
  EXPECT_EQ(w.songtitle(1).text(), "Crème Brülée");

  loadafile(fs::path(KV_TEST_DATA) / "session-corpus" / "kvan2-empty-values.kvn");
  EXPECT_EQ(w.paidfield().text(), "12.00");
  EXPECT_TRUE(w.orbutt().value());
  EXPECT_EQ(notepad::text, "note line\rsecond\rthird\r");

  loadafile(fs::path(KV_TEST_DATA) / "session-corpus" / "kvan1-empty-values.kvn");
  EXPECT_EQ(Module1::version, "KVAN");
  EXPECT_EQ(notepad::text, "old note");
  EXPECT_EQ(w.paidfield().text(), "9.99");
  EXPECT_TRUE(w.andbutt().value());
  // Only the short file was said to be cut short.
  EXPECT_EQ(hs->messages, std::vector<std::string>{"cr-macroman.kvn" + std::string(sessionfile::kCutShort)});
}

}  // namespace
}  // namespace kv
