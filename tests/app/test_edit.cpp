// The label editor: a caption's round trip through it, however the dialog is left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/edit.h"
#include "dialog_fixture.h"

namespace kv::testing {
namespace {

using LabelEditor = DialogTest;

// A caller's protocol: caption into the field, the modal showing, the field back into the caption.
void rename(HeadlessServices& hs, StaticText& label, std::function<void(win::edit&)> person) {
  // The order matters: the field is filled before the showing, the handler has to be in place
  // before showModal runs it, and the text is read back once the dialog is gone, so the field must
  // keep its text while hidden.
  kv::edit().Field().setText(label.caption());
  hs.onModal([person](Window& w) { person(windowAs<win::edit>(w)); });
  kv::edit().showModal();
  label.setCaption(kv::edit().Field().text());
}

// Sets the key state as well as sending the character, so the dialog sees Escape whichever of the
// two it looks at, and clears the state for whatever runs next.
void escapeHeld(win::edit& w) {
  app().setKeyDown(kKeyEscape, true);
  w.pressKey("\x1b");
  app().setKeyDown(kKeyEscape, false);
}

TEST_F(LabelEditor, DesignValues) {
  auto& w = kv::edit();
  expectWindow(w, {"The Edit Window", Frame::ModalDialog, 272, 138, kWhite});
  expectControls(w, {
                        {"editlabel",
                         -1,
                         Kind::StaticText,
                         {3, 14, 266, 21},
                         "Change it (or not!) and click Done!",
                         "times",
                         14,
                         false,
                         false,
                         Align::Centre},
                        {"Field", -1, Kind::EditField, {29, 47, 202, 25}, "", "System", 14},
                        {"Applybutt",
                         -1,
                         Kind::PushButton,
                         {29, 91, 202, 25},
                         "Done",
                         "times",
                         14,
                         false,
                         false,
                         Align::Left,
                         kDefault | kCancel},
                    });
  // These are properties of the field that expectControls does not look at.
  EXPECT_EQ(w.Field().backColor(), kWhite);
  EXPECT_EQ(w.Field().limit(), 0);
  EXPECT_FALSE(w.Field().multiline());
}

TEST_F(LabelEditor, EveryWayOutGivesTheFieldsText) {
  struct Leave {
    const char* how;
    std::function<void(win::edit&)> act;
  };
  // Return and Escape are expected to do the same as Done, since DesignValues has that one button
  // as both default and cancel.
  const std::vector<Leave> leaves = {
      {"Done", [](win::edit& w) { w.Applybutt().click(); }},
      {"Return", [](win::edit& w) { w.pressKey("\r"); }},
      {"Escape", escapeHeld},
      {"window manager's close box", [](win::edit& w) { w.closeBox(); }},
  };
  struct Edit {
    const char* what;
    std::function<void(win::edit&)> act;
    const char* caption;
  };
  // "Project" is selected when the dialog shows, so M replaces it and a and p follow, giving
  // "Map". A shift-click is expected to empty the field.
  const std::vector<Edit> edits = {
      {"typed over",
       [](win::edit& w) {
         w.pressKey("M");
         w.pressKey("a");
         w.pressKey("p");
       },
       "Map"},
      {"left alone", [](win::edit&) {}, "Project"},
      {"shift-clicked", [](win::edit& w) { w.Field().click(kShift); }, ""},
  };
  for (const Leave& leave : leaves) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.what) + ", then " + leave.how);
      auto& label = kv::kvwindow().project();
      // Put back on each of the twelve passes, because the pass before may have left "Map" or
      // nothing in the caption.
      label.setCaption("Project");
      rename(*hs, label, [&](win::edit& w) {
        e.act(w);
        leave.act(w);
      });
      EXPECT_EQ(label.caption(), e.caption);
      EXPECT_FALSE(kv::edit().visible());
    }
  }
}

TEST_F(LabelEditor, TypingReplacesOnlyTheFirstFiftyCharacters) {
  const std::string head(50, 'h');
  auto& label = kv::kvwindow().web();
  // The empty tail gives a caption of exactly 50 characters, the other one of 63, so both the
  // limit itself and a caption beyond it are tried.
  for (const std::string& tail : {std::string(), std::string("-and-the-rest")}) {
    label.setCaption(head + tail);
    rename(*hs, label, [&](win::edit& w) {
      // The selection is checked before the first key, which replaces it. With the longer caption,
      // W takes the place of the 50 h's and leaves "W-and-the-rest".
      EXPECT_EQ(w.Field().selStart(), 0);
      EXPECT_EQ(w.Field().selLength(), 50);
      w.pressKey("W");
      w.pressKey("\r");
    });
    EXPECT_EQ(label.caption(), "W" + tail);
  }
}

TEST_F(LabelEditor, ShortCaptionIsSelectedWhole) {
  auto& label = kv::kvwindow().city();
  label.setCaption("City");
  // Four characters are well within the fifty, so T must replace them all; with nothing selected,
  // "City" would still be part of the result.
  rename(*hs, label, [](win::edit& w) {
    w.pressKey("T");
    w.pressKey("o");
    w.pressKey("w");
    w.pressKey("n");
    w.Applybutt().click();
  });
  EXPECT_EQ(label.caption(), "Town");
}

TEST_F(LabelEditor, TakesTheMainWindowsColoursOnEveryShowing) {
  auto& w = kv::edit();
  // The second row is the first in reverse, so all four colours change between showings and none
  // left over from the first can pass.
  for (auto [back, label, cell, text] : {std::tuple{kSchemeBack, kSchemeLabel, kSchemeCell, kSchemeText},
                                         std::tuple{kSchemeText, kSchemeCell, kSchemeLabel, kSchemeBack}}) {
    paintMainWindow(back, label, cell, text);
    // The caption does not matter here: rename only serves to show the dialog and leave it, and
    // the colours are read afterwards from the same window.
    rename(*hs, kv::kvwindow().phone(), [](win::edit& d) { d.Applybutt().click(); });
    EXPECT_EQ(w.backColor(), back);
    EXPECT_EQ(w.editlabel().textColor(), label);
    EXPECT_EQ(w.Field().backColor(), cell);
    EXPECT_EQ(w.Field().textColor(), text);
  }
}

}  // namespace
}  // namespace kv::testing
