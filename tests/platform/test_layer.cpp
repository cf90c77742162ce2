// The platform layer's rules, as the program relies on them, checked without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/design.h"
#include "platform/strings.h"
#include "window_as.h"

// The bytes asked of operator new, counted while bytesAskedFor runs its work.
namespace {
// Atomic because operator new serves the whole program and may be called from any thread.
std::atomic<bool> counting{false};
std::atomic<std::size_t> asked{0};
}  // namespace

// Kept out of line, where the compiler would otherwise see new's memory handed to free.
[[gnu::noinline]] void* operator new(std::size_t n) {
  // Adds up every request and takes nothing off when memory is freed, so the total measures
  // copying work and not peak use.
  if (counting) asked += n;
  // malloc(0) may return null, but operator new must give a real pointer even for size 0, so one
  // byte is asked for.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Must be replaced together with operator new: memory from malloc has to go back through free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this sized form instead of the one above, so it needs the same
// replacement.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
// The counter is cleared before counting starts, which leaves out whatever was allocated earlier.
// Calls cannot be nested, since they share the one counter.
std::size_t bytesAskedFor(const std::function<void()>& work) {
  asked = 0;
  counting = true;
  work();
  counting = false;
  return asked;
}
}  // namespace

namespace kv {
namespace win {

// A small window with one of each control the rules speak about, two arrays and a pair of radio buttons.
class Probe final : public Window {
 public:
  // The handlers append what they were told, so the order of the entries is the order in which
  // events arrived. Tests clear it after their preparation.
  std::vector<std::string> log;
  // These belong to the window object, so a window built again after a close starts counting from
  // 0.
  int opens = 0, activations = 0;

  // The accessors look controls up by name and index, so both must match the rows added in the
  // constructor.
  EditField& field() { return get<EditField>("field"); }
  EditField& row(int i) { return get<EditField>("row", i); }
  PopupMenu& popup() { return get<PopupMenu>("popup"); }
  RadioButton& yes() { return get<RadioButton>("yes"); }
  RadioButton& no() { return get<RadioButton>("no"); }
  PushButton& ok() { return get<PushButton>("ok"); }
  PushButton& cancel() { return get<PushButton>("cancel"); }
  StaticText& label() { return get<StaticText>("label"); }

  void Open() override { ++opens; }
  void Activate() override { ++activations; }

 private:
  // The constructor is private, which leaves it to the slot to build the window.
  friend class WindowSlot<Probe>;
  Probe() : Window("Probe") {
    applyDesign(*this, {"Probe", Frame::ModalDialog, 10, 10, 300, 200, 300, 200, 300, 200, std::nullopt});
    DesignRows rows;
    // The limit of 5 is what the typing cases in TextChangeRules run into; the row fields are
    // given none.
    rows.add(Kind::EditField, "field", -1, {10, 10, 100, 20}).limit = 5;
    for (int i = 0; i < 3; ++i) rows.add(Kind::EditField, "row", i, {10, 40 + 25 * i, 100, 20});
    rows.add(Kind::PopupMenu, "popup", -1, {150, 10, 100, 20});
    rows.add(Kind::GroupBox, "group", -1, {150, 40, 120, 30});
    // The two buttons share the parent "group", which makes them exclude each other, and "yes"
    // starts out selected.
    for (auto [name, left, selected] : {std::tuple{"yes", 152, true}, std::tuple{"no", 210, false}}) {
      ControlDesign& r = rows.add(Kind::RadioButton, name, -1, {left, 42, 50, 20});
      r.text = name;
      r.parent = "group";
      r.value = selected;
    }
    rows.add(Kind::StaticText, "label", -1, {150, 80, 60, 16}).text = "Label";
    // The flags, not the names, tie Return to "ok" and Escape to "cancel".
    for (auto [name, left, isDefault] : {std::tuple{"ok", 150, true}, std::tuple{"cancel", 220, false}}) {
      ControlDesign& b = rows.add(Kind::PushButton, name, -1, {left, 160, 60, 25});
      b.text = name;
      b.isDefault = isDefault;
      b.isCancel = !isDefault;
    }
    // Must come before the handlers are set, because the accessors below need the controls to
    // exist.
    build(*this, rows.rows);

    field().TextChange = [this] { log.push_back("field:" + field().text()); };
    field().GotFocus = [this] { log.push_back("field:got"); };
    field().LostFocus = [this] { log.push_back("field:lost"); };
    for (int i = 0; i < 3; ++i) {
      EditField& r = row(i);
      // r refers to the control itself and not to the loop's variable, so the handler stays valid
      // after the loop. The index is asked of the control when the event comes.
      r.TextChange = [this, &r] { log.push_back("row" + std::to_string(r.index())); };
      r.GotFocus = [this, &r] { log.push_back("row" + std::to_string(r.index()) + ":got"); };
    }
    popup().Change = [this] { log.push_back("popup:" + popup().text()); };
    yes().Action = [this] { log.push_back("yes"); };
    no().Action = [this] { log.push_back("no"); };
    // Logged before hiding, and hiding is what ends a modal showing.
    ok().Action = [this] {
      log.push_back("ok");
      hide();
    };
    cancel().Action = [this] {
      log.push_back("cancel");
      hide();
    };
  }
};

// A second window without controls, used to see whether the window beneath a modal one is
// activated again.
class Other final : public Window {
 public:
  int activations = 0;
  void Activate() override { ++activations; }

