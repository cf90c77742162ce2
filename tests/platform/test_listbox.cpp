// The list box's rules and the window events the song sheets lean on, checked without a screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/design.h"

namespace kv {
namespace win {

// A grid of three columns with a heading, a one-column list without one, a field and a Close button.
class Grids final : public Window {
 public:
  // The handlers wired in the constructor append here in the order they run. Tests compare the
  // whole list, so an extra or repeated event fails them, and they clear it after setup steps that
  // raise events of their own.
  std::vector<std::string> log;
  int activations = 0;
  std::vector<std::string> keys;

  ListBox& grid() { return get<ListBox>("grid"); }
  ListBox& songs() { return get<ListBox>("songs"); }
  EditField& field() { return get<EditField>("field"); }
  PushButton& close() { return get<PushButton>("close"); }

  void Activate() override { ++activations; }
  // Returning false leaves the key unclaimed, so recording it here does not stop it from being
  // typed into the focused field.
  bool KeyDown(const std::string& key) override {
    keys.push_back(key);
    return false;
  }

 private:
  friend class WindowSlot<Grids>;
  Grids() : Window("Grids") {
    applyDesign(*this, {"Grids", Frame::Document, 0, 50, 400, 300, 400, 300, 400, 300, std::nullopt});
    DesignRows rows;
    ControlDesign& g = rows.add(Kind::ListBox, "grid", -1, {10, 10, 380, 120});
    g.columnCount = 3;
    g.hasHeading = true;
    g.headings = {"Unit", "Program", "Value"};
    // Two widths for three columns: the grid is 380 wide, so 80 and 100 leave 200 for the third.
    g.columnWidths = "80,100";
    g.rowHeight = 25;
    rows.add(Kind::ListBox, "songs", -1, {10, 140, 200, 100});
    rows.add(Kind::EditField, "field", -1, {220, 140, 100, 20});
    rows.add(Kind::PushButton, "close", -1, {220, 200, 100, 25}).text = "Close";
    // The controls must exist before the handlers below are attached, because grid(), songs() and
    // the others look them up by name.
    build(*this, rows.rows);
    grid().Change = [this] { log.push_back("grid:change " + std::to_string(grid().listIndex())); };
    // The text is read back from the grid rather than passed in, so the log also shows that the
    // new text was stored before the action ran.
    grid().CellAction = [this](int r, int c) {
      log.push_back("grid:cell " + std::to_string(r) + "," + std::to_string(c) + "=" + grid().cell(r, c));
    };
    songs().Change = [this] { log.push_back("songs:" + songs().text()); };
    field().TextChange = [this] { log.push_back("field:" + field().text()); };
    // Hiding instead of closing keeps the window and its log alive, so a test can still read the
    // cell after pressing the button.
    close().Action = [this] { hide(); };
  }
};

}  // namespace win

namespace {

// The constructor is private and the slot is its friend, so the window is reached through this
// slot. After app().reset() a test must call Grids() again instead of keeping an earlier
// reference.
WindowSlot<win::Grids> gridsSlot;
win::Grids& Grids() { return gridsSlot.get(); }

class ListBoxRules : public ::testing::Test {
 protected:
  HeadlessServices* hs = nullptr;
  void SetUp() override {
    app().reset();
    // The application takes ownership of the services; hs is a plain pointer taken before the move
    // and is good for as long as the application keeps them.
    auto s = std::make_unique<HeadlessServices>();
    hs = s.get();
    app().setServices(std::move(s));
  }

