// The about box: what it shows and what puts it away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/aboutwindow.h"
#include "dialog_fixture.h"

namespace kv::testing {
namespace {

using AboutBox = DialogTest;

TEST_F(AboutBox, DesignValues) {
  auto& w = kv::aboutwindow();
  expectWindow(w, {"About Kestrovane", Frame::Sheet, 493, 303, Color::hex(0xADADAD)});
  // The credit is read from the box and then expected of it, so its wording is left free as long
  // as there is some, while the row below still checks its place and font.
  const std::string credit = w.st(1).caption();
  EXPECT_FALSE(credit.empty());
  expectControls(
      w, {
             {"st", 0, Kind::StaticText, {6, 6, 481, 40}, "Kestrovane", "Times", 32, false, true, Align::Centre},
             {"st", 1, Kind::StaticText, {6, 47, 481, 21}, credit, "System", 12, false, false, Align::Centre},
             {"st",
              2,
              Kind::StaticText,
              {6, 68, 481, 22},
              "Software for Midi, Project and Recording studios.",
              "Times",
              16,
              true,
              false,
              Align::Centre},
         });
}

TEST_F(AboutBox, OnlyEscapeHeldDownOrABackgroundClickPutsItAway) {
  struct Case {
    const char* how;
    std::function<void(Window&)> act;
    bool hides;
  };
  // Key state and key press are set separately, so pressing "k" with Escape down shows that the
  // held key counts and not the character typed. Escape is let go again so that it is not still
  // down in the next case.
  auto withEscapeHeld = [](const char* key) {
    return [key](Window& w) {
      app().setKeyDown(kKeyEscape, true);
      w.pressKey(key);
      app().setKeyDown(kKeyEscape, false);
    };
  };
  auto key = [](const char* k) { return [k](Window& w) { w.pressKey(k); }; };
  const std::vector<Case> cases = {
      {"Escape", withEscapeHeld("\x1b"), true},
      {"any key while Escape is down", withEscapeHeld("k"), true},
      {"a letter", key("k"), false},
      {"a digit", key("7"), false},
      {"Return", key("\r"), false},
      {"click below the labels", [](Window& w) { w.click(240, 200); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    bool shownAfter = false;
    // Visibility is noted before the final hide, which puts the box away in the cases that leave
    // it showing, such as a letter.
    hs->onModal([&](Window& w) {
      c.act(w);
      shownAfter = w.visible();
      w.hide();
    });
    kv::aboutwindow().showModal();
    EXPECT_EQ(shownAfter, !c.hides);
  }
}

TEST_F(AboutBox, SameBoxEveryTimeInTheCurrentColours) {
  auto* first = &kv::aboutwindow();
  // The second pass swaps the two colours, so a box that took them only at its first showing would
  // fail.
  for (auto [back, label] : {std::pair{kSchemeBack, kSchemeLabel}, std::pair{kSchemeLabel, kSchemeBack}}) {
    paintMainWindow(back, label, kSchemeCell, kSchemeText);
    // The lowest label ends at 68 + 22 = 90, so a click at y 200 lands on bare background.
    hs->onModal([](Window& w) { w.click(240, 200); });
    kv::aboutwindow().showModal();
    auto& w = kv::aboutwindow();
    EXPECT_EQ(&w, first);
    EXPECT_EQ(w.backColor(), back);
    for (int i = 0; i < win::aboutwindow::kLabels; ++i) EXPECT_EQ(w.st(i).textColor(), label) << i;
  }
}

}  // namespace
}  // namespace kv::testing