 private:
  friend class WindowSlot<Other>;
  Other() : Window("Other") {}
};

}  // namespace win

namespace {

using kv::testing::windowAs;

WindowSlot<win::Probe> probeSlot;
WindowSlot<win::Other> otherSlot;
// A call may build the window: the slot makes it on first use and makes a new one after a close.
win::Probe& Probe() { return probeSlot.get(); }
win::Other& Other() { return otherSlot.get(); }

class LayerRules : public ::testing::Test {
 protected:
  HeadlessServices* hs = nullptr;
  // Each test starts from a reset application with services of its own. The raw pointer is taken
  // before the move, because afterwards s is empty and the application owns the object.
  void SetUp() override {
    app().reset();
    auto s = std::make_unique<HeadlessServices>();
    hs = s.get();
    app().setServices(std::move(s));
  }
};

TEST_F(LayerRules, TextChangeRules) {
  struct Case {
    const char* what;
    std::function<void(win::Probe&)> act;
    std::vector<std::string> expected;
    std::string finalText;
  };
  const std::vector<Case> cases = {
      {"code-set text raises the change before returning",
       [](win::Probe& w) {
         w.field().setText("12.30");
         // Standing after the field's entry, this shows that the handler ran inside setText and
         // was not put off.
         w.log.push_back("after");
       },
       {"field:12.30", "after"},
       "12.30"},
      {"setting the text the field holds raises nothing",
       [](win::Probe& w) {
         w.field().setText("a");
         w.field().setText("a");
       },
       {"field:a"},
       "a"},
      {"code may set more than the limit",
       [](win::Probe& w) { w.field().setText("1234567"); },
       {"field:1234567"},
       "1234567"},
      {"typing stops at the limit, one change per character",
       [](win::Probe& w) {
         w.field().setFocus();
         // Drops the entry that gaining focus made, so that only the typing is compared.
         w.log.clear();
         w.field().typeText("abcdefg");
       },
       {"field:a", "field:ab", "field:abc", "field:abcd", "field:abcde"},
       "abcde"},
      {"a single-line field drops line breaks from code",
       [](win::Probe& w) { w.field().setText("a\r\nb"); },
       {"field:ab"},
       "ab"},
      {"a person's edit reports the whole text once",
       [](win::Probe& w) { w.field().editedByPerson("x\ny"); },
       {"field:xy"},
       "xy"},
      {"typing replaces the selection a click made",
       [](win::Probe& w) {
         w.field().setText("old");
         // The click selects "old", which is why the single typed letter replaces the text instead
         // of being added to it.
         w.field().click();
         w.log.clear();
         w.field().typeText("n");
       },
       {"field:n"},
       "n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each case, so that no text or selection carries over from the one before.
    app().reset();
    win::Probe& w = Probe();
    w.log.clear();
    c.act(w);
    EXPECT_EQ(w.log, c.expected);
    EXPECT_EQ(w.field().text(), c.finalText);
  }
}

// A field may hold megabytes (a value from a damaged file, a paste), and every operation on it must stay a
// few passes over the text: five operations on a text of 9 MB ask for a few copies of it, while splitting the
// text into one string per character, as a field once did to count them, asks for 32 bytes for each of its
// eight million characters each time.
TEST_F(LayerRules, AFieldWorksOnALongTextInAFewPassesOverIt) {
  std::string big;
  for (int i = 0; i < (1 << 20); ++i) big += "abcdefg\xC3\xA9";  // 9 MB; é is two bytes
  // Len counts characters, not bytes: each of the 2^20 pieces is nine bytes but eight characters.
  const int counted = Len(big);
  ASSERT_EQ(counted, 8 << 20);

  EditField& f = Probe().row(0);
  const std::size_t asked = bytesAskedFor([&] {
    f.setText(big);
    f.selectAll();
    // The text ends in f, g, é, so this selects f and g. Typing "xy" replaces them and the
    // backspace removes the y, which leaves x before the é and the caret at counted - 3 + 1 =
    // counted - 2.
    f.setSelection(counted - 3, 2);
    f.typeText("xy");
    f.typeText("\b");
  });
  // The bound is about 113 MB. Splitting the text into strings just once would ask for 32 bytes
  // times 8,388,608 characters, about 268 MB, and so fail.
  EXPECT_LT(asked, 12 * big.size()) << asked << " bytes asked for, for a text of " << big.size();
  EXPECT_EQ(f.text(), big.substr(0, big.size() - 4) + "x\xC3\xA9");
  EXPECT_EQ(f.selStart(), counted - 2);
  // Cleared, or given a short text, the field lets go of the megabytes with the text.
  for (const char* shorter : {"", "a short title"}) {
    f.setText(big);
    f.setText(shorter);
    EXPECT_EQ(f.text(), shorter);
    // Checks the capacity, because a string given a short value may otherwise hold on to its old
    // large buffer.
    EXPECT_LT(f.text().capacity(), 64u) << '"' << shorter << '"';
  }
}

// Read-only stops typing but not code: setText still puts the value in.
TEST_F(LayerRules, ReadOnlyFieldRefusesTyping) {
  win::Probe& w = Probe();
  w.row(0).setReadOnly(true);
  w.row(0).setText("00.00");
  w.log.clear();
  w.row(0).typeText("9");
  EXPECT_EQ(w.row(0).text(), "00.00");
  EXPECT_TRUE(w.log.empty());
}

TEST_F(LayerRules, PopupRefillIsSilentButChoosingIsNot) {
  win::Probe& w = Probe();
  w.log.clear();
  w.popup().addRow("one");
  w.popup().addRow("two");
  w.popup().deleteAllRows();
  w.popup().addRow("three");
  EXPECT_TRUE(w.log.empty());
  // Choosing a row from code raises Change too, but only when the index really changes, so the
  // second call adds nothing to the log.
  w.popup().setListIndex(0);
  w.popup().setListIndex(0);
  EXPECT_EQ(w.log, std::vector<std::string>{"popup:three"});
}

TEST_F(LayerRules, ArrayMembersKeepTheirIndexAndAreReachedByIt) {
  win::Probe& w = Probe();
  EXPECT_EQ(w.memberCount("row"), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.row(i).index(), i);
  // An index past the last member gives a null pointer and not an error.
  EXPECT_EQ(w.find("row", 3), nullptr);
  w.log.clear();
  w.row(2).setText("x");
  w.row(0).setText("y");
  EXPECT_EQ(w.log, (std::vector<std::string>{"row2", "row0"}));
}

TEST_F(LayerRules, MouseDownRunsFirstAndCanConsumeTheClick) {
  win::Probe& w = Probe();
  std::vector<int> seenModifiers;
  w.row(1).MouseDown = [&](int, int) {
    seenModifiers.push_back(app().modifiers());
    // Any nonzero result consumes the click. With Option and Command the masked value is 0, so the
    // click goes on and gives focus.
    return app().modifiers() & kShift;  // consume shift-clicks only
  };
  w.log.clear();
  w.row(1).click(kShift);
  EXPECT_TRUE(w.log.empty()) << "a consumed click gives no focus";
  w.row(1).click(kOption | kCommand);
  EXPECT_EQ(w.log, std::vector<std::string>{"row1:got"});
  EXPECT_EQ(seenModifiers, (std::vector<int>{kShift, kOption | kCommand}));
  EXPECT_EQ(app().modifiers(), 0) << "modifiers last only for the click";
}

TEST_F(LayerRules, FocusMovesWithLostThenGot) {
  win::Probe& w = Probe();
  w.field().click();
  w.log.clear();
  // The field losing focus is told first, so its handler can finish before the next field's
  // begins.
  w.row(0).click();
  EXPECT_EQ(w.log, (std::vector<std::string>{"field:lost", "row0:got"}));
}

TEST_F(LayerRules, RadioButtonsInOneGroupExcludeEachOther) {
  win::Probe& w = Probe();
  EXPECT_TRUE(w.yes().value());
  w.log.clear();
  // Selecting "no" clears "yes" without running the Action of "yes", so the log holds one entry.
  w.no().click();
  EXPECT_FALSE(w.yes().value());
  EXPECT_TRUE(w.no().value());
  EXPECT_EQ(w.log, std::vector<std::string>{"no"});
  w.no().setValue(true);
  EXPECT_EQ(w.log.size(), 1u) << "selecting the selected button raises nothing";
}

TEST_F(LayerRules, ShowModalReturnsWhenTheWindowHides) {
  // The script plays the person while the window is up. It has to be set before showModal, which
  // does not return until the window is hidden.
  hs->onModal([](Window& w) { windowAs<win::Probe>(w).ok().click(); });
  Probe().showModal();
  EXPECT_FALSE(Probe().visible());
  // Hiding does not close the window, so this is the same object with its log intact.
  EXPECT_EQ(Probe().log.back(), "ok");
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"Probe"});
}

TEST_F(LayerRules, ModalShowingsNestAndTheWindowBelowIsActivatedAgain) {
  std::vector<std::string> order;
  Other().show();
  const int before = Other().activations;
  hs->onModal([&](Window& w) {
    windowAs<win::Probe>(w);
    order.push_back("probe shown");
    // Set from inside the outer script, so it serves the next modal showing, the one started just
    // below.
    hs->onModal([&](Window& inner) {
      order.push_back("inner shown");
      inner.hide();
    });
    Other().showModal();  // already shown, not modal: runs its own modal loop over the probe
    order.push_back("inner returned");
    // Hides the probe, which lets the outer showModal return once this script is done.
    Probe().cancel().click();
  });
  Probe().showModal();
  order.push_back("outer returned");
  EXPECT_EQ(order, (std::vector<std::string>{"probe shown", "inner shown", "inner returned", "outer returned"}));
  // Compared with the count taken after the first show, since that may already have activated the
  // window.
  EXPECT_GT(Other().activations, before);
}

TEST_F(LayerRules, ReturnAndEscapePressDefaultAndCancel) {
  struct Case {
    std::string key;
    std::string pressed;
  };
  for (const Case& c : {Case{"\r", "ok"}, Case{"\x1b", "cancel"}}) {
    SCOPED_TRACE(c.pressed);
    // Resetting gives a new window with an empty log, while the services behind hs stay in use.
    app().reset();
    hs->onModal([&](Window& w) { w.pressKey(c.key); });
    Probe().showModal();
    EXPECT_EQ(Probe().log.back(), c.pressed);
  }
}

TEST_F(LayerRules, TheFocusedFieldHearsEveryKeyFirstAndOnlyOnce) {
  win::Probe& w = Probe();
  std::vector<std::string> heard;
  w.field().KeyDown = [&](const std::string& key) {
    heard.push_back(key == "\r" ? "return" : key);
    // True keeps the key from going any further, so x is heard but not typed and the text stays
    // "a". Return is let through and reaches the default button.
    return key == "x";  // the field swallows x
  };
  w.field().click();
  w.log.clear();
  for (const char* key : {"a", "x", "\r"}) w.pressKey(key);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "x", "return"}));
  EXPECT_EQ(w.field().text(), "a");
  EXPECT_EQ(w.log.back(), "ok") << "Return still presses the default button";
}