  // Two rows of three editable cells.
  static void fill(ListBox& l) {
    for (int r = 0; r < 2; ++r) {
      l.addRow("u" + std::to_string(r));
      for (int c = 0; c < 3; ++c) {
        // Column 0 already has its text from addRow. Row 1 therefore reads u1, v11, v12: the
        // digits are the row and the column.
        if (c > 0) l.setCell(r, c, "v" + std::to_string(r) + std::to_string(c));
        l.setCellEditable(r, c, true);
      }
    }
  }
};

TEST_F(ListBoxRules, DesignGivesColumnsHeadingsWidthsAndRowHeight) {
  ListBox& g = Grids().grid();
  EXPECT_EQ(g.columnCount(), 3);
  EXPECT_TRUE(g.hasHeading());
  EXPECT_EQ(g.heading(1), "Program");
  // Asking for a heading beyond the last column gives an empty text, not a failure.
  EXPECT_EQ(g.heading(7), "");
  EXPECT_EQ(g.rowHeight(), 25);
  // The named columns take their pixels; the rest of the width goes to the third.
  EXPECT_EQ(g.columnPixelWidths(), (std::vector<int>{80, 100, 200}));
  ListBox& s = Grids().songs();
  EXPECT_EQ(s.columnCount(), 1);
  EXPECT_FALSE(s.hasHeading());
  EXPECT_EQ(s.columnPixelWidths(), std::vector<int>{200});
}

TEST_F(ListBoxRules, ColumnWidthsShareWhatIsLeft) {
  struct Case {
    const char* widths;
    int columns;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"", 4, {95, 95, 95, 95}},
      {"80,100", 12, {80, 100, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
      {"80, ,40", 4, {80, 130, 40, 130}},
      {"300,300", 3, {300, 300, 0}},
      {"10,20,30,40", 2, {10, 20}},
      // What an even share leaves over goes to the last sharing column: the columns end at the edge.
      {"80", 4, {80, 100, 100, 100}},
      {"80, ,40", 3, {80, 260, 40}},
      {"100", 8, {100, 40, 40, 40, 40, 40, 40, 40}},
      {"50", 4, {50, 110, 110, 110}},
      {"0", 4, {0, 126, 126, 128}},
  };
  // Widths come from the 380 pixels set below. For "80, ,40" in four columns, 380 - 120 leaves
  // 260, which the blank and the missing entry split as 130 each. For "0", 380 / 3 gives 126 with
  // 2 over, so the last column gets 128. Fixed widths beyond the edge are kept and the sharing
  // column falls to 0, never below; widths beyond the column count are ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widths);
    ListBox l("l");
    l.setBounds({0, 0, 380, 100});
    l.setColumnCount(c.columns);
    l.setColumnWidths(c.widths);
    EXPECT_EQ(l.columnPixelWidths(), c.expected);
  }
}

TEST_F(ListBoxRules, RowsByCodeRaiseNothingButChoosingARowDoes) {
  auto& w = Grids();
  fill(w.grid());
  EXPECT_EQ(w.grid().listCount(), 2);
  EXPECT_EQ(w.grid().cell(1, 2), "v12");
  EXPECT_EQ(w.grid().cell(5, 0), "");
  EXPECT_TRUE(w.log.empty());

  // Selecting by code raises the change just as a click does, but selecting the row that is
  // already selected raises nothing, hence one entry for two calls.
  w.grid().setListIndex(1);
  w.grid().setListIndex(1);
  EXPECT_EQ(w.log, std::vector<std::string>{"grid:change 1"});
  // Emptying drops the selection without a change; so does removing the selected row.
  w.log.clear();
  w.grid().deleteAllRows();
  EXPECT_EQ(w.grid().listIndex(), -1);
  fill(w.grid());
  w.grid().setListIndex(0);
  w.log.clear();
  // Row u1 moves up to index 0, yet the selection does not pass to it: the index becomes -1.
  w.grid().removeRow(0);
  EXPECT_EQ(w.grid().listIndex(), -1);
  EXPECT_EQ(w.grid().list(0), "u1");
  EXPECT_TRUE(w.log.empty());
  // A refill in one step: new rows of plain cells, nothing chosen, no change raised.
  w.grid().setListIndex(0);
  w.log.clear();
  w.grid().setRows({"a", "b", "c"});
  EXPECT_EQ(w.grid().listCount(), 3);
  EXPECT_EQ(w.grid().list(2), "c");
  EXPECT_EQ(w.grid().cell(0, 1), "");
  // fill had made the old cells editable, so this shows that the flags went with the old rows.
  EXPECT_FALSE(w.grid().cellEditable(0, 0));
  EXPECT_EQ(w.grid().listIndex(), -1);
  EXPECT_TRUE(w.log.empty());
}

TEST_F(ListBoxRules, APersonsClickChoosesTheRowAndTakesTheFocus) {
  auto& w = Grids();
  for (const char* t : {"one", "two", "three"}) w.songs().addRow(t);
  w.songs().clickCell(2, 0);
  w.songs().clickCell(2, 0);
  EXPECT_EQ(w.log, std::vector<std::string>{"songs:three"});
  EXPECT_TRUE(w.songs().hasFocus());
}

TEST_F(ListBoxRules, FinishingAnEditRaisesTheCellActionOnce) {
  auto& w = Grids();
  fill(w.grid());
  // One call opens the editor, enters the text and commits it. The action must come once for the
  // whole edit.
  w.grid().editCell(1, 2, "Hall 2");
  EXPECT_EQ(w.log, std::vector<std::string>{"grid:cell 1,2=Hall 2"});
  EXPECT_EQ(w.grid().cell(1, 2), "Hall 2");
  EXPECT_FALSE(w.grid().editing());

  // A cell that is not editable opens no editor and keeps its text.
  w.log.clear();
  w.grid().setCellEditable(0, 1, false);
  w.grid().editCell(0, 1, "x");
  EXPECT_EQ(w.grid().cell(0, 1), "v01");
  EXPECT_TRUE(w.log.empty());

  // Giving an edit up keeps the cell as it was.
  ASSERT_TRUE(w.grid().openEditor(0, 2));
  w.grid().setEditorText("typed");
  // Cancelling drops the typed text with the editor, so neither the cell nor the log sees "typed".
  w.grid().cancelEdit();
  EXPECT_EQ(w.grid().cell(0, 2), "v02");
  EXPECT_TRUE(w.log.empty());
}

TEST_F(ListBoxRules, AnOpenEditorIsFinishedWhenTheWindowHidesOrAnotherControlTakesTheFocus) {
  struct Case {
    const char* what;
    std::function<void(win::Grids&)> leave;
  };
  const std::vector<Case> cases = {
      {"Close hides the window", [](win::Grids& w) { w.close().click(); }},
      {"a click in another field", [](win::Grids& w) { w.field().click(); }},
      {"another cell's editor opens", [](win::Grids& w) { w.grid().openEditor(1, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each way of leaving starts from a fresh window; otherwise rows and log entries of the
    // previous case would spoil the count below.
    app().reset();
    auto& w = Grids();
    w.show();
    fill(w.grid());
    ASSERT_TRUE(w.grid().openEditor(0, 1));
    EXPECT_EQ(w.grid().editorText(), "v01");
    w.grid().setEditorText("Plate");
    c.leave(w);
    EXPECT_EQ(w.grid().cell(0, 1), "Plate");
    // Counting the one entry allows other events in the log while still catching an edit committed
    // twice, for instance by both the loss of focus and the hiding.
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "grid:cell 0,1=Plate"), 1);
  }
}

TEST_F(ListBoxRules, EmptyingTheRowsGivesAnOpenEditUp) {
  auto& w = Grids();
  fill(w.grid());
  ASSERT_TRUE(w.grid().openEditor(0, 1));
  w.grid().setEditorText("lost on purpose");
  w.grid().deleteAllRows();
  EXPECT_FALSE(w.grid().editing());
  // With no editor open, a commit has to do nothing; the discarded text must not come back into a
  // row that is gone.
  w.grid().commitEdit();
  EXPECT_TRUE(w.log.empty());
}

TEST_F(ListBoxRules, PaintHandlersGiveTheCellsColours) {
  auto& w = Grids();
  fill(w.grid());
  const Color ink = Color::rgb(1, 2, 3), paper = Color::rgb(250, 240, 230);
  std::vector<std::string> painted;
  w.grid().CellBackgroundPaint = [&](ListBox::CellGraphics& g, int r, int c) {
    painted.push_back(std::to_string(r) + std::to_string(c));
    g.foreColor = paper;
    g.fillRect();
    return false;
  };
  w.grid().CellTextPaint = [&](ListBox::CellGraphics& g, int, int) {
    g.foreColor = ink;
    return false;
  };
  // Painting one cell runs both handlers for it. The background is the colour that was current at
  // fillRect, and the text colour is what the text handler left in foreColor when it returned
  // false.
  const ListBox::CellLook look = w.grid().paintCell(1, 2);
  EXPECT_EQ(painted, std::vector<std::string>{"12"});
  EXPECT_EQ(look.back, paper);
  EXPECT_EQ(look.text, ink);
  // A text handler that paints the cell itself leaves the platform nothing to draw in its colour.
  w.grid().CellTextPaint = [&](ListBox::CellGraphics& g, int, int) {
    g.foreColor = ink;
    return true;
  };
  EXPECT_FALSE(w.grid().paintCell(0, 0).text.has_value());
}

TEST_F(ListBoxRules, SetTextAndRaiseRunsTheChangeAlsoForAnEqualText) {
  auto& w = Grids();
  w.field().setText("same");
  // Drops whatever the first setText logged, so that what follows shows the equal text alone.
  w.log.clear();
  w.field().setText("same");
  EXPECT_TRUE(w.log.empty());
  w.field().setTextAndRaise("same");
  w.field().setTextAndRaise("new");
  EXPECT_EQ(w.log, (std::vector<std::string>{"field:same", "field:new"}));
}

TEST_F(ListBoxRules, TheFrontWindowIsActivatedAgainAfterAMessageOrAFileDialog) {
  auto& w = Grids();
  w.show();
  // Taken after show, which may activate the window itself, so the checks measure the increase:
  // one for the message and two for the file dialogs.
  const int before = w.activations;
  services().message("hello");
  EXPECT_EQ(w.activations, before + 1);
  services().chooseOpenFile({});
  services().chooseSaveFile("Save", "Untitled", {});
  EXPECT_EQ(w.activations, before + 3);
}

TEST_F(ListBoxRules, KeysTheFocusedFieldDeclinesReachTheWindow) {
  auto& w = Grids();
  w.show();
  std::vector<std::string> fieldHeard;
  // Returning true claims the key. "\r" stops here, while "x" goes on to the window's KeyDown and,
  // declined there too, is typed into the field.
  w.field().KeyDown = [&](const std::string& k) {
    fieldHeard.push_back(k);
    return k == "\r";
  };
  w.field().click();
  w.pressKey("\r");
  w.pressKey("x");
  EXPECT_EQ(fieldHeard, (std::vector<std::string>{"\r", "x"}));
  EXPECT_EQ(w.keys, std::vector<std::string>{"x"});
  EXPECT_EQ(w.field().text(), "x");
}

}  // namespace
}  // namespace kv
