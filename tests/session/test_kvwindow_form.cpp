// The main window as built from its form: creation order, arrays, design values, typing limits and the
// help texts its Open gives the rows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "session/kvwindow.h"
#include "window_accessors.h"

namespace {

using kv::Align;
using kv::Color;
using kv::Control;
using kv::EditField;
using kv::Kind;
using kv::win::kvwindow;

// Each test here starts from the design. SetUp throws away the previous window and the module
// state, and the first call to w() then builds a new window. Nothing in the fixture shows the
// window or scripts any services, so these tests look at the window as it stands straight after
// being built.
class KvwindowForm : public ::testing::Test {
 protected:
  // Edits made by one test must not reach the next. The application reset discards the window,
  // controls and counters included. Module1 keeps its values in static members, outside the
  // window, so it needs a reset of its own.
  void SetUp() override {
    kv::Application::instance().reset();
    kv::Module1::reset();
  }
  // The first call after a reset builds the window, and later calls return that same one. Call w()
  // again after a reset instead of keeping an earlier reference, as
  // ResetBuildsAFreshWindowFromTheDesign does.
  kvwindow& w() { return kv::kvwindow(); }
};

// Names a control in failure messages. A negative index marks a control that belongs to no array,
// so projectname stays "projectname", while row 7 of the dates gives "date1(7)".
std::string label(const Control& c) {
  return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

// The caption or text of any control that has one.
std::string textOf(Control& c) {
  // The casts try one base class after another, because a field has a text and the others have a
  // caption. Bevel, push and radio buttons are caught together by ButtonBase. A control of any
  // other class gives an empty string, which looks the same as an empty caption.
  if (auto* f = dynamic_cast<EditField*>(&c)) return f->text();
  if (auto* s = dynamic_cast<kv::StaticText*>(&c)) return s->caption();
  if (auto* b = dynamic_cast<kv::ButtonBase*>(&c)) return b->caption();
  if (auto* g = dynamic_cast<kv::GroupBox*>(&c)) return g->caption();
  return {};
}

// The ten arrays with twenty members, indexes 0 to 19. The array watch is left out because it has
// three members, so the tests that use this list check it separately.
const std::vector<std::string> kRowArrays = {"date1",     "starttime1", "stoptime1", "total1", "num",
                                             "songtitle", "songlen",    "PA",        "led",    "t"};

// ------------------------------------------------------------------------------------------ the window

TEST_F(KvwindowForm, WindowPropertiesAndFirstReferenceLeavesItHidden) {
  // The reference is taken once so that the next line can compare addresses: a second
  // kv::kvwindow() must give this very object, not an equal copy.
  kvwindow& win = w();
  EXPECT_EQ(&win, &kv::kvwindow()) << "later references return the same window";
  EXPECT_FALSE(win.visible());
  EXPECT_EQ(win.className(), "kvwindow");
  EXPECT_EQ(win.title(), "Kestrovane by Tavish Vesk");
  EXPECT_EQ(win.frame(), kv::Frame::Document);
  EXPECT_EQ(win.width(), 800);
  EXPECT_EQ(win.height(), 640);
  // Minimum and maximum both equal the designed 800 by 640, so the size is fixed by the limits as
  // well as by the resizable flag.
  EXPECT_EQ(win.minWidth(), 800);
  EXPECT_EQ(win.minHeight(), 640);
  EXPECT_EQ(win.maxWidth(), 800);
  EXPECT_EQ(win.maxHeight(), 640);
  EXPECT_FALSE(win.resizable());
  EXPECT_EQ(win.backColor(), Color::hex(0xADADAD));
  // The braces without values give five zeros. The outer parentheses are needed: without them the
  // preprocessor would take the comma in std::array<int, 5> as one between macro arguments.
  EXPECT_EQ(win.counted, (std::array<int, 5>{}));
}

// One control and one plain data member are changed before the reset, so both the controls and the
// window's own data must come back fresh. Resetting the fields alone would leave counted[2] at 7
// and fail.
TEST_F(KvwindowForm, ResetBuildsAFreshWindowFromTheDesign) {
  w().projectname().setText("Demo");
  w().counted[2] = 7;
  kv::Application::instance().reset();
  EXPECT_EQ(w().projectname().text(), "");
  EXPECT_EQ(w().counted[2], 0);
}

// ------------------------------------------------------------------------------------- creation order

TEST_F(KvwindowForm, ControlsOfEachKind) {
  // The map starts a kind at zero when it is first met, and also when it is looked up without
  // having been met. A kind missing from the window therefore fails below as 0 against the
  // expected number.
  std::map<Kind, int> count;
  for (const Control* c : w().controls()) ++count[c->kind()];
  EXPECT_EQ(w().controls().size(), 305u);
  // The sums split single controls from array members. Six field arrays of 20 and 34 single fields
  // make 154 edit fields. The 109 static texts are 46 single ones, the arrays num, led and t with
  // 20 each, and the three watch digits. The 20 popup arrows are the PA array.
  const std::vector<std::pair<Kind, int>> expected = {{Kind::EditField, 34 + 6 * 20},
                                                      {Kind::StaticText, 46 + 3 * 20 + 3},
                                                      {Kind::PopupArrow, 20},
                                                      {Kind::BevelButton, 8},
                                                      {Kind::PushButton, 3},
                                                      {Kind::RadioButton, 2},
                                                      {Kind::GroupBox, 1},
                                                      {Kind::Rectangle, 1},
                                                      {Kind::Separator, 5},
                                                      {Kind::Timer, 1},
                                                      {Kind::ContextualMenu, 1}};
  // The numbers in the table add up to 305, the size checked above. If every listed kind matches,
  // no place is left for a control of an unlisted kind.
  for (const auto& [kind, n] : expected) EXPECT_EQ(count[kind], n) << "kind " << static_cast<int>(kind);
}

// Every creation number the form's tables print, and the arrays' numbers from the ordering rules.
TEST_F(KvwindowForm, CreationOrderMatchesTheForm) {
  // One expected place in the creation order. Numbers count from 1, and the default index of -1
  // stands for a control outside any array, the same value that Control::index() must report for
  // it.
  struct At {
    int number;
    std::string name;
    int index = -1;
  };
  // The gaps in the numbers are filled by the loops below: 24 to 118 by date rows 1 to 19, 123 to
  // 162 by the songs, 219 to 238 by PA, and 252 to 291 by led and t. Row 0 of the dates is written
  // out because its fields alternate with the column headings. The watch members are written out
  // because todate and Timer1 come between the first and the second.
  std::vector<At> expected = {
      {1, "watchback"},
      {2, "projectname"},
      {3, "companyname"},
      {4, "clientname"},
      {5, "clientstreet"},
      {6, "clientcity"},
      {7, "clientcounty"},
      {8, "clientcode"},
      {9, "clientcountry"},
      {10, "clientphone"},
      {11, "clientmobile"},
      {12, "clientemail"},
      {13, "clientwebsite"},
      {14, "dates"},
      {15, "date1", 0},
      {16, "starttime"},
      {17, "starttime1", 0},
      {18, "stoptime"},
      {19, "stoptime1", 0},
      {20, "total"},
      {21, "total1", 0},
      {22, "StaticText2"},
      {23, "num", 0},
      {119, "StaticText23"},
      {120, "calculatetimeButton"},
      {121, "titlelabel"},
      {122, "StaticText25"},
      {163, "companyartist"},
      {164, "name"},
      {165, "phone"},
      {166, "email"},
      {167, "web"},
      {168, "city"},
      {169, "countystate"},
      {170, "codezip"},
      {171, "country"},
      {172, "adatcount"},
      {173, "datcount"},
      {174, "casscount"},
      {175, "cdcount"},
      {176, "zipcount"},
      {177, "adatcost"},
      {178, "datcost"},
      {179, "casscost"},
      {180, "cdcost"},
      {181, "zipcost"},
      {182, "StaticText35"},
      {183, "adatname"},
      {184, "datname"},
      {185, "cassname"},
      {186, "cdname"},
      {187, "zipname"},
      {188, "StaticText45"},
      {189, "StaticText46"},
      {190, "StaticText29"},
      {191, "project"},
      {192, "StaticText1"},
      {193, "calculatehoursbutton"},
      {194, "calculatestockbutton"},
      {195, "StaticText36"},
      {196, "StaticText37"},
      {197, "StaticText38"},
      {198, "StaticText39"},
      {199, "adatcosttotal"},
      {200, "datcosttotal"},
      {201, "casscosttotal"},
      {202, "cdcosttotal"},
      {203, "zipcosttotal"},
      {204, "calculatestudiotime"},
      {205, "Street"},
      {206, "hourlyrate"},
      {207, "flatfee"},
      {208, "showstudiotime"},
      {209, "tracksheetbutton"},
      {210, "invoicebutton"},
      {211, "Prefs"},
      {212, "showtotalhours"},
      {213, "showtotalrecorded"},
      {214, "showtotalstock"},
      {215, "StaticText24"},
      {216, "StaticText31"},
      {217, "mobile"},
      {218, "StaticText33"},
      {239, "watch", 0},
      {240, "todate"},
      {241, "Timer1"},
      {242, "watch", 1},
      {243, "watch", 2},
      {244, "StaticText40"},
      {245, "StaticText41"},
      {246, "StaticText3"},
      {247, "StaticText4"},
      {248, "StaticText5"},
      {249, "StaticText6"},
      {250, "StaticText7"},
      {251, "StaticText8"},
      {292, "Separator1"},
      {293, "Separator2"},
      {294, "Separator4"},
      {295, "Separator5"},
      {296, "Separator6"},
      {297, "startbutt"},
      {298, "stopbutt"},
      {299, "resetbutt"},
      {300, "ContextualMenu1"},
      {301, "BevelButton4"},
      {302, "GroupBox1"},
      {303, "andbutt"},
      {304, "orbutt"},
      {305, "paidfield"},
  };
  // Date rows 1 to 19 follow row 0 five at a time; row 7 has its number first.
  for (int i = 1; i < 20; ++i) {
    // Row 1 starts at 24 and row 19 at 114, so the last number used is 118, just before
    // StaticText23 at 119.
    const int first = 24 + 5 * (i - 1);
    // In row 7 first is 54. Its num takes 54 and the four fields move up by one, to 55 through 58.
    // In the other rows of this loop num comes last, as in row 1, where the fields take 24 to 27
    // and num takes 28.
    const int fields = i == 7 ? first + 1 : first;
    expected.push_back({fields, "date1", i});
    expected.push_back({fields + 1, "starttime1", i});
    expected.push_back({fields + 2, "stoptime1", i});
    expected.push_back({fields + 3, "total1", i});
    expected.push_back({i == 7 ? first : first + 4, "num", i});
  }
  for (int i = 0; i < 20; ++i) {
    // Titles and lengths alternate: songtitle(0) is 123, songlen(0) is 124, and songlen(19) is
    // 162, just before companyartist. The other three arrays are unbroken runs of twenty.
    expected.push_back({123 + 2 * i, "songtitle", i});
    expected.push_back({124 + 2 * i, "songlen", i});
    expected.push_back({219 + i, "PA", i});
    expected.push_back({252 + i, "led", i});
    expected.push_back({272 + i, "t", i});
  }
  ASSERT_EQ(expected.size(), 305u) << "the table above names every control once";

  const auto& order = w().controls();
  // This has to stop the test on failure, because the loop below subscripts the list without a
  // bounds check and goes up to number 305.
  ASSERT_EQ(order.size(), 305u);
  for (const At& at : expected) {
    // Creation numbers start at 1 and the list at 0, so watchback, number 1, is order[0]. The cast
    // turns the int into the unsigned type that the subscript takes.
    const Control* c = order[static_cast<std::size_t>(at.number - 1)];
    EXPECT_EQ(c->name(), at.name) << "#" << at.number;
    EXPECT_EQ(c->index(), at.index) << "#" << at.number << " " << at.name;
  }
}

// --------------------------------------------------------------------------------------------- arrays

TEST_F(KvwindowForm, ArraysAreCompleteAndEachMemberKeepsItsIndex) {
  kvwindow& win = w();
  ASSERT_FALSE(win.visible()) << "the arrays are whole before the window is first shown";
  for (const std::string& a : kRowArrays) {
    // The count and the lookups work together. Twenty members counted and indexes 0 to 19 all
    // found means that there is no gap and no stray member under another index.
    EXPECT_EQ(win.memberCount(a), 20) << a;
    for (int i = 0; i < 20; ++i) {
      const Control* c = win.find(a, i);
      // A missing member has to end the test here, since the next lines read through the pointer.
      ASSERT_NE(c, nullptr) << a << "(" << i << ")";
      EXPECT_EQ(c->name(), a);
      EXPECT_EQ(c->index(), i);
    }
    // Looking up one past the end with find gives a null pointer. The named accessors treat the
    // same mistake differently: the next test expects them to throw.
    EXPECT_EQ(win.find(a, 20), nullptr) << a;
  }
  EXPECT_EQ(win.memberCount("watch"), 3);
  EXPECT_EQ(win.find("watch", 3), nullptr);
}

TEST_F(KvwindowForm, MemberReachedByNameAndIndexIsTheOneWithThatIndex) {
  using Member = std::function<Control&(kvwindow&, int)>;
  // The wrapper lets accessors with different control types be called through one signature. Each
  // lambda must spell out its reference return type. With a deduced one it would return the
  // control by value, and the test would not be looking at the window's own control.
  const std::vector<std::pair<std::string, Member>> arrays = {
      {"date1", [](kvwindow& k, int i) -> Control& { return k.date1(i); }},
      {"starttime1", [](kvwindow& k, int i) -> Control& { return k.starttime1(i); }},
      {"stoptime1", [](kvwindow& k, int i) -> Control& { return k.stoptime1(i); }},
      {"total1", [](kvwindow& k, int i) -> Control& { return k.total1(i); }},
      {"num", [](kvwindow& k, int i) -> Control& { return k.num(i); }},
      {"songtitle", [](kvwindow& k, int i) -> Control& { return k.songtitle(i); }},
      {"songlen", [](kvwindow& k, int i) -> Control& { return k.songlen(i); }},
      {"PA", [](kvwindow& k, int i) -> Control& { return k.PA(i); }},
      {"led", [](kvwindow& k, int i) -> Control& { return k.led(i); }},
      {"t", [](kvwindow& k, int i) -> Control& { return k.t(i); }},
      {"watch", [](kvwindow& k, int i) -> Control& { return k.watch(i); }},
  };
  for (const auto& [name, member] : arrays) {
    const int members = name == "watch" ? 3 : 20;
    for (int i = 0; i < members; ++i) {
      Control& c = member(w(), i);
      EXPECT_EQ(c.name(), name);
      EXPECT_EQ(c.index(), i) << name;
    }
    // The index equal to the member count is the first invalid one: 3 for watch, 20 for the rest.
    // EXPECT_THROW also accepts classes derived from std::logic_error, such as std::out_of_range.
    EXPECT_THROW(member(w(), members), std::logic_error) << name;
  }
  // Indexes start at 0 but the numbers a person sees start at 1, so num(0) reads "1" and num(19)
  // reads "20". This tells the members apart by their content, not merely by the index they
  // report.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(w().num(i).caption(), std::to_string(i + 1));
}

// Every control has its accessor, named as the control: all 305 of them.
TEST_F(KvwindowForm, EverySingleControlHasItsAccessor) {
  // The array entries stand for 10 * 20 + 3 = 203 controls and the single entries for 102,
  // together 305. The bounds given are the first and last valid index, so 19 for twenty rows and 2
  // for watch. A new control on the form needs its entry here, and also in the creation table and
  // the kind counts.
  const std::vector<kv::testing::Accessor<kvwindow>> accessors = {
      KV_ARRAY_ACCESSOR(date1, 0, 19),
      KV_ARRAY_ACCESSOR(starttime1, 0, 19),
      KV_ARRAY_ACCESSOR(stoptime1, 0, 19),
      KV_ARRAY_ACCESSOR(total1, 0, 19),
      KV_ARRAY_ACCESSOR(num, 0, 19),
      KV_ARRAY_ACCESSOR(songtitle, 0, 19),
      KV_ARRAY_ACCESSOR(songlen, 0, 19),
      KV_ARRAY_ACCESSOR(PA, 0, 19),
      KV_ARRAY_ACCESSOR(led, 0, 19),
      KV_ARRAY_ACCESSOR(t, 0, 19),
      KV_ARRAY_ACCESSOR(watch, 0, 2),
      KV_ACCESSOR(projectname),
      KV_ACCESSOR(companyname),
      KV_ACCESSOR(clientname),
      KV_ACCESSOR(clientstreet),
      KV_ACCESSOR(clientcity),
      KV_ACCESSOR(clientcounty),
      KV_ACCESSOR(clientcode),
      KV_ACCESSOR(clientcountry),
      KV_ACCESSOR(clientphone),
      KV_ACCESSOR(clientmobile),
      KV_ACCESSOR(clientemail),
      KV_ACCESSOR(clientwebsite),
      KV_ACCESSOR(project),
      KV_ACCESSOR(companyartist),
      KV_ACCESSOR(name),
      KV_ACCESSOR(Street),
      KV_ACCESSOR(city),
      KV_ACCESSOR(countystate),
      KV_ACCESSOR(codezip),
      KV_ACCESSOR(country),
      KV_ACCESSOR(phone),
      KV_ACCESSOR(mobile),
      KV_ACCESSOR(email),
      KV_ACCESSOR(web),
      KV_ACCESSOR(dates),
      KV_ACCESSOR(starttime),
      KV_ACCESSOR(stoptime),
      KV_ACCESSOR(total),
      KV_ACCESSOR(calculatehoursbutton),
      KV_ACCESSOR(showtotalhours),
      KV_ACCESSOR(BevelButton4),
      KV_ACCESSOR(titlelabel),
      KV_ACCESSOR(calculatetimeButton),
      KV_ACCESSOR(showtotalrecorded),
      KV_ACCESSOR(hourlyrate),
      KV_ACCESSOR(GroupBox1),
      KV_ACCESSOR(andbutt),
      KV_ACCESSOR(orbutt),
      KV_ACCESSOR(flatfee),
      KV_ACCESSOR(calculatestudiotime),
      KV_ACCESSOR(showstudiotime),
      KV_ACCESSOR(adatname),
      KV_ACCESSOR(adatcount),
      KV_ACCESSOR(adatcost),
      KV_ACCESSOR(adatcosttotal),
      KV_ACCESSOR(datname),
      KV_ACCESSOR(datcount),
      KV_ACCESSOR(datcost),
      KV_ACCESSOR(datcosttotal),
      KV_ACCESSOR(cassname),
      KV_ACCESSOR(casscount),
      KV_ACCESSOR(casscost),
      KV_ACCESSOR(casscosttotal),
      KV_ACCESSOR(cdname),
      KV_ACCESSOR(cdcount),
      KV_ACCESSOR(cdcost),
      KV_ACCESSOR(cdcosttotal),
      KV_ACCESSOR(zipname),
      KV_ACCESSOR(zipcount),
      KV_ACCESSOR(zipcost),
      KV_ACCESSOR(zipcosttotal),
      KV_ACCESSOR(calculatestockbutton),
      KV_ACCESSOR(showtotalstock),
      KV_ACCESSOR(todate),
      KV_ACCESSOR(paidfield),
      KV_ACCESSOR(watchback),
      KV_ACCESSOR(Timer1),
      KV_ACCESSOR(startbutt),
      KV_ACCESSOR(stopbutt),
      KV_ACCESSOR(resetbutt),
      KV_ACCESSOR(tracksheetbutton),
      KV_ACCESSOR(invoicebutton),
      KV_ACCESSOR(Prefs),
      KV_ACCESSOR(ContextualMenu1),
      KV_ACCESSOR(Separator1),
      KV_ACCESSOR(Separator2),
      KV_ACCESSOR(Separator4),
      KV_ACCESSOR(Separator5),
      KV_ACCESSOR(Separator6),
      KV_ACCESSOR(StaticText1),
      KV_ACCESSOR(StaticText2),
      KV_ACCESSOR(StaticText3),
      KV_ACCESSOR(StaticText4),
      KV_ACCESSOR(StaticText5),
      KV_ACCESSOR(StaticText6),
      KV_ACCESSOR(StaticText7),
      KV_ACCESSOR(StaticText8),
      KV_ACCESSOR(StaticText23),
      KV_ACCESSOR(StaticText24),
      KV_ACCESSOR(StaticText25),
      KV_ACCESSOR(StaticText29),
      KV_ACCESSOR(StaticText31),
      KV_ACCESSOR(StaticText33),
      KV_ACCESSOR(StaticText35),
      KV_ACCESSOR(StaticText36),
      KV_ACCESSOR(StaticText37),
      KV_ACCESSOR(StaticText38),
      KV_ACCESSOR(StaticText39),
      KV_ACCESSOR(StaticText40),
      KV_ACCESSOR(StaticText41),
      KV_ACCESSOR(StaticText45),
      KV_ACCESSOR(StaticText46),
  };
  kv::testing::expectAccessorsResolve(w(), accessors);
}

// ----------------------------------------------------------------------------------------- design values

TEST_F(KvwindowForm, PositionsFollowTheRowFormulasAndTheirExceptions) {
  // Single controls carry index -1, which find takes in the same way as Control::index() reports
  // it.
  struct Box {
    std::string name;
    int index, left, top, width, height;
  };
  // Rows are 27 apart: date1 starts at 51, and row 19 is at 51 + 19 * 27 = 564. The small controls
  // mostly keep that step but with odd rows, which is why those are sampled. For num the rule 58 +
  // 27 * i gives 85 for row 1 and 571 for row 19, while row 0 sits at 60 instead of 58 and row 8
  // at 275 instead of 274. From row 17 its left edge is 11, not 10.
  const std::vector<Box> boxes = {
      {"num", 0, 10, 60, 15, 12},
      {"num", 1, 10, 85, 15, 12},
      {"num", 7, 10, 247, 15, 12},
      {"num", 8, 10, 275, 15, 12},
      {"num", 9, 10, 301, 15, 12},
      {"num", 16, 10, 490, 15, 12},
      {"num", 17, 11, 517, 15, 12},
      {"num", 19, 11, 571, 15, 12},
      {"date1", 0, 32, 51, 74, 25},
      {"date1", 19, 32, 564, 74, 25},
      {"starttime1", 5, 108, 186, 47, 25},
      {"stoptime1", 12, 157, 375, 47, 25},
      {"total1", 19, 206, 564, 47, 25},
      {"songtitle", 3, 276, 132, 190, 25},
      {"songlen", 19, 469, 564, 47, 25},
      {"PA", 0, 266, 60, 10, 10},
      {"PA", 1, 266, 85, 10, 10},
      {"PA", 8, 266, 276, 10, 10},
      {"PA", 15, 266, 463, 10, 10},
      {"PA", 16, 266, 491, 10, 10},
      {"PA", 17, 266, 517, 10, 10},
      {"PA", 19, 266, 572, 10, 10},
      {"led", 0, 521, 54, 10, 10},
      {"led", 1, 521, 79, 10, 10},
      {"led", 8, 521, 269, 10, 10},
      {"led", 19, 521, 565, 10, 10},
      {"t", 0, 521, 66, 10, 10},
      {"t", 1, 521, 90, 10, 10},
      {"t", 8, 521, 280, 10, 10},
      {"t", 18, 521, 549, 10, 10},
      {"t", 19, 521, 577, 10, 10},
      {"watch", 0, 722, 553, 20, 25},
      {"watch", 1, 744, 553, 20, 25},
      {"watch", 2, 766, 553, 20, 25},
      {"adatname", -1, 535, 350, 62, 20},
      {"cassname", -1, 536, 404, 60, 20},
      {"cdname", -1, 536, 431, 60, 20},
      {"zipname", -1, 535, 458, 60, 20},
      {"casscount", -1, 600, 402, 30, 25},
      {"zipcost", -1, 647, 456, 60, 25},
      {"datcosttotal", -1, 718, 375, 80, 25},
      {"StaticText37", -1, 633, 404, 12, 20},
      {"StaticText38", -1, 633, 432, 12, 20},
      {"StaticText39", -1, 633, 459, 12, 20},
      {"watchback", -1, 718, 550, 73, 30},
      {"projectname", -1, 598, 22, 200, 20},
      {"clientmobile", -1, 730, 166, 68, 20},
      {"hourlyrate", -1, 536, 269, 56, 25},
      {"GroupBox1", -1, 593, 270, 115, 23},
      {"orbutt", -1, 655, 272, 45, 20},
      {"Separator1", -1, 257, 13, 4, 570},
      {"Separator6", -1, 546, 542, 240, 4},
      {"Prefs", -1, 734, 593, 55, 25},
      {"StaticText2", -1, 20, 21, 233, 16},
      {"showtotalhours", -1, 192, 593, 61, 25},
      {"BevelButton4", -1, 324, 21, 126, 25},
  };
  for (const Box& b : boxes) {
    const Control* c = w().find(b.name, b.index);
    // Ends the test when a name or index in the table finds nothing, because the position checks
    // read through the pointer.
    ASSERT_NE(c, nullptr) << b.name << "(" << b.index << ")";
    EXPECT_EQ(c->left(), b.left) << label(*c);
    EXPECT_EQ(c->top(), b.top) << label(*c);
    EXPECT_EQ(c->width(), b.width) << label(*c);
    EXPECT_EQ(c->height(), b.height) << label(*c);
  }
}

TEST_F(KvwindowForm, CaptionsAndTextsAsDesigned) {
  // The comparison is exact, so the blanks at the end of "Start " or "Hourly rate " belong to the
  // design. The double ampersand is likewise expected as stored, since caption() hands the text
  // back without turning it into what the screen shows.
  const std::vector<std::tuple<std::string, int, std::string>> texts = {
      {"num", 0, "1"},
      {"num", 19, "20"},
      {"led", 5, "L"},
      {"t", 5, "T"},
      {"StaticText2", -1, "use 24 hour clock &&  decimal point"},
      {"starttime", -1, "Start "},
      {"companyartist", -1, "Company "},
      {"city", -1, "City "},
      {"country", -1, "Country "},
      {"codezip", -1, "Post code"},
      {"phone", -1, "Phone #"},
      {"StaticText45", -1, "Hourly rate "},
      {"StaticText46", -1, "Flat rate fee "},
      {"StaticText35", -1, "@ "},
      {"adatname", -1, "Adat"},
      {"cassname", -1, "Cassette"},
      {"cdname", -1, "Blank CD"},
      {"zipname", -1, "Zip disc"},
      {"StaticText5", -1, "Client Information..."},
      {"StaticText8", -1, "i"},
      {"StaticText33", -1, "Q"},
      {"StaticText40", -1, ":"},
      {"todate", -1, "paid to date"},
      {"calculatehoursbutton", -1, "Calculate Hours used"},
      {"calculatetimeButton", -1, "Calculate Recorded Time"},
      {"calculatestockbutton", -1, "Calculate Stock Usage"},
      {"BevelButton4", -1, "Print Song List"},
      {"tracksheetbutton", -1, "Print T/sheet"},
      {"andbutt", -1, "and"},
      {"orbutt", -1, "or"},
      {"GroupBox1", -1, ""},
  };
  for (const auto& [name, index, text] : texts) EXPECT_EQ(textOf(w().get<Control>(name, index)), text) << name;
}

TEST_F(KvwindowForm, FreshFieldsHoldTheirDesignTextsAndAllOthersAreEmpty) {
  // The key is the control's name without its index, so the single entries for total1 and songlen
  // cover twenty rows each.
  std::map<std::string, std::string> designed = {
      {"hourlyrate", "15.00"}, {"clientwebsite", "www."}, {"total1", "00.00"}, {"songlen", "00.00"}};
  // Adds adatcost, datcost, casscost, cdcost and zipcost. Names are matched whole, so
  // adatcosttotal does not fall under adatcost and has to be empty.
  for (const char* item : {"adat", "dat", "cass", "cd", "zip"}) designed[std::string(item) + "cost"] = "000.00";
  int fields = 0;
  for (Control* c : w().controls()) {
    auto* f = dynamic_cast<EditField*>(c);
    if (!f) continue;
    ++fields;
    auto it = designed.find(f->name());
    EXPECT_EQ(f->text(), it == designed.end() ? "" : it->second) << label(*f);
  }
  // Guards the loop itself: if the cast stopped recognising fields, the checks above would be
  // skipped without a failure. The number is the 34 + 6 * 20 of the kind table.
  EXPECT_EQ(fields, 154);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w().watch(i).caption(), "00");
  EXPECT_TRUE(w().andbutt().value());
  EXPECT_FALSE(w().orbutt().value());
}

TEST_F(KvwindowForm, FontsAndAlignment) {
  struct Look {
    std::string name;
    int index;
    std::string font;
    int size;
    bool bold;
  };
  // A sample, not the full form. It mixes both font names, the sizes 10, 12 and 14, and bold with
  // plain text, so one font applied to the whole window could not pass.
  const std::vector<Look> looks = {
      {"num", 3, "Times", 14, false},
      {"date1", 0, "System", 14, false},
      {"songtitle", 19, "System", 14, false},
      {"led", 0, "System", 10, false},
      {"watch", 1, "System", 14, false},
      {"projectname", -1, "Times", 14, false},
      {"companyartist", -1, "Times", 12, false},
      {"adatcount", -1, "System", 14, false},
      {"showtotalrecorded", -1, "System", 12, true},
      {"showtotalhours", -1, "System", 14, true},
      {"paidfield", -1, "System", 14, true},
      {"StaticText8", -1, "System", 12, true},
      {"StaticText33", -1, "System", 10, true},
      {"StaticText3", -1, "Times", 14, true},
      {"StaticText2", -1, "System", 12, false},
      {"todate", -1, "Times", 14, false},
      {"calculatestudiotime", -1, "Times", 12, false},
      {"Prefs", -1, "Times", 12, false},
      {"andbutt", -1, "System", 12, false},
      {"GroupBox1", -1, "System", 12, false},
  };
  for (const Look& l : looks) {
    const kv::Font& f = w().get<Control>(l.name, l.index).font();
    EXPECT_EQ(f.name, l.font) << l.name;
    EXPECT_EQ(f.size, l.size) << l.name;
    EXPECT_EQ(f.bold, l.bold) << l.name;
  }

  // The alignment changes where the captions gain a digit: indexes 0 to 8 show "1" to "9" and are
  // centred, while index 9 shows "10" and is left aligned, as are the rows after it.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(w().num(i).alignment(), i <= 8 ? Align::Centre : Align::Left) << "num(" << i << ")";
  EXPECT_EQ(w().showtotalhours().alignment(), Align::Right);
  EXPECT_EQ(w().showstudiotime().alignment(), Align::Left);
  EXPECT_EQ(w().zipname().alignment(), Align::Right);
  EXPECT_EQ(w().StaticText39().alignment(), Align::Right);
  EXPECT_EQ(w().dates().alignment(), Align::Centre);
  EXPECT_EQ(w().watch(2).alignment(), Align::Centre);
  EXPECT_EQ(w().titlelabel().alignment(), Align::Left);
}

TEST_F(KvwindowForm, DesignColours) {
  const Color grey = Color::hex(0xADADAD), dark = Color::hex(0x353535), yellow = Color::hex(0xFFFB47);
  // Row 11 is expected in white and its neighbour in grey, so giving the whole array one text
  // colour would fail here.
  EXPECT_EQ(w().songtitle(11).textColor(), kv::kWhite);
  EXPECT_EQ(w().songtitle(10).textColor(), grey);
  EXPECT_EQ(w().songtitle(11).backColor(), dark);
  EXPECT_EQ(w().date1(4).textColor(), grey);
  EXPECT_EQ(w().clientcode().backColor(), dark);
  EXPECT_EQ(w().adatcosttotal().textColor(), grey);
  // The list holds pointers because an initializer list cannot hold references. The five are the
  // running totals and the paid field, which share yellow on dark.
  for (EditField* f : {&w().showtotalhours(), &w().showtotalrecorded(), &w().showstudiotime(), &w().showtotalstock(),
                       &w().paidfield()}) {
    EXPECT_EQ(f->textColor(), yellow) << f->name();
    EXPECT_EQ(f->backColor(), dark) << f->name();
  }
  EXPECT_EQ(w().StaticText2().textColor(), Color::hex(0x1811DB));
  EXPECT_EQ(w().dates().textColor(), kv::kBlack);
  EXPECT_EQ(w().watch(0).textColor(), Color::hex(0xFFFA0C));
  EXPECT_EQ(w().StaticText41().textColor(), Color::hex(0xFFFA0C));

  kv::Shape& back = w().watchback();
  EXPECT_EQ(back.kind(), Kind::Rectangle);
  EXPECT_EQ(back.fillColor(), Color::hex(0x000056));
  EXPECT_EQ(back.borderWidth(), 2);
  EXPECT_EQ(back.topLeftColor(), dark);
  EXPECT_EQ(back.bottomRightColor(), grey);
}

TEST_F(KvwindowForm, LimitsAsDesigned) {
  // A limit of 0 means no limit: TypingStopsAtTheLimit types seven characters into hourlyrate and
  // expects to find all of them.
  const std::vector<std::tuple<std::string, int, int>> limits = {
      {"date1", 0, 8},        {"date1", 19, 8},     {"starttime1", 0, 5}, {"starttime1", 1, 5}, {"starttime1", 19, 5},
      {"stoptime1", 0, 5},    {"stoptime1", 7, 5},  {"songlen", 0, 5},    {"songlen", 19, 5},   {"songtitle", 0, 0},
      {"adatcount", -1, 3},   {"zipcount", -1, 3},  {"adatcost", -1, 5},  {"cdcost", -1, 5},    {"hourlyrate", -1, 0},
      {"projectname", -1, 0}, {"paidfield", -1, 0},
  };
  for (const auto& [name, index, limit] : limits) EXPECT_EQ(w().get<EditField>(name, index).limit(), limit) << name;
}

TEST_F(KvwindowForm, ReadOnlyAndHiddenControls) {
  // Matching is by name, so total1 stands for twenty fields. With the nine single totals that
  // makes 29 read-only fields, and the remaining ones must accept typing.
  const std::set<std::string> readOnly = {"total1",         "adatcosttotal", "datcosttotal",   "casscosttotal",
                                          "cdcosttotal",    "zipcosttotal",  "showtotalhours", "showtotalrecorded",
                                          "showstudiotime", "showtotalstock"};
  const std::set<std::string> hidden = {"led", "t", "StaticText29"};
  for (Control* c : w().controls()) {
    if (auto* f = dynamic_cast<EditField*>(c)) {
      EXPECT_EQ(f->readOnly(), readOnly.count(f->name()) == 1) << label(*c);
    }
    // This reads the control's own flag, which does not depend on the window: the window is still
    // hidden here, yet most controls must report visible. Hidden are the 20 led, the 20 t and
    // StaticText29.
    EXPECT_EQ(c->visible(), hidden.count(c->name()) == 0) << label(*c);
    EXPECT_TRUE(c->enabled()) << label(*c);
  }
}

TEST_F(KvwindowForm, KindSpecificDesignValues) {
  for (kv::BevelButton* b : {&w().calculatehoursbutton(), &w().calculatestockbutton(), &w().calculatetimeButton(),
                             &w().calculatestudiotime(), &w().BevelButton4()})
    EXPECT_EQ(b->bevel(), 2) << b->name();
  for (kv::BevelButton* b : {&w().startbutt(), &w().stopbutt(), &w().resetbutt()}) {
    EXPECT_EQ(b->bevel(), 0) << b->name();
    EXPECT_EQ(b->type(), kv::BevelButton::Type::Push);
    EXPECT_FALSE(b->value());
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(w().PA(i).facing(), 0);
  for (kv::PushButton* b : {&w().tracksheetbutton(), &w().invoicebutton(), &w().Prefs()}) {
    EXPECT_FALSE(b->isDefault()) << b->name();
    EXPECT_FALSE(b->isCancel()) << b->name();
  }
  EXPECT_EQ(w().Timer1().mode(), kv::Timer::Multiple);
  EXPECT_EQ(w().Timer1().period(), 1000);
  EXPECT_TRUE(w().ContextualMenu1().items().empty());

  // A parent does not shift positions. watch(0) is designed at 722, 553 and its parent watchback
  // at 718, 550, so both are given in the same coordinates. Keep that in mind when moving a parent
  // or a child.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w().watch(i).parent(), &w().watchback());
  EXPECT_EQ(w().StaticText40().parent(), &w().watchback());
  EXPECT_EQ(w().andbutt().parent(), &w().GroupBox1());
  EXPECT_EQ(w().orbutt().parent(), &w().GroupBox1());
  EXPECT_EQ(w().hourlyrate().parent(), nullptr);

  // The two radio buttons are one group.
  w().orbutt().push();
  // The design starts with andbutt on, so orbutt is pushed first to see a change. Pushing one must
  // release the other, and the second push checks the way back.
  EXPECT_TRUE(w().orbutt().value());
  EXPECT_FALSE(w().andbutt().value());
  w().andbutt().push();
  EXPECT_FALSE(w().orbutt().value());
}

TEST_F(KvwindowForm, DesignHelpTexts) {
  // The same words are expected both as help text and as help tag. The entries with an empty
  // string matter too: they fix which controls have no help.
  const std::vector<std::pair<std::string, std::string>> helps = {
      {"projectname", "enter project name here"},
      {"hourlyrate", "enter amount here if different from prefs setting"},
      {"adatcost", "enter amount here if different from prefs setting"},
      {"zipcost", "enter amount here if different from prefs setting"},
      {"datcount", "enter how many items used here"},
      {"showtotalhours", "shows total time used"},
      {"showtotalrecorded", "shows total time recorded"},
      {"showstudiotime", "shows total amount owed for studio time used"},
      {"showtotalstock", "shows total for stock used"},
      {"StaticText8", "click to reveal date information"},
      {"StaticText33", "click to return the song titles"},
      {"paidfield", ""},
      {"companyname", ""},
      {"flatfee", ""},
      {"adatcosttotal", ""},
  };
  for (const auto& [name, text] : helps) {
    EXPECT_EQ(w().get<Control>(name).helpText(), text) << name;
    EXPECT_EQ(w().get<Control>(name).helpTag(), text) << name;
  }
}

// ----------------------------------------------------------------------------------------------- typing

TEST_F(KvwindowForm, TypingStopsAtTheLimit) {
  struct Case {
    std::string name;
    int index;
    std::string typed, result;
  };
  // Text beyond the limit is cut from the end, and separators count as characters: "12/12/2026"
  // keeps eight and becomes "12/12/20". What remains is not checked for sense, so "03.45.9" simply
  // becomes "03.45".
  const std::vector<Case> cases = {
      {"date1", 0, "1234567890", "12345678"},   {"date1", 19, "12/12/2026", "12/12/20"},
      {"songlen", 0, "123456", "12345"},        {"songlen", 19, "03.45.9", "03.45"},
      {"starttime1", 0, "14.305", "14.30"},     {"stoptime1", 0, "18.005", "18.00"},
      {"starttime1", 1, "14.3055", "14.30"},    {"stoptime1", 19, "1234567890", "12345"},
      {"adatcount", -1, "12345", "123"},        {"cdcount", -1, "9999", "999"},
      {"adatcost", -1, "123456", "12345"},      {"zipcost", -1, "025.00", "025.0"},
      {"hourlyrate", -1, "1234567", "1234567"}, {"projectname", -1, "A long project name", "A long project name"},
      {"paidfield", -1, "1200.50", "1200.50"},
  };
  for (const Case& c : cases) {
    EditField& f = w().get<EditField>(c.name, c.index);
    // Typing replaces what the field held: hourlyrate starts as "15.00" and ends as "1234567". The
    // limit concerns typing, not the designed text, for adatcost has a limit of 5 and yet starts
    // with the six characters of "000.00".
    kv::testing::typeInto(f, c.typed);
    EXPECT_TRUE(f.hasFocus()) << c.name;
    EXPECT_EQ(f.text(), c.result) << c.name << "(" << c.index << ")";
  }
}

TEST_F(KvwindowForm, ReadOnlyFieldsRefuseTyping) {
  std::vector<EditField*> fields = {&w().adatcosttotal(),     &w().zipcosttotal(),   &w().showtotalhours(),
                                    &w().showtotalrecorded(), &w().showstudiotime(), &w().showtotalstock()};
  for (int i : {0, 7, 19}) fields.push_back(&w().total1(i));
  for (EditField* f : fields) {
    // The earlier text is remembered because it differs between the fields: the row totals hold
    // "00.00" and the others are empty.
    const std::string before = f->text();
    kv::testing::typeInto(*f, "12.34");
    EXPECT_EQ(f->text(), before) << label(*f);
  }
  // A row total still takes the focus.
  w().total1(3).click();
  EXPECT_TRUE(w().total1(3).hasFocus());
  // Code may still set them.
  w().showtotalstock().setText("0012.00");
  // Read-only stops the person, not the program. The calculations depend on this to write their
  // results into the total fields.
  EXPECT_EQ(w().showtotalstock().text(), "0012.00");
}

// ----------------------------------------------------------------------------------------- Open's help

const std::vector<std::pair<std::string, std::string>> kRowHelp = {
    {"date1", "click here to enter the date"},
    {"starttime1", "click here to enter the session start time"},
    {"stoptime1", "click here to enter the session stop time"},
    {"songtitle", "enter the song title here"},
    {"songlen", "enter the song length here"},
    {"num", "click here to open the date notes window. If bold & underlined, date notes present"},
    {"PA", "click here to open the song data window"},
    {"t", "if visible, track listing is present. Click to open track list window"},
    {"led", "if visible, lyrics present. Click to open lyrics window"},
};

// Open is not called here. The texts must already be in place when w() returns, because building
// the window runs it. The row totals and the watch digits are expected to stay without help.
TEST_F(KvwindowForm, OpenGivesEveryRowTheSameHelpTexts) {
  for (int i = 0; i < 20; ++i) {
    for (const auto& [array, text] : kRowHelp) {
      const Control& c = w().get<Control>(array, i);
      EXPECT_EQ(c.helpText(), text) << label(c);
      EXPECT_EQ(c.helpTag(), text) << label(c);
    }
    EXPECT_EQ(w().total1(i).helpText(), "");
    EXPECT_EQ(w().total1(i).helpTag(), "");
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w().watch(i).helpText(), "");
}

// Within a row the nine balloon texts come first, then the nine tags; rows follow one another.
TEST_F(KvwindowForm, OpenSetsBalloonTextsBeforeTagsRowByRow) {
  struct Step {
    // One observed change: which control it was, and whether its tag or its balloon text changed.
    std::string control;
    bool tag;
  };
  std::vector<Step> steps;
  // A view that turns refresh notices into steps. A local struct cannot use the variables of the
  // function around it, so the control and the shared step list are handed in as pointers.
  struct Recorder : kv::ControlView {
    Control* c = nullptr;
    std::vector<Step>* steps = nullptr;
    std::string text, tag;
    void refresh(kv::Prop what) override {
      if (what != kv::Prop::Help) return;
      // The notice Prop::Help does not say which of the two texts changed, so both are compared
      // with the values seen last. Those must be stored afterwards, or the later tag notice would
      // report the balloon text a second time.
      if (c->helpText() != text) steps->push_back({label(*c), false});
      if (c->helpTag() != tag) steps->push_back({label(*c), true});
      text = c->helpText();
      tag = c->helpTag();
    }
  };
  std::vector<std::unique_ptr<Recorder>> views;
  for (int i = 0; i < 20; ++i) {
    for (const auto& [array, text] : kRowHelp) {
      Control& c = w().get<Control>(array, i);
      // Both texts are emptied before the view is attached, to match the empty strings a Recorder
      // starts with. Otherwise its first notice would find both texts different and record the tag
      // too early.
      c.setHelpText("");
      c.setHelpTag("");
      auto v = std::make_unique<Recorder>();
      v->c = &c;
      v->steps = &steps;
      c.attachView(v.get());
      // Moving the unique_ptr does not move the Recorder it owns, so the raw pointer given to the
      // control stays valid while the vector grows.
      views.push_back(std::move(v));
    }
  }
  // A second run, by hand, since the one during building was over before the views could be
  // attached.
  w().Open();
  // Twenty rows with nine balloon texts and nine tags make 360 steps. The test must stop on any
  // other number, as the loop below computes subscripts from it.
  ASSERT_EQ(steps.size(), 20u * 18u);
  for (int i = 0; i < 20; ++i) {
    std::set<std::string> texts, tags;
    for (int k = 0; k < 18; ++k) {
      // Row i owns the steps 18 * i to 18 * i + 17. For row 2 these are 36 to 53, and its tags
      // begin at 45.
      const Step& s = steps[static_cast<std::size_t>(18 * i + k)];
      EXPECT_EQ(s.tag, k >= 9) << "row " << i << " step " << k;
      (s.tag ? tags : texts).insert(s.control);
    }
    // Sets are compared because the order among the nine controls is left open. Nine steps that
    // yield nine different labels also show that no control was set twice in its half of the row.
    std::set<std::string> row;
    for (const auto& entry : kRowHelp) row.insert(label(w().get<Control>(entry.first, i)));
    EXPECT_EQ(texts, row) << "row " << i;
    EXPECT_EQ(tags, row) << "row " << i;
  }
  // The window lives on after this test until the next reset, while the views are destroyed at the
  // closing brace. Detaching them keeps the controls from notifying a view that is gone.
  for (auto& v : views) v->c->attachView(nullptr);
}

}  // namespace
