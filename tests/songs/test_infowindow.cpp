// The date notes window: the note of the current date row, the arrows through the rows, the canned notes
// and their place in the prefs file, and the row numbers marked on Close.
#include <string>
#include <vector>

#include "app/menunames.h"
#include "platform/textfile.h"
#include "songs_fixture.h"

namespace kv::testing {
namespace {

using win::infowindow;

class DateNotes : public SongsTest {
 protected:
  // A click on the main window's number of date row `row`.
  void openFromRow(int row, const std::function<void(infowindow&)>& act) {
    whileShown<infowindow>([row] { main().num(row).click(); }, act);
  }
};

TEST_F(DateNotes, ARowNumberOpensTheWindowOnItsRowAndShowingMarksTheSession) {
  main().date1(4).setText("12/03/26");
  Module1::inf[4] = "Drums all day";
  Module1::TextHasChanged = false;
  openFromRow(4, [](infowindow& w) {
    EXPECT_EQ(Module1::sid, 4);
    EXPECT_EQ(w.slotid().caption(), "5");
    EXPECT_EQ(w.infodate().caption(), "12/03/26");
    EXPECT_EQ(w.infofield().text(), "Drums all day");
    EXPECT_TRUE(Module1::TextHasChanged);
  });
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"infowindow"});
  EXPECT_FALSE(kv::infowindow().visible());
}

TEST_F(DateNotes, WindowsMenuOpensTheRowLastSetByAnyWindow) {
  Module1::sid = 17;
  Module1::inf[17] = "Mixing";
  hs->onModal([](Window& w) {
    auto& info = windowAs<infowindow>(w);
    EXPECT_EQ(info.infofield().text(), "Mixing");
    EXPECT_EQ(info.slotid().caption(), "18");
    w.hide();
  });
  EXPECT_TRUE(app().chooseMenu(kv::menu::WindowsDateInfo));
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"infowindow"});
}

TEST_F(DateNotes, TheArrowsStepThroughTheRowsAndWrap) {
  struct Case {
    int from;
    bool up;
    int to;
  };
  const std::vector<Case> cases = {{0, true, 1}, {19, true, 0}, {0, false, 19}, {7, false, 6}};
  for (int r = 0; r < 20; ++r) {
    Module1::inf[static_cast<std::size_t>(r)] = "note " + std::to_string(r);
    main().date1(r).setText("day " + std::to_string(r));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
    openFromRow(c.from, [&c](infowindow& w) {
      Module1::TextHasChanged = false;
      if (c.up)
        w.LittleArrows1().pressUp();
      else
        w.LittleArrows1().pressDown();
      EXPECT_EQ(Module1::sid, c.to);
      EXPECT_EQ(w.slotid().caption(), std::to_string(c.to + 1));
      EXPECT_EQ(w.infodate().caption(), "day " + std::to_string(c.to));
      EXPECT_EQ(w.infofield().text(), "note " + std::to_string(c.to));
      EXPECT_TRUE(Module1::TextHasChanged);
    });
    // The row stepped to stays the program's current row.
    EXPECT_EQ(Module1::sid, c.to);
  }
}

TEST_F(DateNotes, ANoteIsStoredAsItIsTypedAndShiftClickEmptiesIt) {
  openFromRow(2, [](infowindow& w) {
    w.infofield().click();
    w.infofield().typeText("Vocals with ");
    EXPECT_EQ(Module1::inf[2], "Vocals with ");
    w.infofield().typeText(std::string(60, 'x'));
    EXPECT_EQ(w.infofield().text().size(), 48u);
    EXPECT_EQ(Module1::inf[2], w.infofield().text());
    w.infofield().click(kShift);
    EXPECT_EQ(Module1::inf[2], "");
  });
  EXPECT_FALSE(main().num(2).font().bold);
}

TEST_F(DateNotes, CloseMarksTheRowNumbersThatHoldANote) {
  struct Case {
    const char* note;
    bool marked;
  };
  const std::vector<Case> cases = {{"Overdubs", true}, {"   ", true}, {"?", false}, {"", false}};
  for (std::size_t i = 0; i < cases.size(); ++i) Module1::inf[i] = cases[i].note;
  Module1::inf[9] = "marked only on Close";
  main().num(9).setBold(false);
  openFromRow(9, [](infowindow&) { EXPECT_FALSE(main().num(9).font().bold); });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].note);
    const Font& f = main().num(static_cast<int>(i)).font();
    EXPECT_EQ(f.bold, cases[i].marked);
    EXPECT_EQ(f.underline, cases[i].marked);
  }
  EXPECT_TRUE(main().num(9).font().bold);
}

