// The money side of the main window: studio time from the hours and rates, the stock costs and total, and
// how a person's edits of the stock counts are measured.
#include <string>
#include <utility>
#include <vector>

#include "app/wipes.h"
#include "main_window_fixture.h"
#include "session/totals.h"

namespace kv::testing {
namespace {

class StudioTime : public MainWindowTest {
 protected:
  void hours(const char* stop) {
    typeInto(w().starttime1(0), "10.00");
    typeInto(w().stoptime1(0), stop);
  }
};

TEST_F(StudioTime, AmountFromHoursRateFeeAndPaid) {
  struct Case {
    const char* stop;  // the session starts at 10.00
    const char* rate;
    const char* fee;
    const char* paid;
    bool orChosen;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"11.30", "15.00", "", "", false, "0022.50"},
      {"13.45", "20.00", "50", "100", false, "0025.00"},  // 50 + 75 - 100
      {"13.45", "20.00", "50", "100", true, "-0050.00"},  // the hours are not used
      {"10.07", "17", "", "", false, "0001.98"},
      // The rate counts to the cent.
      {"11.00", "15.99", "", "", false, "0015.99"},
      {"11.00", "7.50", "", "", false, "0007.50"},
      {"12.00", "", "30", "", false, "0030.00"},  // no rate: the fee alone
      // Amounts of a hundred thousand and more keep their cents: 987918.42 + 6 x 14883.38 - 526635.15.
      {"16.00", "14883.38", "987918.42", "526635.15", false, "550583.55"},
      {"10.00", "", "123456.78", "", false, "123456.78"},
      {"10.00", "", "9999999.99", "", false, "9999999.99"},
      {"10.00", "", "1000000", "0.01", false, "999999.99"},
      {"13.00", "1234567.89", "", "", false, "3703703.67"},
      {"10.00", "", "", "9999999.99", true, "-9999999.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stop) + " at " + c.rate);
    (c.orChosen ? w().orbutt() : w().andbutt()).click();
    typeInto(w().hourlyrate(), c.rate);
    typeInto(w().flatfee(), c.fee);
    typeInto(w().paidfield(), c.paid);
    hours(c.stop);
    EXPECT_EQ(w().showstudiotime().text(), c.shown);
    leaveField();
  }
}

// Numbers that no bill holds, typed or read from a damaged file, must neither overflow nor wrap around: the
// amounts stop at the largest one, 999999999999.99.
TEST_F(StudioTime, HugeOrEndlessNumbersStopAtTheLargestAmount) {
  struct Case {
    const char* totalHours;
    const char* rate;
    const char* fee;
    const char* paid;
    const char* shown;
  };
  const std::string sixtyDigits(60, '9');
  const std::vector<Case> cases = {
      {"99999999999.99", "15", "", "", "999999999999.99"},
      {"99999999999.99", "-15", "", "", "-999999999999.99"},
      {"1e300.00", "1e300", "", "", "999999999999.99"},
      {"02.00", "1e300", "1e300", "", "999999999999.99"},
      {"02.00", "", sixtyDigits.c_str(), "-1e300", "999999999999.99"},
      {"02.00", "", "-1e300", "1e300", "-999999999999.99"},
      {"02.00", "15", "1e400", "", "999999999999.99"},  // beyond a double: infinity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.totalHours) + " at " + c.rate);
    w().hourlyrate().setText(c.rate);
    w().flatfee().setText(c.fee);
    w().paidfield().setText(c.paid);
    w().showtotalhours().setText(c.totalHours);
    calcstudiotime();
    EXPECT_EQ(w().showstudiotime().text(), c.shown);
  }
  // A rate typed as 1e300 is shown to the cent of the largest amount when left.
  typeInto(w().hourlyrate(), "1e300");
  leaveField();
  EXPECT_EQ(w().hourlyrate().text(), "999999999999.99");
}

TEST_F(StudioTime, RateIsShownInItsFormWhenLeftAndChargedAsShown) {
  hours("11.00");
  typeInto(w().hourlyrate(), "7.5");
  leaveField();
  EXPECT_EQ(w().hourlyrate().text(), "07.50");
  EXPECT_EQ(w().showstudiotime().text(), "0007.50");
}

TEST_F(StudioTime, ShiftClickOnTheRateLeavesTheFeeLessPaid) {
  hours("12.00");
  typeInto(w().flatfee(), "40");
  typeInto(w().paidfield(), "15");
  ASSERT_EQ(w().showstudiotime().text(), "0055.00");
  w().hourlyrate().click(kShift);
  EXPECT_EQ(w().hourlyrate().text(), "");
  EXPECT_EQ(w().showstudiotime().text(), "0025.00");
  w().flatfee().click(kShift);
  EXPECT_EQ(w().flatfee().text(), "");
  EXPECT_EQ(w().showstudiotime().text(), "-0015.00");
}

TEST_F(StudioTime, OrIgnoresTheHoursAndPressingItShowsTheFee) {
  typeInto(w().flatfee(), "50");
  typeInto(w().paidfield(), "20");
  w().orbutt().click();
  EXPECT_TRUE(w().orbutt().value());
  EXPECT_EQ(w().showstudiotime().text(), "0030.00");
  hours("15.00");
  typeInto(w().hourlyrate(), "30");
  EXPECT_EQ(w().showstudiotime().text(), "0030.00");
  // Pressing "or" again selects nothing new: the fee it copied stays.
  w().orbutt().click();
  EXPECT_EQ(w().showstudiotime().text(), "0050.00");
  w().calculatestudiotime().click();
  EXPECT_EQ(w().showstudiotime().text(), "0030.00");
  Module1::TextHasChanged = false;
  w().andbutt().click();
  EXPECT_EQ(w().showstudiotime().text(), "0180.00");  // 50 + 5 h at 30 - 20
  EXPECT_TRUE(Module1::TextHasChanged);
}

TEST_F(StudioTime, EmptiedAmountReadsZero) {
  typeInto(w().flatfee(), "5");
  ASSERT_EQ(w().showstudiotime().text(), "0005.00");
  w().showstudiotime().setText("");
  EXPECT_EQ(w().showstudiotime().text(), "0000.00");
}

// The four totals are written by code only (loading, New session, the calculations); each write marks the
// session changed, and the two money totals put whatever they are given into their "0000.00" form.
using ComputedTotals = MainWindowTest;

TEST_F(ComputedTotals, MarkTheSessionAndTheMoneyTotalsKeepTheirForm) {
  struct Case {
    EditField& (win::kvwindow::*field)();
    const char* set;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {&win::kvwindow::showstudiotime, "", "0000.00"},
      {&win::kvwindow::showstudiotime, "12.5", "0012.50"},
      {&win::kvwindow::showstudiotime, "-3", "-0003.00"},
      {&win::kvwindow::showstudiotime, "n/a", "0000.00"},
      {&win::kvwindow::showtotalstock, "", "0000.00"},
      {&win::kvwindow::showtotalstock, "7.25", "0007.25"},
      {&win::kvwindow::showtotalstock, "99899001.07", "99899001.07"},  // to the cent however large
      {&win::kvwindow::showtotalhours, "03.15", "03.15"},
      {&win::kvwindow::showtotalrecorded, "m 8:15 s", "m 8:15 s"},
  };
  for (const Case& c : cases) {
    EditField& f = (w().*c.field)();
    SCOPED_TRACE(f.name() + " set to " + c.set);
    f.setText("1");
    Module1::TextHasChanged = false;
    f.setText(c.set);
    EXPECT_EQ(f.text(), c.shown);
    EXPECT_TRUE(Module1::TextHasChanged);
  }
}

// ------------------------------------------------------------------------------------------------ stock

class Stock : public MainWindowTest {
 protected:
  EditField& count(int k) { return w().get<EditField>(kItems[k] + std::string("count")); }
  EditField& cost(int k) { return w().get<EditField>(kItems[k] + std::string("cost")); }
  EditField& costtotal(int k) { return w().get<EditField>(kItems[k] + std::string("costtotal")); }
  static constexpr const char* kItems[5] = {"adat", "dat", "cass", "cd", "zip"};
};

TEST_F(Stock, ItemCostsAreExactToTheCent) {
  struct Case {
    const char* price;
    const char* count;
    const char* cost;
  };
  const std::vector<Case> cases = {
      {"12.50", "3", "037.50"},
      {"7.5", "2", "015.00"},
      {"00.99", "3", "002.97"},
      {"15", "2", "030.00"},
      {"7.", "3", "021.00"},
      {"7.5", "1.5", "011.25"},
      {"", "4", "000.00"},
      {"12.50", "", "000.00"},
      {"99999", "999", "99899001.00"},
      // Beyond any bill, typed (five characters for the price, three for the count) or from a file: held
      // to the largest amount, never wrapped around.
      {"1e300", "5", "999999999999.99"},
      {"99999", "9e9", "999999999999.99"},
      {"1e300", "-9", "-999999999999.99"},
      {"-1e30", "-99", "999999999999.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " x " + c.count);
    for (int k = 0; k < 5; ++k) {
      typeInto(cost(k), c.price);
      typeInto(count(k), c.count);
      EXPECT_EQ(costtotal(k).text(), c.cost) << kItems[k];
    }
  }
}

TEST_F(Stock, TotalAddsTheFiveCosts) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"12.50", "3"}, {"7.5", "2"}, {"00.99", "3"}, {"15", "1"}, {"000.00", "9"}};
  for (int k = 0; k < 5; ++k) {
    typeInto(cost(k), rows[static_cast<std::size_t>(k)].first);
    typeInto(count(k), rows[static_cast<std::size_t>(k)].second);
  }
  EXPECT_EQ(w().showtotalstock().text(), "0070.47");
  Module1::TextHasChanged = false;
  count(3).click(kShift);
  EXPECT_EQ(costtotal(3).text(), "000.00");
  EXPECT_EQ(w().showtotalstock().text(), "0055.47");
  EXPECT_TRUE(Module1::TextHasChanged);
}

