/*
 * Turns hours and minutes into dotted text with two-digit parts, for the session's total and for
 * the time of day. timecalc sums the rows shown in the main window and writes the total back
 * before calcstudiotime runs, while timer leaves its result in Module1::time.
 */
#include "app/sessionclock.h"

#include <cmath>
#include <string>

#include "app/module1.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "session/kvwindow.h"
#include "session/totals.h"

namespace kv {

std::string twoDigits(std::string part) { return Len(part) == 1 ? "0" + part : part; }

void timecalc() {
  auto& w = kv::kvwindow();
  // Whole numbers as the sums go, so a row total such as "1.30" adds one hour (its "1." reads as 1).
  double hours = 0, minutes = 0;
  for (int r = 0; r < Module1::kDateRows; ++r) {
    const std::string& total = w.total1(r).text();
    hours = std::trunc(hours + Val(Left(total, 2)));
    minutes = std::trunc(minutes + Val(Right(total, 2)));
  }
  if (minutes > 59) {
    // Rows "01.45" and "02.30" give 3 hours and 75 minutes; one hour is carried, 15 minutes stay,
    // and "04.15" is shown.
    const double carry = std::trunc(minutes / 60);
    minutes -= 60 * carry;
    hours += carry;
  }
  w.showtotalhours().setText(twoDigits(Str(hours)) + "." + twoDigits(Str(minutes)));
  calcstudiotime();
}

void timer() {
  const std::string system = services().shortTime(services().now());
  Module1::time = system;
  const std::string suffix = Right(system, 2);
  const bool pm = TextEquals(suffix, "pm");
  if (!pm && !TextEquals(suffix, "am")) return;  // a 24-hour text is kept as the system gives it

  const std::string clock = Left(system, Len(system) - 3);
  const int colon = InStr(clock, ":");
  std::string hourPart = colon == 2 ? Left(clock, 1) : Left(clock, 2);
  std::string minutePart = Mid(clock, colon + 1);
  // "7:05 PM" becomes "19.05" and "12:05 AM" becomes "00.05", while twelve noon keeps its 12.
  if (pm) {
    if (!TextEquals(hourPart, "12")) hourPart = Str(Val(hourPart) + 12);
  } else if (TextEquals(hourPart, "12")) {
    hourPart = "00";
  }
  Module1::time = twoDigits(hourPart) + "." + twoDigits(minutePart);
}

}  // namespace kv