TEST_F(DateNotes, EveryChoiceOfACannedNoteFillsTheNoteTheOneShowingIncluded) {
  openFromRow(3, [](infowindow& w) {
    w.infofield().setText("Bring own cables");
    w.addtolistbutt().push();
    w.infofield().setText("Half day");
    w.addtolistbutt().push();
    w.infopm().choose(0);
    EXPECT_EQ(Module1::inf[3], "Bring own cables");
    // The note is edited after the choice; choosing the same canned note again puts it back.
    w.infofield().setText("something else");
    w.infopm().choose(0);
    EXPECT_EQ(w.infofield().text(), "Bring own cables");
    // The next row takes the canned note already chosen.
    w.LittleArrows1().pressUp();
    w.infopm().choose(0);
    EXPECT_EQ(Module1::inf[4], "Bring own cables");
  });
}

TEST_F(DateNotes, AddingAndRemovingCannedNotesMarksTheSettingsAndSaveListWritesThem) {
  openFromRow(0, [this](infowindow& w) {
    EXPECT_FALSE(w.savelistbutt().enabled());
    w.infofield().setText("");
    w.addtolistbutt().push();
    w.addtolistbutt().push();
    w.infofield().setText("Paid cash");
    w.addtolistbutt().push();
    EXPECT_EQ(w.infopm().rows(), (std::vector<std::string>{"", "", "Paid cash"}));
    EXPECT_TRUE(w.savelistbutt().enabled());
    EXPECT_TRUE(Module1::prefshavechanged);

    // Nothing chosen: nothing to remove.
    Module1::prefshavechanged = false;
    w.savelistbutt().setEnabled(false);
    w.removefromlistbutt().push();
    EXPECT_EQ(w.infopm().listCount(), 3);
    EXPECT_FALSE(Module1::prefshavechanged);
    EXPECT_FALSE(w.savelistbutt().enabled());

    w.infopm().choose(1);
    w.removefromlistbutt().push();
    EXPECT_EQ(w.infopm().rows(), (std::vector<std::string>{"", "Paid cash"}));
    EXPECT_EQ(w.infopm().listIndex(), -1);
    EXPECT_TRUE(Module1::prefshavechanged);
    // The chosen row is gone: a second press has nothing to remove.
    w.removefromlistbutt().push();
    EXPECT_EQ(w.infopm().listCount(), 2);

    w.savelistbutt().push();
    EXPECT_FALSE(w.savelistbutt().enabled());
    EXPECT_FALSE(Module1::prefshavechanged);
    const auto lines = splitLines(readAll(prefsFile()));
    EXPECT_EQ(lines.at(prefsfile::kCountLine - 1), "2");
    EXPECT_EQ(lines.at(prefsfile::kCountLine + 1), "Paid cash");
  });
}

TEST_F(DateNotes, CloseWritesTheSettingsWhenTheyChangedAnywhere) {
  ASSERT_FALSE(fs::exists(prefsFile()));
  openFromRow(0, [](infowindow&) { Module1::prefshavechanged = false; });
  EXPECT_FALSE(fs::exists(prefsFile()));
  // Changed elsewhere (the main window's colours are applied at each of its activations): no canned note
  // was touched, and Close writes the file all the same.
  openFromRow(0, [](infowindow&) { Module1::prefshavechanged = true; });
  EXPECT_TRUE(fs::exists(prefsFile()));
}

TEST_F(DateNotes, CannedNotesComeFromThePrefsFileWithTheFirstChosenAndNoTraceInTheSession) {
  writePrefs([] {
    auto& pm = kv::infowindow().infopm();
    for (const char* n : {"Bring own cables", "Deposit 50 € paid", ""}) pm.addRow(n);
  });
  const std::string before = readAll(prefsFile());
  start();
  auto& w = kv::infowindow();
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(w.infopm().rows(), (std::vector<std::string>{"Bring own cables", "Deposit 50 € paid", ""}));
  EXPECT_EQ(w.infopm().listIndex(), 0);
  EXPECT_EQ(Module1::inf[0], "?");
  EXPECT_FALSE(Module1::TextHasChanged);

  // The first canned note is the chosen one: Remove from list takes it straight away.
  w.removefromlistbutt().push();
  EXPECT_EQ(w.infopm().rows().front(), "Deposit 50 € paid");

  // Unchanged canned notes are written back byte for byte.
  fresh();
  start();
  ASSERT_TRUE(saveprefs());
  EXPECT_EQ(readAll(prefsFile()), before);
}

}  // namespace
}  // namespace kv::testing
