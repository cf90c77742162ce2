#pragma once
// Under test a failure that the application object claims fails the test: the program would only log it,
// and a handler stopped halfway would otherwise pass unseen. A test that provokes one on purpose says so
// with an ExpectFailures guard, which collects them instead; a guard that saw none fails the test too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"

namespace kv::testing {

struct ClaimedFailure {
  std::string failure;
  std::string event;
};

class ExpectFailures {
 public:
  ExpectFailures() : outer_(current()) { current() = this; }
  ~ExpectFailures() {
    current() = outer_;
    if (seen.empty()) ADD_FAILURE() << "a claimed failure was expected, and none came";
  }
  ExpectFailures(const ExpectFailures&) = delete;
  ExpectFailures& operator=(const ExpectFailures&) = delete;

  std::vector<ClaimedFailure> seen;

  // Installed once per test binary, before any test runs.
  static void installHook() {
    Application::instance().setFailureHook([](const std::string& failure, const std::string& event) {
      if (ExpectFailures* guard = current())
        guard->seen.push_back({failure, event});
      else
        ADD_FAILURE() << "a failure was claimed and the event abandoned: " << event << ": " << failure;
    });
  }

 private:
  static ExpectFailures*& current() {
    static ExpectFailures* guard = nullptr;
    return guard;
  }
  ExpectFailures* outer_;
};

}  // namespace kv::testing