TEST_F(Stock, TheTotalOfHugeCostsStopsAtTheLargestAmount) {
  const std::string sixtyDigits(60, '9');
  for (int k = 0; k < 5; ++k) {
    cost(k).setText(sixtyDigits);
    count(k).setText(sixtyDigits);
  }
  EXPECT_EQ(costtotal(4).text(), "999999999999.99");
  EXPECT_EQ(w().showtotalstock().text(), "999999999999.99");
  count(0).setText("-" + sixtyDigits);
  EXPECT_EQ(w().showtotalstock().text(), "999999999999.99");  // 3 x the largest, less the largest
}

TEST_F(Stock, ButtonRecomputesOrWithOptionOnlyOffersTheWipe) {
  w().adatcost().setText("10.00");
  w().adatcount().setText("2");
  w().adatcosttotal().setText("1.00");
  w().calculatestockbutton().click(kOption);
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"Wipeit"});
  EXPECT_EQ(w().adatcosttotal().text(), "1.00");
  w().calculatestockbutton().click();
  EXPECT_EQ(w().adatcosttotal().text(), "020.00");
}

class StockMeasure : public Stock {
 protected:
  void SetUp() override {
    Stock::SetUp();
    Module1::ss = "yes";
    w().StockUsed = [this](int item, int used) { uses.push_back({item, used}); };
  }
  std::vector<std::pair<int, int>> uses;
};

