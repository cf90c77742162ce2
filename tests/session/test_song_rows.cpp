// The song rows: the recorded length, the title rules and the info view that shows the date notes in the
// titles' place.
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "session/totals.h"

namespace kv::testing {
namespace {

class SongRows : public MainWindowTest {};

TEST_F(SongRows, RecordedLengthAddsMinutesAndSeconds) {
  struct Case {
    std::vector<const char*> lengths;  // typed into rows 0, 1, ...; the other rows keep "00.00"
    const char* point;                 // as each change leaves it
    const char* colon;                 // as the button leaves it
  };
  const std::vector<Case> cases = {
      {{"00.00"}, "m 0.0 s", "m 0:0 s"},
      {{"03.45", "04.30"}, "m 8.15 s", "m 8:15 s"},
      {{"4"}, "m 4.4 s", "m 4:4 s"},  // first and last two characters are the same one
      {{"12:30"}, "m 12.30 s", "m 12:30 s"},
      {{"3.5"}, "m 3.0 s", "m 3:0 s"},  // ".5" adds half a second, cut away
      {{"00.50", "00.50", "00.25"}, "m 2.5 s", "m 2:5 s"},
      {{"02.00", ""}, "m 2.0 s", "m 2:0 s"},  // an empty length adds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    for (int i = 0; i < 20; ++i) w().songlen(i).setText("00.00");
    for (std::size_t i = 0; i < c.lengths.size(); ++i) typeInto(w().songlen(static_cast<int>(i)), c.lengths[i]);
    EXPECT_EQ(w().showtotalrecorded().text(), c.point);
    w().calculatetimeButton().click();
    EXPECT_EQ(w().showtotalrecorded().text(), c.colon);
  }
}

TEST_F(SongRows, ShiftClickOnALengthPutsItBackAndThePointFormReturns) {
  typeInto(w().songlen(2), "03.45");
  w().calculatetimeButton().click();
  ASSERT_EQ(w().showtotalrecorded().text(), "m 3:45 s");
  leaveField();
  w().songlen(2).click(kShift);
  EXPECT_EQ(w().songlen(2).text(), "00.00");
  EXPECT_EQ(w().showtotalrecorded().text(), "m 0.0 s");
}

TEST_F(SongRows, RecordedTimeButtonWithOptionOffersTheWipeAndStillAdds) {
  w().songlen(0).setText("01.10");
  w().showtotalrecorded().setText("");
  w().calculatetimeButton().click(kOption);
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"Wipeit"});
  EXPECT_EQ(w().showtotalrecorded().text(), "m 1:10 s");
}

TEST_F(SongRows, TitleTakesTitleCaseWhenLeftAndChoosesTheSong) {
  typeInto(w().songtitle(7), "my first song");
  EXPECT_EQ(Module1::sid, 7);
  EXPECT_EQ(w().songtitle(7).text(), "my first song");
  leaveField();
  EXPECT_EQ(w().songtitle(7).text(), "My First Song");
  EXPECT_TRUE(Module1::TextHasChanged);
}

TEST_F(SongRows, ShiftClickEmptiesTheTitleAndItsScratchEntry) {
  for (int mods : {int{kShift}, kShift | kOption}) {
    w().songtitle(3).setText("Kept");
    Module1::temp[3] = "scratch";
    w().songtitle(3).click(mods);
    EXPECT_EQ(w().songtitle(3).text(), "");
    EXPECT_EQ(Module1::temp[3], "");
    leaveField();
  }
  w().songtitle(3).setText("Kept");
  w().songtitle(3).click(kOption);
  EXPECT_EQ(w().songtitle(3).text(), "Kept");
}

// ------------------------------------------------------------------------------------------------ info view

class InfoView : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (int i = 0; i < 20; ++i) {
      w().songtitle(i).setText("Title " + std::to_string(i));
      Module1::inf[i] = "note " + std::to_string(i);
    }
  }
  void clickI() { w().StaticText8().click(); }
  void clickQ() { w().StaticText33().click(); }
  void expectColumn(const std::string& prefix) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(w().songtitle(i).text(), prefix + std::to_string(i)) << i;
  }
};

TEST_F(InfoView, IThenIThenQBringsBackTheTitlesOfBefore) {
  clickI();
  EXPECT_TRUE(Module1::songflag);
  expectColumn("note ");
  clickI();
  expectColumn("note ");
  clickQ();
  EXPECT_FALSE(Module1::songflag);
  expectColumn("Title ");
  // Q with the view off does nothing.
  w().songtitle(0).setText("Changed");
  clickQ();
  EXPECT_EQ(w().songtitle(0).text(), "Changed");
}

TEST_F(InfoView, ANewSessionsNotesAreQuestionMarks) {
  Module1::arrayfill();
  clickI();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(w().songtitle(i).text(), "?");
}

TEST_F(InfoView, TitlesSurviveWhatHappensWhileTheNotesAreShown) {
  Module1::TextHasChanged = false;
  clickI();
  EXPECT_TRUE(Module1::TextHasChanged);
  // Other windows use the first scratch entries meanwhile.
  for (int i = 0; i < 5; ++i) Module1::temp[i] = "scratch";
  // Typing over a shown note changes neither the note nor the title kept aside.
  typeInto(w().songtitle(6), "typed");
  EXPECT_EQ(Module1::sid, 6);
  leaveField();
  EXPECT_EQ(w().songtitle(6).text(), "Typed");
  EXPECT_EQ(Module1::inf[6], "note 6");
  // A Shift-click empties the shown note and the title kept aside for that slot.
  w().songtitle(9).click(kShift);
  clickQ();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(w().songtitle(i).text(), i == 9 ? "" : "Title " + std::to_string(i)) << i;
}

}  // namespace
}  // namespace kv::testing
