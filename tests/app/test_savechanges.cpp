// The save-changes question: every answer, and a fresh dialog after the quit was called off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/savechanges.h"
#include "dialog_fixture.h"

namespace kv::testing {
namespace {

using SaveChangesQuestion = DialogTest;

// As the quit handler asks: show it, then read the answer from the same dialog.
std::string askToSave(HeadlessServices& hs, std::function<void(win::SaveChanges&)> person) {
  // The responder must be in place before showModal, which hands it the dialog to answer.
  hs.onModal([person](Window& w) { person(windowAs<win::SaveChanges>(w)); });
  kv::SaveChanges().showModal();
  // This works only while the dialog has not been closed. After close() the accessor gives a new
  // dialog, whose ButtonPressed is empty.
  return kv::SaveChanges().ButtonPressed;
}

TEST_F(SaveChangesQuestion, DesignValues) {
  auto& w = kv::SaveChanges();
  expectWindow(w, {"Untitled", Frame::ModalDialog, 324, 189, Color::hex(0xADADAD)});
  // DontSave and PushButton1 both carry kCancel, but only PushButton1 is also the default, so
  // Return means "Oops!". That button spans the two above it: it starts at 66 like DontSave and
  // ends at 66 + 209 = 275, where Save ends too (215 + 60).
  expectControls(w, {
                        {"Canvas1", -1, Kind::Canvas, {13, 13, 46, 46}, "", "System", 12},
                        {"StaticText1",
                         -1,
                         Kind::StaticText,
                         {66, 26, 223, 20},
                         "Save changes before closing?",
                         "times",
                         18,
                         false,
                         false,
                         Align::Centre},
                        {"DontSave",
                         -1,
                         Kind::PushButton,
                         {66, 77, 90, 25},
                         "Don't Save",
                         "times",
                         14,
                         false,
                         false,
                         Align::Left,
                         kCancel},
                        {"Save", -1, Kind::PushButton, {215, 77, 60, 25}, "Save", "times", 14, true},
                        {"PushButton1",
                         -1,
                         Kind::PushButton,
                         {66, 129, 209, 25},
                         "Oops!",
                         "times",
                         14,
                         false,
                         false,
                         Align::Left,
                         kDefault | kCancel},
                    });
  // Empty means not answered yet, which keeps a new dialog distinct from all three answers.
  EXPECT_EQ(w.ButtonPressed, "");
}

TEST_F(SaveChangesQuestion, EachAnswer) {
  struct Case {
    const char* how;
    std::function<void(win::SaveChanges&)> act;
    const char* answer;
  };
  // Only the pointer is captured. That is enough because the keys passed in are string literals,
  // which last as long as the program.
  auto key = [](const char* k) { return [k](win::SaveChanges& w) { w.pressKey(k); }; };
  // Save and DontSave report their control names, while PushButton1 reports "oops" rather than its
  // name. Letters count in either case.
  const std::vector<Case> cases = {
      {"click Save", [](win::SaveChanges& w) { w.Save().click(); }, "Save"},
      {"click Don't Save", [](win::SaveChanges& w) { w.DontSave().click(); }, "DontSave"},
      {"click Oops!", [](win::SaveChanges& w) { w.PushButton1().click(); }, "oops"},
      {"s", key("s"), "Save"},
      {"S", key("S"), "Save"},
      {"d", key("d"), "DontSave"},
      {"D", key("D"), "DontSave"},
      {"Return", key("\r"), "oops"},
      // Of the two cancel buttons, the keys and the close box take the one that keeps the changes.
      {"Escape", key("\x1b"), "oops"},
      {"window manager's close box", [](win::SaveChanges& w) { w.closeBox(); }, "oops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(askToSave(*hs, c.act), c.answer);
    // Answering hides the dialog without closing it. This has to be checked before close(), or the
    // accessor would return a new dialog instead of the one just answered.
    EXPECT_FALSE(kv::SaveChanges().visible());
    // The quit handler closes it after every answer here, so each case starts with a new dialog.
    kv::SaveChanges().close();
  }
}

TEST_F(SaveChangesQuestion, OtherKeysLeaveItOpenAndUnanswered) {
  askToSave(*hs, [](win::SaveChanges& w) {
    // A space and a backspace are tried along with letters and a digit, so a key that edits or
    // presses elsewhere must not count as an answer here.
    for (const char* k : {"x", "a", "7", " ", "\b"}) {
      w.pressKey(k);
      EXPECT_TRUE(w.visible()) << k;
      EXPECT_EQ(w.ButtonPressed, "") << k;
    }
    // The showing still needs an answer to end. Getting "DontSave" afterwards also shows that the
    // ignored keys did not block a later valid one.
    w.pressKey("d");
  });
  EXPECT_EQ(kv::SaveChanges().ButtonPressed, "DontSave");
}

TEST_F(SaveChangesQuestion, AfterOopsTheNextQuitAsksAFreshDialog) {
  EXPECT_EQ(askToSave(*hs, [](win::SaveChanges& w) { w.PushButton1().click(); }), "oops");
  // A hidden dialog keeps its answer until the quit handler closes it.
  EXPECT_EQ(kv::SaveChanges().ButtonPressed, "oops");
  kv::SaveChanges().close();
  EXPECT_EQ(kv::SaveChanges().ButtonPressed, "");
  // A starting value that differs from the expected empty string makes the last check fail if the
  // responder never runs.
  std::string beforeAnswer = "unread";
  EXPECT_EQ(askToSave(*hs,
                      [&](win::SaveChanges& w) {
                        // Read before the click, since the click itself sets ButtonPressed to
                        // "Save".
                        beforeAnswer = w.ButtonPressed;
                        w.Save().click();
                      }),
            "Save");
  EXPECT_EQ(beforeAnswer, "");
}

TEST_F(SaveChangesQuestion, TakesTheMainWindowsColoursOnEveryShowing) {
  // The second pass swaps the two colours, so a dialog with fixed colours, or one that kept those
  // of the first pass, would fail one of them.
  for (auto [back, label] : {std::pair{kSchemeBack, kSchemeLabel}, std::pair{kSchemeLabel, kSchemeBack}}) {
    paintMainWindow(back, label, kSchemeCell, kSchemeText);
    askToSave(*hs, [](win::SaveChanges& w) { w.PushButton1().click(); });
    auto& w = kv::SaveChanges();
    EXPECT_EQ(w.backColor(), back);
    EXPECT_EQ(w.StaticText1().textColor(), label);
    // No value means the button has no text colour of its own; the scheme reaches the window and
    // its label but not Save.
    EXPECT_EQ(w.Save().textColor(), std::nullopt);
    w.close();
  }
}

TEST_F(SaveChangesQuestion, CanvasDrawsTheCautionIconAtItsCorner) {
  auto& canvas = kv::SaveChanges().Canvas1();
  canvas.paint();
  // The position is relative to the canvas, so it is 0, 0 although the canvas sits at 13, 13 in
  // the window. Comparing the whole list also rejects a second icon.
  EXPECT_EQ(canvas.icons(), (std::vector<Canvas::IconDrawing>{{StandardIcon::Caution, 0, 0}}));
}

}  // namespace
}  // namespace kv::testing