TEST_F(StockMeasure, EachEditUsesWhatChangedSinceTheFieldsLastCount) {
  struct Step {
    int item;
    const char* keys;  // typed at the end of the field's text
    std::vector<std::pair<int, int>> uses;
  };
  const std::vector<Step> steps = {
      {0, "1", {{0, 1}}},    {0, "2", {{0, 11}}},  // 12 now
      {1, "5", {{1, 5}}},                          // another field measures against its own count
      {0, "\b", {{0, -11}}},                       // back to 1, measured against 12, not against the other field's 5
      {0, "\b", {{0, -1}}},  {1, "\b", {{1, -5}}},
  };
  for (const Step& s : steps) {
    count(s.item).click();
    count(s.item).setSelection(static_cast<int>(count(s.item).text().size()), 0);
    uses.clear();
    count(s.item).typeText(s.keys);
    EXPECT_EQ(uses, s.uses) << kItems[s.item] << " after typing " << s.keys;
  }
}

TEST_F(StockMeasure, CountsPutInByCodeUseNoStock) {
  // Reopening a session puts its counts back; they were used when they were typed.
  for (int k = 0; k < 5; ++k) count(k).setText("5");
  stockwipe();
  for (int k = 0; k < 5; ++k) count(k).setText("7");
  EXPECT_TRUE(uses.empty());
  // The person's next edit is measured from what the session holds.
  typeInto(count(2), "9");
  EXPECT_EQ(uses, (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST_F(StockMeasure, AnEditFromAHugeCountUsesAtMostTheLargestCount) {
  count(1).setText("-9e9");  // from a damaged file
  typeInto(count(1), "9");
  EXPECT_EQ(uses, (std::vector<std::pair<int, int>>{{1, 2147483647}}));
}

TEST_F(StockMeasure, ShiftClickGivesTheCountBack) {
  typeInto(count(4), "12");
  uses.clear();
  leaveField();
  count(4).click(kShift);
  EXPECT_EQ(uses, (std::vector<std::pair<int, int>>{{4, -12}}));
  EXPECT_EQ(count(4).text(), "");
}

TEST_F(StockMeasure, StockSystemOffUsesNothing) {
  Module1::ss = "no";
  typeInto(count(0), "3");
  count(0).click(kShift);
  EXPECT_TRUE(uses.empty());
  EXPECT_EQ(costtotal(0).text(), "000.00");
}

}  // namespace
}  // namespace kv::testing
