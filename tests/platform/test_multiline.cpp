// The multi-line field, file drops on fields and the little arrows, checked without a screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/design.h"

namespace kv {
namespace win {

// A window with a multi-line field and a pair of little arrows whose handlers all append to log,
// so a test can read events back in the order they came. The constructor is private, so only the
// befriended WindowSlot can create one.
class Sheet final : public Window {
 public:
  std::vector<std::string> log;
  EditField& lines() { return get<EditField>("lines"); }
  LittleArrows& arrows() { return get<LittleArrows>("arrows"); }

 private:
  friend class WindowSlot<Sheet>;
  Sheet() : Window("Sheet") {
    applyDesign(*this, {"Sheet", Frame::ModalDialog, 10, 10, 300, 200, 300, 200, 300, 200, std::nullopt});
    DesignRows rows;
    // The row is filled in through this reference before another row is added and before build
    // turns the rows into controls.
    ControlDesign& f = rows.add(Kind::EditField, "lines", -1, {10, 10, 200, 120});
    f.multiline = true;
    f.limit = 6;
    rows.add(Kind::LittleArrows, "arrows", -1, {250, 10, 13, 23});
    build(*this, rows.rows);
    // The handlers can be bound only after build, because lines() and arrows() look up by name the
    // controls that it creates.
    lines().TextChange = [this] { log.push_back(lines().text()); };
    arrows().Up = [this] { log.push_back("up"); };
    arrows().Down = [this] { log.push_back("down"); };
  }
};

}  // namespace win

namespace {

WindowSlot<win::Sheet> sheetSlot;
// The class lives in win, so this accessor can share its name; tests write win::Sheet when they
// mean the type.
win::Sheet& Sheet() { return sheetSlot.get(); }

class MultiLine : public ::testing::Test {
 protected:
  void SetUp() override {
    app().reset();
    app().setServices(std::make_unique<HeadlessServices>());
  }
  void TearDown() override { app().reset(); }
};

TEST_F(MultiLine, EveryLineBreakComesInAsCr) {
  struct Case {
    const char* what;
    std::function<void(EditField&)> act;
    std::string want;
  };
  // CRLF counts as one break: "a\n\n\r\n" holds three breaks and comes out as "a" with three CRs,
  // not four.
  const std::vector<Case> cases = {
      {"code: LF, CRLF and CR", [](EditField& f) { f.setText("a\nb\r\nc\rd"); }, "a\rb\rc\rd"},
      {"code: Unicode line and paragraph separators", [](EditField& f) { f.setText("a\u2028b\u2029c"); }, "a\rb\rc"},
      {"code: blank lines stay", [](EditField& f) { f.setText("a\n\n\r\n"); }, "a\r\r\r"},
      {"a person's paste", [](EditField& f) { f.editedByPerson("a\nb\r\nc"); }, "a\rb\rc"},
      {"typed Return and line feed", [](EditField& f) { f.typeText("x\ny\r"); }, "x\ry\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case resets the application and asks for the sheet again, so no text carries over and
    // no reference from before the reset is used.
    app().reset();
    EditField& f = Sheet().lines();
    f.setFocus();
    c.act(f);
    EXPECT_EQ(f.text(), c.want);
  }
}

TEST_F(MultiLine, RefusedCharactersNeverComeFromAPersonButCodeMaySetThem) {
  EditField& f = Sheet().lines();
  f.setRefused("*");
  f.setFocus();
  f.typeText("a*b");
  EXPECT_EQ(f.text(), "ab");
  // Filtering and line break conversion both apply to a paste: "x**y\nz*" loses its three stars,
  // and its LF becomes CR.
  f.editedByPerson("x**y\nz*");
  EXPECT_EQ(f.text(), "xy\rz");
  f.setText("code*");
  EXPECT_EQ(f.text(), "code*");
}

TEST_F(MultiLine, TheLimitBindsTypingOnlyAndCountsCharacters) {
  EditField& f = Sheet().lines();
  f.setFocus();
  // Eight characters are typed against the limit of six. The CR and the emoji count as one each,
  // so the text stops after x, although it already takes twelve bytes in UTF-8.
  f.typeText("é\rüß😀xyz");
  EXPECT_EQ(f.text(), "é\rüß😀x");
  // Ten characters set by code stay whole, past the same limit.
  f.setText("0123456789");
  EXPECT_EQ(f.text(), "0123456789");
}

TEST_F(MultiLine, DropsReachTheFieldOnlyWhileItTakesThem) {
  win::Sheet& w = Sheet();
  EditField& f = w.lines();
  std::vector<std::filesystem::path> dropped;
  f.dropFile("/tmp/a.txt");  // nothing bound: the field takes no drops
  f.FileDropped = [&](const std::filesystem::path& p) { dropped.push_back(p); };
  f.dropFile("/tmp/b.txt");
  f.setEnabled(false);
  f.dropFile("/tmp/c.txt");
  // Enabling the field again leaves read-only as the sole reason for the last drop to be refused.
  f.setEnabled(true);
  f.setReadOnly(true);
  f.dropFile("/tmp/d.txt");
  EXPECT_EQ(dropped, std::vector<std::filesystem::path>{"/tmp/b.txt"});
  // The field adds nothing by itself.
  EXPECT_EQ(f.text(), "");
}

TEST_F(MultiLine, TextSizeChangesOnlyTheSize) {
  EditField& f = Sheet().lines();
  f.setFont({"times", 16, true, false, false});
  f.setTextSize(28);
  EXPECT_EQ(f.font().size, 28);
  EXPECT_EQ(f.font().name, "times");
  EXPECT_TRUE(f.font().bold);
}

TEST_F(MultiLine, LittleArrowsRaiseTheirEventWhileEnabled) {
  win::Sheet& w = Sheet();
  w.arrows().pressUp();
  w.arrows().pressDown();
  // The press after this must leave no second "up" in the log.
  w.arrows().setEnabled(false);
  w.arrows().pressUp();
  EXPECT_EQ(w.log, (std::vector<std::string>{"up", "down"}));
}

}  // namespace
}  // namespace kv
