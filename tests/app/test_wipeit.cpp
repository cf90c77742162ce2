// The wipe dialog: which parts of the session each button empties, the save it offers before the first
// wipe, and how it is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/module1.h"
#include "app/wipeit.h"
#include "dialog_fixture.h"
#include "session/totals.h"

namespace kv::testing {
namespace {

namespace fs = std::filesystem;

// Starts each test with a filled session, a scratch folder of its own and a clear change flag.
// Tests that save point Module1::project into that folder.
class WipeDialog : public DialogTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so that the values filled in below land on the state it leaves
    // and are not reset by it.
    DialogTest::SetUp();
    dir = makeScratchDir("wipeit");
    Module1::cr = "\r";
    // Puts the defaults in place before fillSession() overwrites a few of them. One that stays is
    // ct[4], "comment 5", which the button test uses to tell a wiped comment from an untouched
    // one.
    Module1::arrayfill();
    fillSession();
    // Cleared last, so that nothing done while filling can count as a change in the test.
    Module1::TextHasChanged = false;
  }
  void TearDown() override {
    DialogTest::TearDown();
    fs::remove_all(dir);
  }

  // One of everything the buttons tell apart, and the things no button may touch.
  static void fillSession() {
    // Only index 0 of each row, song and person is filled, which is enough to tell the groups
    // apart. The function is static and sets fixed values, so a loop can call it again to restore
    // what the previous pass wiped.
    auto& w = kv::kvwindow();
    w.date1(0).setText("01/02/2026");
    w.starttime1(0).setText("10.00");
    w.stoptime1(0).setText("12.30");
    w.total1(0).setText("2.30");
    Module1::inf[0] = "mixing day";
    w.songtitle(0).setText("First Song");
    w.songlen(0).setText("03.45");
    Module1::td[0][0] = "Kick";
    Module1::lyrics[0] = "la la";
    // The count and the cost are a pair with different fates: the stock wipe empties the count,
    // while the cost must survive all four buttons.
    w.adatcount().setText("3");
    w.adatcost().setText("10.00");
    Module1::playerdata[0][0] = "Ann";
    Module1::workers[0][0] = "Bob";
    w.projectname().setText("Album");
    w.hourlyrate().setText("25.00");
  }

  // Shows the dialog as its callers do; the person acts on it and must leave it.
  void showWipeit(std::function<void(win::Wipeit&)> person) {
    // The handler has to be in place before showModal(), because it runs during that call. It
    // captures the person's actions by value and hands them the dialog as its own type.
    hs->onModal([person](Window& w) { person(windowAs<win::Wipeit>(w)); });
    // The dialog is asked for anew at each showing, since leaving it closes it and the next call
    // gives a fresh one.
    kv::Wipeit().showModal();
  }

  fs::path dir;
};

TEST_F(WipeDialog, DesignValues) {
  auto& w = kv::Wipeit();
  expectWindow(w, {"Wipe it window", Frame::Sheet, 344, 165, Color::hex(0xADADAD)});
  // The four wipe buttons stand 78 apart, 69 wide with a gap of 9. The last ends at 255 + 69 =
  // 324, which is also the right edge of the wide controls, 21 + 303. The exit button is both
  // default and cancel, so Return and Escape lead to it.
  expectControls(w, {
                        {"Statics",
                         -1,
                         Kind::StaticText,
                         {21, 13, 303, 20},
                         "Wipe stuff ? No undo for this.",
                         "times",
                         18,
                         false,
                         false,
                         Align::Centre},
                        {"time", -1, Kind::PushButton, {21, 84, 69, 25}, "Time", "System", 0},
                        {"songs", -1, Kind::PushButton, {99, 84, 69, 25}, "Songs", "System", 0},
                        {"stock", -1, Kind::PushButton, {177, 84, 69, 25}, "Stock", "System", 0},
                        {"All", -1, Kind::PushButton, {255, 84, 69, 25}, "All", "System", 0},
                        {"dontwipe",
                         -1,
                         Kind::PushButton,
                         {21, 128, 303, 25},
                         "Exit...",
                         "System",
                         0,
                         false,
                         false,
                         Align::Left,
                         kDefault | kCancel},
                        {"save", -1, Kind::PushButton, {21, 42, 303, 25}, "Save the file first?", "System", 0},
                    });
}

