/*
 * Checks the session clock through the window and the faked host: one test fills the twenty row
 * totals and reads the sum that timecalc() shows, the other hands timer() a system time text and
 * reads Module1::time. Both are tables of cases run in one program, so each case first overwrites
 * what the one before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sessionclock.h"
#include "session_fixture.h"

namespace kv {
namespace {

using SessionClock = testing::SessionTest;

TEST_F(SessionClock, TotalHoursAddUpTheRows) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // total1(0), total1(1), ...; the rest empty
    std::string want;
  };
  // Rows are hours and minutes around a point, and 60 minutes carry: five times 00.59 is 295
  // minutes, shown as 04.55, and twenty times 10.59 is 200 hours and 1180 minutes, shown as
  // 219.40.
  const std::vector<Case> cases = {
      {"no rows", {}, "00.00"},
      {"minutes carry into the hours", {"01.45", "02.30"}, "04.15"},
      {"past a day", {"09.30", "09.30", "09.30"}, "28.30"},
      {"hours grow past two digits",
       {"09.00", "09.00", "09.00", "09.00", "09.00", "09.00", "09.00", "09.00", "09.00", "09.00", "09.00", "09.00"},
       "108.00"},
      {"a one-digit hour reads its point as part of the number", {"1.30"}, "01.30"},
      {"several hours carried at once", {"00.59", "00.59", "00.59", "00.59", "00.59"}, "04.55"},
      {"gaps between rows", {"", "03.05", "", "00.05"}, "03.10"},
      {"every row", std::vector<std::string>(20, "10.59"), "219.40"},
      {"text that is no number adds nothing", {"??.??", "ab", "02.00"}, "02.00"},
  };
  auto& w = kvwindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All twenty rows are set, the unused ones to empty, or a longer case would leak into the next
    // sum.
    for (int r = 0; r < 20; ++r) w.total1(r).setText(r < static_cast<int>(c.rows.size()) ? c.rows[r] : "");
    w.showtotalhours().setText("junk");
    timecalc();
    EXPECT_EQ(w.showtotalhours().text(), c.want);
  }
}

TEST_F(SessionClock, ClockTextIsTwentyFourHour) {
  struct Case {
    std::string system;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"12:05 am", "00.05"},
      {"12:05 pm", "12.05"},
      {"1:05 pm", "13.05"},
      {"9:05 am", "09.05"},
      {"11:59 pm", "23.59"},
      {"10:30 am", "10.30"},
      {"12:00 AM", "00.00"},
      {"7:45 PM", "19.45"},
      // Any text not ending in am or pm is kept as the system gives it.
      {"14:05", "14:05"},
      {"14.05 Uhr", "14.05 Uhr"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    hs->timeText = c.system;
    // A value that no case expects, so a timer() that leaves the time alone fails, even where the
    // wanted text is empty.
    Module1::time = "before";
    timer();
    EXPECT_EQ(Module1::time, c.want);
  }
}

}  // namespace
}  // namespace kv
