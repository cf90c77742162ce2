// Money worked in whole cents: a percentage of an amount (the tax) and the plain form of an amount.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "session/money.h"

namespace kv::testing {
namespace {

TEST(Money, APercentageIsRoundedToTheCentOnTheDecimalRate) {
  struct Case {
    std::int64_t cents;
    double rate;
    std::int64_t expected;
  };
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {12000, 17.5, 2100},
      {1010, 17.5, 177},        // 1.7675
      {100100, 17.5, 17518},    // 175.175 exactly: half a cent rounds up, though 17.5 x 10.01 is 175.17499...
      {-100100, 17.5, -17518},  // and away from zero below it
      {100100, -17.5, -17518},
      {5, 10, 1},  // 0.5 cent
      {4, 10, 0},  // 0.4 cent
      {-5, 10, -1},
      {1, 8.25, 0},
      {20000, 8.25, 1650},
      {100000, 0.001, 1},  // 0.01 exactly
      {100000, 1e-20, 0},  // far below a cent
      {1, 1e20, money::kMaxCents},
      {12345678901234, 20, 2469135780247},  // 123,456,789,012.34 at 20 %: 24,691,357,802.468
      {money::kMaxCents, 100, money::kMaxCents},
      {money::kMaxCents, 200, money::kMaxCents},  // held to the limit
      {-money::kMaxCents, 200, -money::kMaxCents},
      {12000, 0, 0},
      {0, 17.5, 0},
      {12000, kNan, 0},
      {12000, kInf, money::kMaxCents},
      {12000, -kInf, -money::kMaxCents},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cents << " at " << c.rate);
    EXPECT_EQ(money::percentOf(c.cents, c.rate), c.expected);
  }
}

TEST(Money, ThePlainFormDropsWhatAddsNothing) {
  struct Case {
    std::int64_t cents;
    const char* text;
  };
  const Case cases[] = {
      {14100, "141"},
      {1187, "11.87"},
      {1180, "11.8"},
      {1000, "10"},
      {0, "0"},
      {-5, "-0.05"},
      {-50000, "-500"},
      {12465944, "124659.44"},
      {money::kMaxCents, "999999999999.99"},
  };
  for (const Case& c : cases) EXPECT_EQ(money::plain(c.cents), c.text) << c.cents;
}

}  // namespace
}  // namespace kv::testing