TEST_F(WipeDialog, EachButtonWipesItsPartsOnly) {
  // The four flags say which groups must be empty after the button; a false one means that the
  // group must still hold its values.
  struct Case {
    const char* button;
    bool dates, songs, stock, people;
  };
  // The songs button also empties the people, although songwipe() by itself leaves them alone, as
  // test_wipes.cpp checks. The button therefore does more than that one call.
  const std::vector<Case> cases = {
      {"time", true, false, false, false},
      {"songs", false, true, false, true},
      {"stock", false, false, true, false},
      {"All", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Both calls are needed on each pass: arrayfill() brings back defaults such as ct[4], which
    // fillSession() does not set, and fillSession() brings back the sample values.
    Module1::arrayfill();
    fillSession();
    // Both start at the opposite of what is expected, so the checks fail if the handler never
    // runs.
    bool saveEnabledAfter = true, shownAfter = false;
    showWipeit([&](win::Wipeit& w) {
      w.get<PushButton>(c.button).click();
      // Read before the exit click, since afterwards the dialog is no longer on screen.
      saveEnabledAfter = w.save().enabled();
      shownAfter = w.visible();
      w.dontwipe().click();
    });
    EXPECT_TRUE(shownAfter) << "a wipe leaves the dialog open";
    EXPECT_FALSE(saveEnabledAfter);

    auto& m = kv::kvwindow();
    // Comparing emptiness with the flag tests both directions in one line: wiped where it should
    // be, kept where it should not.
    EXPECT_EQ(m.date1(0).text().empty(), c.dates);
    EXPECT_EQ(m.stoptime1(0).text().empty(), c.dates);
    EXPECT_EQ(m.total1(0).text().empty(), c.dates);
    // The song wipe resets the date notes too.
    EXPECT_EQ(Module1::inf[0] == "?", c.dates || c.songs);
    EXPECT_EQ(m.songtitle(0).text().empty(), c.songs);
    // A wiped length reads "00.00" and a wiped track name "?", so testing these for emptiness
    // would not show the wipe.
    EXPECT_EQ(m.songlen(0).text(), c.songs ? "00.00" : "03.45");
    EXPECT_EQ(Module1::td[0][0], c.songs ? "?" : "Kick");
    EXPECT_EQ(Module1::lyrics[0].empty(), c.songs);
    EXPECT_EQ(m.adatcount().text().empty(), c.stock);
    EXPECT_EQ(Module1::playerdata[0][0].empty(), c.people);
    EXPECT_EQ(Module1::workers[0][0].empty(), c.people);
    // No button refills the defaults that the song wipe leaves behind.
    EXPECT_EQ(Module1::ct[4], c.songs ? "?" : "comment 5");
    // Untouched by every button.
    EXPECT_EQ(m.adatcost().text(), "10.00");
    EXPECT_EQ(m.projectname().text(), "Album");
    EXPECT_EQ(m.hourlyrate().text(), "25.00");
  }
}

TEST_F(WipeDialog, ReturnEscapeAndCloseBoxLeaveWithoutWiping) {
  const std::vector<std::pair<const char*, std::function<void(win::Wipeit&)>>> ways = {
      {"Return", [](win::Wipeit& w) { w.pressKey("\r"); }},
      {"Escape", [](win::Wipeit& w) { w.pressKey("\x1b"); }},
      {"window manager's close box", [](win::Wipeit& w) { w.closeBox(); }},
      {"Exit...", [](win::Wipeit& w) { w.dontwipe().click(); }},
  };
  for (const auto& [how, act] : ways) {
    SCOPED_TRACE(how);
    // The address is taken before the showing, because asking for the dialog after it was left
    // would give a new one that was never closed.
    auto* shown = &kv::Wipeit();
    showWipeit(act);
    EXPECT_TRUE(shown->isClosed());
    EXPECT_EQ(kv::kvwindow().date1(0).text(), "01/02/2026");
    EXPECT_EQ(kv::kvwindow().songtitle(0).text(), "First Song");
    EXPECT_EQ(kv::kvwindow().adatcount().text(), "3");
    EXPECT_EQ(Module1::playerdata[0][0], "Ann");
  }
}

TEST_F(WipeDialog, SaveIsOfferedOnlyUntilTheFirstWipeOfAShowing) {
  // The file does not exist yet, so its presence later shows whether a save took place.
  Module1::project = dir / "session.kvn";
  showWipeit([&](win::Wipeit& w) {
    EXPECT_TRUE(w.save().enabled());
    w.time().click();
    EXPECT_FALSE(w.save().enabled());
    w.stock().click();
    EXPECT_FALSE(w.save().enabled());
    // A click on the disabled button saves nothing.
    w.save().click();
    EXPECT_FALSE(fs::exists(*Module1::project));
    // Hidden and shown again is still the same showing.
    w.hide();
    w.show();
    EXPECT_FALSE(w.save().enabled());
    w.dontwipe().click();
  });
  showWipeit([&](win::Wipeit& w) {
    EXPECT_TRUE(w.save().enabled()) << "a new dialog after Exit...";
    w.save().click();
    w.dontwipe().click();
  });
  // This also gives the earlier absence its meaning: the same path is written once the button is
  // enabled.
  EXPECT_TRUE(fs::exists(*Module1::project));
}

TEST_F(WipeDialog, SaveWritesTheFileInUseAndStaysOpen) {
  Module1::project = dir / "session.kvn";
  // Set beforehand so that the check at the end can see the save clear it.
  Module1::TextHasChanged = true;
  showWipeit([](win::Wipeit& w) {
    w.save().click();
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.save().enabled());
    w.dontwipe().click();
  });
  std::ifstream in(*Module1::project);
  std::string first;
  // getline() stops at a line feed, so the heading must end in one and not in a bare carriage
  // return such as Module1::cr.
  std::getline(in, first);
  EXPECT_EQ(first, "KVAN2");
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_TRUE(hs->messages.empty());
}