TEST_F(LayerRules, WindowManagerCloseOnADialogPressesCancel) {
  // The close box runs the cancel button's Action, which only hides, so the window object and its
  // contents live on.
  hs->onModal([](Window& w) { w.closeBox(); });
  Probe().showModal();
  EXPECT_EQ(Probe().log.back(), "cancel");
  EXPECT_FALSE(Probe().isClosed());
}

TEST_F(LayerRules, CloseThenNextReferenceBuildsAfresh) {
  win::Probe* first = &Probe();
  EXPECT_EQ(first->opens, 1);
  first->field().setText("kept while hidden");
  // Hiding keeps the object and its texts; only close() empties the slot, and the next reference
  // then builds a window with empty fields.
  first->hide();
  EXPECT_EQ(&Probe(), first);
  EXPECT_EQ(Probe().field().text(), "kept while hidden");
  first->close();
  EXPECT_FALSE(probeSlot.exists());
  win::Probe& second = Probe();
  // The count is 1 and not 2, because it belongs to the new object, whose Open ran once.
  EXPECT_EQ(second.opens, 1);
  EXPECT_EQ(second.field().text(), "");
  app().collectClosed();
}

TEST_F(LayerRules, TimersFireOnlyWhileRunning) {
  Timer t("t");
  int ticks = 0;
  t.Action = [&] { ++ticks; };
  t.fire();
  t.setMode(Timer::Multiple);
  t.fire();
  t.fire();
  // The ticks add up to 3: none while off, two in Multiple, one in Single. A Single timer turns
  // itself off after firing, so the last call does nothing.
  t.setMode(Timer::Single);
  t.fire();
  t.fire();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(t.mode(), Timer::Off);
}

