// The date rows as a person fills them in: row totals, the total hours, the modifier clicks and the focus
// defaults.
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace kv::testing {
namespace {

class DateRows : public MainWindowTest {};

TEST_F(DateRows, RowTotalIsTheSpanFromStartToStop) {
  struct Case {
    const char* start;
    const char* stop;
    const char* total;
  };
  const std::vector<Case> cases = {
      {"10.30", "12.15", "01.45"},  // minute borrow
      {"22.00", "01.30", "03.30"},  // past midnight
      {"23.30", "23.15", "23.45"},  // same hour, earlier minutes: almost a whole day
      {"09.30", "19.15", "09.45"},  // the hours padded after the borrow
      {"10.45", "10.45", "00.00"}, {"08.00", "18.00", "10.00"},
      {"14:05", "16:35", "02.30"},  // a colon reads as the point does
      {"9.30", "10.00", "00.30"},   // "9." is nine hours
      {"10.00", "10.75", "00.75"},  // not validated
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " to " + c.stop);
    typeInto(w().starttime1(row), c.start);
    typeInto(w().stoptime1(row), c.stop);
    EXPECT_EQ(w().total1(row).text(), c.total);
    ++row;
  }
}

TEST_F(DateRows, ARowWithAnEmptyEndTotalsNothing) {
  // Start 10.30, stop 12.15, then one end emptied by the person.
  for (bool emptyStop : {true, false}) {
    SCOPED_TRACE(emptyStop ? "stop emptied" : "start emptied");
    typeInto(w().starttime1(3), "10.30");
    typeInto(w().stoptime1(3), "12.15");
    ASSERT_EQ(w().total1(3).text(), "01.45");
    typeInto(emptyStop ? w().stoptime1(3) : w().starttime1(3), "");
    EXPECT_EQ(w().total1(3).text(), "00.00");
    EXPECT_EQ(w().showtotalhours().text(), "00.00");
    leaveField();
  }
}

TEST_F(DateRows, AStartAloneChangesNoTotalButMarksTheSession) {
  w().starttime1(2).setFocus();  // tabbing in fills the clock time
  EXPECT_EQ(w().starttime1(2).text(), "14:05");
  EXPECT_EQ(w().total1(2).text(), "00.00");
  EXPECT_EQ(w().showtotalhours().text(), "");
  EXPECT_TRUE(Module1::TextHasChanged);
}

TEST_F(DateRows, TotalHoursFollowEveryRowAndTheStudioTime) {
  typeInto(w().starttime1(0), "10.00");
  typeInto(w().stoptime1(0), "11.30");
  typeInto(w().starttime1(1), "22.00");
  typeInto(w().stoptime1(1), "01.45");
  EXPECT_EQ(w().showtotalhours().text(), "05.15");
  // 5 h 15 min at 15.00 an hour.
  EXPECT_EQ(w().showstudiotime().text(), "0078.75");
}

TEST_F(DateRows, ModifierClicksOnDateAndTimeFields) {
  enum Field { Date, Start, Stop };
  struct Case {
    Field field;
    bool focusedFirst;
    int modifiers;
    const char* result;
  };
  // Each field holds "old" before the click; the clock reads 09:15 when the click comes.
  const std::vector<Case> cases = {
      {Date, false, kOption, "16/12/26"},
      {Date, false, kShift | kOption, "16/12/26"},
      {Date, true, kShift, ""},           // already focused: nothing fills it again
      {Date, false, kShift, "16/12/26"},  // the focus that follows the click fills it
      {Date, false, 0, "old"},
      {Start, false, kOption, "09:15"},
      {Start, true, kShift, ""},
      {Start, true, kShift | kOption, "09:15"},
      {Start, false, kCommand, "old"},
      {Stop, false, kOption, "09:15"},
      {Stop, true, kShift, ""},
      {Stop, false, kShift, "09:15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "field " << c.field << " focused " << c.focusedFirst << " modifiers "
                                      << c.modifiers);
    hs->timeText = "08:00";
    EditField& f = c.field == Date ? w().date1(6) : c.field == Start ? w().starttime1(6) : w().stoptime1(6);
    f.setText("old");
    if (c.focusedFirst) f.click();
    f.setText("old");
    hs->timeText = "09:15";
    Module1::TextHasChanged = false;
    f.click(c.modifiers);
    EXPECT_EQ(f.text(), c.result);
    EXPECT_EQ(Module1::TextHasChanged, std::string(c.result) != "old");
    leaveField();
  }
}

TEST_F(DateRows, FocusFillsOnlyEmptyFieldsButAlwaysReadsTheClock) {
  w().date1(0).setFocus();
  EXPECT_EQ(w().date1(0).text(), "16/12/26");
  w().date1(1).setText("1/1/26");
  w().date1(1).setFocus();
  EXPECT_EQ(w().date1(1).text(), "1/1/26");

  w().starttime1(1).setText("10.00");
  hs->timeText = "11:20";
  w().starttime1(1).setFocus();
  EXPECT_EQ(w().starttime1(1).text(), "10.00");
  EXPECT_EQ(Module1::time, "11:20");

  // A stop filled by the focus computes its row at once.
  hs->timeText = "12:30";
  w().stoptime1(1).setFocus();
  EXPECT_EQ(w().stoptime1(1).text(), "12:30");
  EXPECT_EQ(w().total1(1).text(), "02.30");
}

TEST_F(DateRows, ClickingATotalRecomputesTheTotalHours) {
  w().starttime1(4).setText("10.00");
  w().stoptime1(4).setText("12.00");
  w().showtotalhours().setText("99.99");
  w().total1(0).click();
  EXPECT_EQ(w().showtotalhours().text(), "02.00");
}

TEST_F(DateRows, HoursButtonRecomputesOrWithOptionOnlyOffersTheWipe) {
  w().starttime1(4).setText("10.00");
  w().stoptime1(4).setText("12.00");
  w().showtotalhours().setText("99.99");

  w().calculatehoursbutton().click(kOption);
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"Wipeit"});
  EXPECT_EQ(w().showtotalhours().text(), "99.99");

  w().calculatehoursbutton().click();
  EXPECT_EQ(w().showtotalhours().text(), "02.00");
  EXPECT_EQ(hs->modalShown.size(), 1u);
}

TEST_F(DateRows, RowNumberChoosesTheRow) {
  w().num(4).click();
  EXPECT_EQ(Module1::sid, 4);
  w().num(19).click();
  EXPECT_EQ(Module1::sid, 19);
}

}  // namespace
}  // namespace kv::testing
