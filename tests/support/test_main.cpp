#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "claimed_failures.h"
#include "platform/application.h"
#include "platform/services.h"
#include "scratch_home.h"

namespace {

// A modal responder that never ran means the window it was meant for never came up modally, and any
// assertion inside it never ran either: the test fails, and the queue is emptied for the next one.
class UnusedResponders : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    auto* hs = dynamic_cast<kv::HeadlessServices*>(&kv::app().services());
    if (!hs || hs->modalResponders.empty()) return;
    ADD_FAILURE() << hs->modalResponders.size() << " queued modal responder(s) never ran";
    hs->modalResponders.clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Whoever runs the tests may use the program on this machine: no test reads or writes that person's
  // settings, player base or diary, or anything else under their home. Every test process has a home and
  // XDG folders of its own, made before anything (Qt among it) looks at them.
  const std::filesystem::path home = kvbench::scratchHome("kv-test-home");
  if (home.empty()) {
    std::perror("kv tests: no scratch home");
    return 2;
  }
  testing::InitGoogleTest(&argc, argv);
  kv::testing::ExpectFailures::installHook();
  testing::UnitTest::GetInstance()->listeners().Append(new UnusedResponders);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return result;
}
