// Replays the prefs reader's fuzzing corpus and every input that ever made it fail.
#include <gtest/gtest.h>

#include "fixture_support.h"
#include "prefs_fixture.h"

namespace kv {
namespace {

using PrefsCorpus = testing::PrefsTest;

TEST_F(PrefsCorpus, WhateverIsReadWritesAndReadsBackToTheSameLines) {
  const auto files = testing::dataFiles({"prefs-corpus", "prefs-crashes"});
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    // Each reading starts as the program does, with no windows yet: the canned notes are added to the date
    // notes window's list, which a second reading into the same windows would extend.
    hs = testing::resetProgram();
    prefsfile::apply(splitLines(decodeText(testing::readAll(file))));
    const auto first = prefsfile::compose();
    hs = testing::resetProgram();
    prefsfile::apply(first);
    EXPECT_EQ(prefsfile::compose(), first);
  }
}

}  // namespace
}  // namespace kv
