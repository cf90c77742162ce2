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
    prefs::held = {};
    prefsfile::apply(splitLines(decodeText(testing::readAll(file))));
    const auto first = prefsfile::compose();
    // The canned notes are added to what is held, as at start-up, where nothing is held yet.
    prefs::held = {};
    prefsfile::apply(first);
    EXPECT_EQ(prefsfile::compose(), first);
  }
}

}  // namespace
}  // namespace kv
