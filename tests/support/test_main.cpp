#include <gtest/gtest.h>

#include "claimed_failures.h"
#include "platform/application.h"
#include "platform/services.h"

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
  testing::InitGoogleTest(&argc, argv);
  kv::testing::ExpectFailures::installHook();
  testing::UnitTest::GetInstance()->listeners().Append(new UnusedResponders);
  return RUN_ALL_TESTS();
}