TEST_F(LayerRules, ContextualMenuIsFilledOnOpenAndReportsTheChosenText) {
  ContextualMenu m("menu");
  std::string chosen;
  m.Open = [&] {
    m.append("a");
    m.append("b");
  };
  m.Action = [&](const std::string& item) { chosen = item; };
  // Answers are zero-based row numbers, so 1 picks "b". The second popup finds none left, Action
  // is not run and chosen keeps its value.
  hs->popupAnswers.push_back(1);
  m.popup(0, 0);
  m.popup(0, 0);  // no answer: nothing chosen
  EXPECT_EQ(chosen, "b");
  ASSERT_EQ(hs->popupsShown.size(), 2u);
  EXPECT_EQ(hs->popupsShown[1], (std::vector<std::string>{"a", "b"})) << "refilled, not appended twice";
}

TEST_F(LayerRules, HeldKeys) {
  app().setKeyDown(kKeyF1, true);
  app().setKeyDown(kKeyF2, true);
  // Letting go of one key must leave the other held, so the keys are tracked separately.
  app().setKeyDown(kKeyF1, false);
  EXPECT_FALSE(app().keyIsDown(kKeyF1));
  EXPECT_TRUE(app().keyIsDown(kKeyF2));
}

// The window presets decide whether a person may resize the window and between which sizes.
TEST_F(LayerRules, WindowPresetsGiveTheirSizeLimits) {
  struct Case {
    const char* what;
    WindowDesign design;
    int minW, minH, maxW, maxH;
    bool resizable;
  };
  // Left, top, width and height. The fixed preset takes 300 by 200 as both its smallest and
  // largest size, while the resizable one is given its own minimum of 250 by 150.
  const Rect r{10, 20, 300, 200};
  const std::vector<Case> cases = {
      {"dialog", dialogDesign("D", Frame::ModalDialog, r, kWhite), 64, 64, 32000, 32000, false},
      {"fixed", fixedDesign("F", Frame::Document, r), 300, 200, 300, 200, false},
      {"resizable", resizableDesign("R", Frame::MovableModal, r, 250, 150), 250, 150, 32000, 32000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window w("preset");
    applyDesign(w, c.design);
    EXPECT_EQ(w.bounds(), r);
    EXPECT_EQ(w.minWidth(), c.minW);
    EXPECT_EQ(w.minHeight(), c.minH);
    EXPECT_EQ(w.maxWidth(), c.maxW);
    EXPECT_EQ(w.maxHeight(), c.maxH);
    // Checked apart from the sizes, because the dialog has limits as wide as 64 to 32000 and still
    // may not be resized.
    EXPECT_EQ(w.resizable(), c.resizable);
  }
}

}  // namespace
}  // namespace kv