TEST_F(WipeDialog, SaveWithoutAFileInUseWritesNothing) {
  Module1::TextHasChanged = true;
  showWipeit([](win::Wipeit& w) {
    w.save().click();
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.save().enabled());
    w.dontwipe().click();
  });
  EXPECT_EQ(hs->messages, (std::vector<std::string>{"No Project to save"}));
  EXPECT_TRUE(hs->saveRequests.empty()) << "no save dialog is offered here";
  // Nothing was written, so the session must still count as changed.
  EXPECT_TRUE(Module1::TextHasChanged);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(WipeDialog, WipedTitlesStayGoneAfterTheInfoView) {
  for (const char* button : {"songs", "All"}) {
    SCOPED_TRACE(button);
    // The second pass needs its title and note back, as the first one wiped them.
    fillSession();
    // The "i" label: the title column shows the date notes, the titles wait in temp.
    Module1::songflag = true;
    info();
    ASSERT_EQ(kv::kvwindow().songtitle(0).text(), "mixing day");
    showWipeit([&](win::Wipeit& w) {
      w.get<PushButton>(button).click();
      w.dontwipe().click();
    });
    // The wipe itself must end the info view. If the flag stayed set, later steps would still
    // treat the column as notes with the titles put aside.
    EXPECT_FALSE(Module1::songflag);
    // The "Q" label, then a save: neither may bring "First Song" back.
    song();
    Module1::songflag = false;
    EXPECT_EQ(kv::kvwindow().songtitle(0).text(), "");
    Module1::project = dir / "after-wipe.kvn";
    showWipeit([](win::Wipeit& w) {
      w.save().click();
      w.dontwipe().click();
    });
    // The whole file is searched, so a title saved from any field would be found, not just one
    // from the title column.
    EXPECT_EQ(readAll(*Module1::project).find("First Song"), std::string::npos);
  }
}

TEST_F(WipeDialog, TakesTheMainWindowsColoursOnEveryShowing) {
  // The second pass swaps the two colours, so a dialog that kept those of its first showing would
  // fail.
  for (auto [back, label] : {std::pair{kSchemeBack, kSchemeLabel}, std::pair{kSchemeLabel, kSchemeBack}}) {
    paintMainWindow(back, label, kSchemeCell, kSchemeText);
    Color shownBack, shownLabel;
    showWipeit([&](win::Wipeit& w) {
      // A missing colour becomes a default Color, which lets the comparison below report it
      // instead of reading an empty optional.
      shownBack = w.backColor().value_or(Color{});
      shownLabel = w.Statics().textColor().value_or(Color{});
      w.dontwipe().click();
    });
    EXPECT_EQ(shownBack, back);
    EXPECT_EQ(shownLabel, label);
  }
}

}  // namespace
}  // namespace kv::testing
