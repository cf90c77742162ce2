// The confirmation dialog: how each way of leaving it answers, and what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/module1.h"
#include "app/surewindow.h"
#include "dialog_fixture.h"

namespace kv::testing {
namespace {

using SureWindow = DialogTest;

// One use as every caller makes it: the question, the modal showing, the answer.
std::string ask(HeadlessServices& hs, const std::string& question, std::function<void(win::surewindow&)> person) {
  // The question is set before the showing and the answer is read after it. The answer travels
  // through the shared Module1::sure, so it has to be read before another question is asked.
  kv::surewindow().StaticText1().setCaption(question);
  hs.onModal([person](Window& w) { person(windowAs<win::surewindow>(w)); });
  kv::surewindow().showModal();
  return Module1::sure;
}

TEST_F(SureWindow, DesignValues) {
  auto& w = kv::surewindow();
  expectWindow(w, {"Are You Sure", Frame::ModalDialog, 396, 97, Color::hex(0xADADAD)});
  // "Nope" is both the default and the cancel button, so Return and Escape both end in the answer
  // that changes nothing. "Yep" has neither role and has to be clicked.
  expectControls(
      w, {
             {"StaticText1", -1, Kind::StaticText, {62, 17, 330, 31}, "", "times", 14, false, false, Align::Centre},
             {"PushButton1",
              -1,
              Kind::PushButton,
              {91, 58, 69, 25},
              "Nope",
              "times",
              14,
              true,
              false,
              Align::Left,
              kDefault | kCancel},
             {"PushButton2", -1, Kind::PushButton, {275, 58, 69, 25}, "Yep", "times", 14, true},
             {"Canvas1", -1, Kind::Canvas, {10, 10, 46, 46}, "", "System", 12},
         });
}

TEST_F(SureWindow, OnlyYepAnswersYes) {
  struct Case {
    const char* how;
    std::function<void(win::surewindow&)> person;
    const char* answer;
  };
  // The last two cases leave the dialog without pressing a button, so their "no" can only come
  // from the value set when the dialog is shown.
  const std::vector<Case> cases = {
      {"click Yep", [](win::surewindow& w) { w.PushButton2().click(); }, "yes"},
      {"click Nope", [](win::surewindow& w) { w.PushButton1().click(); }, "no"},
      {"Return", [](win::surewindow& w) { w.pressKey("\r"); }, "no"},
      {"Escape", [](win::surewindow& w) { w.pressKey("\x1b"); }, "no"},
      {"window manager's close box", [](win::surewindow& w) { w.closeBox(); }, "no"},
      {"hidden without an answer", [](win::surewindow& w) { w.hide(); }, "no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A "yes" left from the last question must not answer this one.
    Module1::sure = "yes";
    EXPECT_EQ(ask(*hs, "Wipe row? No undo.", c.person), c.answer);
    EXPECT_FALSE(kv::surewindow().visible());
  }
}

TEST_F(SureWindow, UnansweredWhileShownReadsNo) {
  Module1::sure = "yes";
  std::string whileShown;
  ask(*hs, "Delete this PlayerBase entry? No undo!", [&](win::surewindow& w) {
    // The answer is read before the click, while the dialog is still up. The old "yes" must
    // already have been replaced by then, so the reset belongs to the showing and not to the
    // closing.
    whileShown = Module1::sure;
    w.PushButton2().click();
  });
  EXPECT_EQ(whileShown, "no");
  EXPECT_EQ(Module1::sure, "yes");
}

TEST_F(SureWindow, KeysOtherThanReturnAndEscapeAnswerNothing) {
  ask(*hs, "Print the lyrics of all songs?", [](win::surewindow& w) {
    for (const char* key : {"y", "Y", "n", " ", "1"}) {
      w.pressKey(key);
      // A key that answered would also close the dialog, so it is checked after each key. "y" and
      // "n" are among them because they could be taken for shortcuts.
      EXPECT_TRUE(w.visible()) << key;
    }
    w.PushButton2().click();
  });
  EXPECT_EQ(Module1::sure, "yes");
}

TEST_F(SureWindow, OneDialogServesQuestionAfterQuestion) {
  // The address is kept to show that later questions reuse the same window, so a caption stays
  // until the next question replaces it.
  auto* first = &kv::surewindow();
  EXPECT_EQ(ask(*hs, "Erase all and create new file? No undo!", [](win::surewindow& w) { w.PushButton2().click(); }),
            "yes");
  EXPECT_EQ(&kv::surewindow(), first);
  EXPECT_EQ(kv::surewindow().StaticText1().caption(), "Erase all and create new file? No undo!");
  EXPECT_EQ(ask(*hs, "Print midi data for all songs?", [](win::surewindow& w) { w.PushButton1().click(); }), "no");
  EXPECT_EQ(&kv::surewindow(), first);
  EXPECT_EQ(kv::surewindow().StaticText1().caption(), "Print midi data for all songs?");
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"surewindow", "surewindow"}));
}

TEST_F(SureWindow, TakesTheMainWindowsColoursOnEveryShowing) {
  auto& w = kv::surewindow();
  // The second round swaps the two colours. A dialog that took its colours only once, when it was
  // made or first shown, would pass the first round and fail this one.
  for (auto [back, label] : {std::pair{kSchemeBack, kSchemeLabel}, std::pair{kSchemeLabel, kSchemeBack}}) {
    paintMainWindow(back, label, kSchemeCell, kSchemeText);
    ask(*hs, "Wipe equal data in all songs? No undo.", [](win::surewindow& d) { d.PushButton1().click(); });
    EXPECT_EQ(w.backColor(), back);
    EXPECT_EQ(w.StaticText1().textColor(), label);
  }
  // The scheme reaches the background and the label but not the button, which has no text colour
  // of its own.
  EXPECT_EQ(w.PushButton1().textColor(), std::nullopt);
}

TEST_F(SureWindow, CanvasDrawsTheCautionIconAtItsCorner) {
  auto& canvas = kv::surewindow().Canvas1();
  canvas.paint();
  // Painting twice must still leave one icon, so each paint starts afresh and does not add to the
  // last. The icon's 0, 0 is counted from the canvas's own corner, which lies at 10, 10 in the
  // window.
  canvas.paint();
  EXPECT_EQ(canvas.icons(), (std::vector<Canvas::IconDrawing>{{StandardIcon::Caution, 0, 0}}));
}

}  // namespace
}  // namespace kv::testing
