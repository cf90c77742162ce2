// The platform's application events and menus: which handler a chosen item reaches, when an item is
// available, what quitting does, the order of the launch events, and failures that escape a handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "claimed_failures.h"
#include "platform/application.h"
#include "platform/menu.h"

namespace kv {
namespace {

using Kind = MenuItem::Kind;
using TextAction = MenuItem::TextAction;

// Points at the running fixture's log so that handlers without captures can write to it. It is
// null between tests, and note then does nothing, so a late event cannot write into a destroyed
// log.
std::vector<std::string>* gLog = nullptr;

void note(const std::string& what) {
  if (gLog) gLog->push_back(what);
}

// A window whose enabling and menu handlers a test sets.
class MenuWindow final : public Window {
 public:
  explicit MenuWindow(std::string name) : Window(std::move(name)) {}
  std::vector<std::string> enables;
  bool keepOpen = false;
  // The lookup goes through the application, not through this window's own bar, so it also works
  // for a window that carries none. Names that are not found are skipped.
  void EnableMenuItems() override {
    for (const std::string& n : enables)
      if (MenuItem* i = Application::instance().menuItem(n)) i->setEnabled(true);
  }
  void Close() override { note("close " + className()); }
  // Asked when the close box is used; true keeps the window open and no Close event follows.
  bool CancelClose() override { return keepOpen; }
};

class TestApp final : public ApplicationObject {
 public:
  std::vector<std::string> enables;
  bool claims = true;
  // The note comes before the hook runs, so "open" is logged even when onOpen throws.
  void Open() override {
    note("open");
    if (onOpen) onOpen();
  }
  void Close() override { note("app close"); }
  void OpenDocument(const std::filesystem::path& f) override { note("document " + f.string()); }
  void EnableMenuItems() override {
    for (const std::string& n : enables)
      if (MenuItem* i = menuBar()->find(n)) i->setEnabled(true);
  }
  // Rethrowing is the way to get at the message inside the exception_ptr. The return value decides
  // what dispatch does: true ends the failure here, false lets it travel on to the caller.
  bool UnhandledException(std::exception_ptr e) override {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      note(std::string("failure ") + x.what());
    }
    return claims;
  }
  std::function<void()> onOpen;
};

class MenuDispatch : public ::testing::Test {
 protected:
  // One test below calls this again in its loop to get a new bar, application object and services,
  // so it has to build all of them and rely on nothing left by an earlier run.
  void SetUp() override {
    Application::instance().reset();
    auto s = std::make_unique<HeadlessServices>();
    hs = s.get();
    app().setServices(std::move(s));
    gLog = &log;

    bar = std::make_unique<MenuBar>();
    MenuItem& file = bar->append(std::make_unique<MenuItem>("File", "File"));
    file.append(std::make_unique<MenuItem>("FileSave", "Save", "S"));
    file.append(std::make_unique<MenuItem>("FileSaveAs", "Save as", "shift-S"));
    file.append(std::make_unique<MenuItem>("FilePrintInvoice", "Print Invoice", "i"));
    file.append(std::make_unique<MenuItem>("", "-"));
    // The kind, not the name, makes this the quit item: it is available without anyone enabling
    // it, and choosing it ends the program unless a handler returns true.
    file.append(std::make_unique<MenuItem>("FileQuit", "Quit", "Q", Kind::Quit));
    MenuItem& edit = bar->append(std::make_unique<MenuItem>("", "Edit"));
    edit.append(std::make_unique<MenuItem>("EditCopy", "Copy", "C")).setTextAction(TextAction::Copy);

    auto a = std::make_unique<TestApp>();
    testApp = a.get();
    // The bar is handed out as a plain pointer here and to the windows. The fixture owns it, so it
    // must outlive both.
    testApp->setMenuBar(bar.get());
    // Returning false means not handled, or for Quit not cancelled. The names are literals, so the
    // pointers captured by value stay good.
    for (const char* n : {"FileSave", "FileSaveAs", "FilePrintInvoice", "FileQuit"})
      testApp->bindMenu(n, [n] {
        note(std::string("app ") + n);
        return false;
      });
    app().setApplicationObject(std::move(a));
  }
  void TearDown() override {
    // The windows go before the bar they point at.
    windows.clear();
    // gLog is cleared last because dropping windows and the application may still raise events
    // that note something.
    Application::instance().reset();
    gLog = nullptr;
  }

  // Shows the new window, which brings it to the front. The windows are held by pointer, so a
  // returned reference stays good when later calls make the vector grow.
  MenuWindow& window(const std::string& name, bool carriesBar = true) {
    windows.push_back(std::make_unique<MenuWindow>(name));
    MenuWindow& w = *windows.back();
    if (carriesBar) w.setMenuBar(bar.get());
    w.show();
    return w;
  }
  // The name must be in the bar; the result of find is used without a check for null.
  bool enabled(const std::string& name) { return bar->find(name)->enabled(); }

  HeadlessServices* hs = nullptr;
  TestApp* testApp = nullptr;
  std::unique_ptr<MenuBar> bar;
  std::vector<std::unique_ptr<MenuWindow>> windows;
  std::vector<std::string> log;
};

TEST_F(MenuDispatch, EnablingStartsFromNothingAndAddsTheApplicationsAndTheFrontWindows) {
  struct Case {
    const char* what;
    std::vector<std::string> appEnables, windowEnables;
    bool save, saveAs, quit;
  };
  const std::vector<Case> cases = {
      {"nobody enables anything: only Quit", {}, {}, false, false, true},
      {"the application alone", {"FileSaveAs"}, {}, false, true, true},
      {"the window adds to the application", {"FileSaveAs"}, {"FileSave"}, true, true, true},
      {"the window alone", {}, {"FileSave", "FileQuit"}, true, false, true},
  };
  MenuWindow& w = window("front");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Left over from the last use: the enabling must start afresh.
    for (const char* n : {"FileSave", "FileSaveAs", "FilePrintInvoice"}) bar->find(n)->setEnabled(true);
    // The lists are replaced for each case, so one window serves the whole table. Print Invoice
    // was just switched on and no case names it, so finding it disabled afterwards proves that the
    // old state was wiped.
    testApp->enables = c.appEnables;
    w.enables = c.windowEnables;
    app().enableMenuItems();
    EXPECT_EQ(enabled("FileSave"), c.save);
    EXPECT_EQ(enabled("FileSaveAs"), c.saveAs);
    EXPECT_EQ(enabled("FileQuit"), c.quit);
    EXPECT_FALSE(enabled("FilePrintInvoice"));
    EXPECT_FALSE(enabled("EditCopy")) << "the text-editing items are the fields' business";
  }
}

TEST_F(MenuDispatch, AChosenItemGoesToTheFrontWindowFirstAndOnToTheApplication) {
  testApp->enables = {"FileSave", "FileSaveAs"};
  struct Case {
    const char* what;
    bool windowHasHandler, windowHandles;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"no handler of the window's", false, false, {"app FileSave"}},
      {"the window passes it on", true, false, {"window FileSave", "app FileSave"}},
      {"the window handles it", true, true, {"window FileSave"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case puts a new window in front of the earlier ones. In the third case the second
    // window still has its handler but lies behind, and the log shows that it is not asked.
    MenuWindow& w = window(c.what);
    if (c.windowHasHandler)
      w.bindMenu("FileSave", [&c] {
        note("window FileSave");
        return c.windowHandles;
      });
    log.clear();
    // True says that the item was available and was dispatched, not that a handler took care of
    // it: in the first two cases all the handlers return false.
    EXPECT_TRUE(app().chooseMenu("FileSave"));
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(MenuDispatch, AnItemThatIsNotAvailableDoesNothing) {
  testApp->enables = {"FileSaveAs"};
  // Having a handler does not make an item available. Nobody enables Save, so this one must stay
  // silent.
  window("front").bindMenu("FileSave", [] {
    note("window FileSave");
    return true;
  });
  // Besides the two disabled commands, this tries a menu's own title, the empty name that the
  // separator carries, a text item no field has enabled, and a name that is not in the bar.
  for (const char* n : {"FileSave", "FilePrintInvoice", "File", "", "EditCopy", "NoSuchItem"}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(app().chooseMenu(n));
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(app().chooseMenu("FileSaveAs"));
  EXPECT_EQ(log, std::vector<std::string>{"app FileSaveAs"});
}

TEST_F(MenuDispatch, QuitEndsTheProgramUnlessAHandlerCancelsIt) {
  struct Case {
    const char* what;
    bool cancel;
  };
  for (const Case& c : {Case{"not cancelled", false}, Case{"cancelled", true}}) {
    SCOPED_TRACE(c.what);
    log.clear();
    hs->quitRequested = false;
    // Binding the same name again replaces the handler from SetUp; if both ran, "app FileQuit"
    // would be logged twice.
    testApp->bindMenu("FileQuit", [&c] {
      note("app FileQuit");
      return c.cancel;
    });
    MenuWindow& w = window(std::string("window ") + c.what);
    EXPECT_TRUE(app().chooseMenu("FileQuit"));
    if (c.cancel) {
      EXPECT_EQ(log, std::vector<std::string>{"app FileQuit"});
      EXPECT_FALSE(hs->quitRequested);
      EXPECT_TRUE(w.visible());
    } else {
      // The application hears of the quit while its windows are still there, then they close.
      EXPECT_EQ(log, (std::vector<std::string>{"app FileQuit", "app close"}));
      EXPECT_TRUE(hs->quitRequested);
    }
  }
}

TEST_F(MenuDispatch, QuittingClosesTheWindowsAfterTheApplicationsCloseEvent) {
  class Slotted final : public Window {
   public:
    void Close() override { note("close Slotted"); }

   private:
    friend class WindowSlot<Slotted>;
    Slotted() : Window("Slotted") {}
  };
  // A window whose close button is named "close" has an accessor of that name beside the window's own
  // close; quitting closes it all the same.
  class WithCloseButton final : public Window {
   public:
    PushButton& close() { return get<PushButton>("close"); }
    void Close() override { note("close WithCloseButton"); }

   private:
    friend class WindowSlot<WithCloseButton>;
    WithCloseButton() : Window("WithCloseButton") { add(std::make_unique<PushButton>("close")); }
  };
  static WindowSlot<Slotted> slot;
  static WindowSlot<WithCloseButton> buttonSlot;
  slot.get().show();
  buttonSlot.get().show();
  // Quitting directly goes past the menu, so the FileQuit handler is not asked and leaves no note.
  // The two windows close in the order they were shown, and their slots are empty afterwards.
  app().quitProgram();
  EXPECT_EQ(log, (std::vector<std::string>{"app close", "close Slotted", "close WithCloseButton"}));
  EXPECT_FALSE(slot.exists());
  EXPECT_FALSE(buttonSlot.exists());
  EXPECT_TRUE(hs->quitRequested);
}

TEST_F(MenuDispatch, ACommandStillRunningIsNotStartedAgain) {
  testApp->enables = {"FileSave"};
  int starts = 0;
  // The inner choice is refused while the outer one runs, so starts grows by one for each outer
  // call. The second outer call shows that the mark is taken off again when the handler returns:
  // 1, then 2.
  testApp->bindMenu("FileSave", [&] {
    ++starts;
    // Chosen again while its own window would still be up.
    EXPECT_FALSE(app().chooseMenu("FileSave"));
    return false;
  });
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  EXPECT_EQ(starts, 2);
}

TEST_F(MenuDispatch, ShortcutsFindTheirItemWhetherOrNotItIsAvailable) {
  testApp->enables = {"FileSaveAs", "FilePrintInvoice"};
  struct Case {
    const char* typed;
    bool claimed;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"S", true, {}},  // Save is not available: the key is taken all the same, and does nothing
      {"shift-S", true, {"app FileSaveAs"}},
      {"I", true, {"app FilePrintInvoice"}},  // stored as "i": letter case does not matter
      {"i", true, {"app FilePrintInvoice"}},
      {"C", false, {}},  // Copy's key stays with the focused field
      {"X", false, {}},
      {"shift-X", false, {}},
  };
  window("front");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    log.clear();
    // The result tells whether the key was taken, not whether anything ran. "S" gives true with an
    // empty log, while "C" gives false so that the field can do the copying.
    EXPECT_EQ(app().chooseShortcut(c.typed), c.claimed);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(MenuDispatch, AWindowWithoutABarUsesTheApplicationsBar) {
  testApp->enables = {"FileSave"};
  MenuWindow& w = window("dialog", false);
  EXPECT_EQ(app().currentMenuBar(), bar.get());
  // The window has no bar, yet its enabling reaches the application's bar. Save as is enabled by
  // the window here and answered by the application's handler.
  w.enables = {"FileSaveAs"};
  EXPECT_TRUE(app().chooseShortcut("shift-S"));
  EXPECT_EQ(log, std::vector<std::string>{"app FileSaveAs"});
}

TEST_F(MenuDispatch, AFailureInAHandlerIsClaimedAndWhatItDidStays) {
  testApp->enables = {"FileSave"};
  int changed = 0;
  // The return type is spelled out because the body has no return statement from which bool could
  // be deduced.
  testApp->bindMenu("FileSave", [&]() -> bool {
    ++changed;
    throw std::runtime_error("disk on fire");
  });
  // Has to be alive before the failure happens: it collects the claimed failures in seen, which
  // the checks below read.
  testing::ExpectFailures expected;
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(log, std::vector<std::string>{"failure disk on fire"});
  // The hook hears what failed and in which event; that is the only trace a claimed failure leaves.
  ASSERT_EQ(expected.seen.size(), 1u);
  EXPECT_EQ(expected.seen[0].failure, "disk on fire");
  EXPECT_EQ(expected.seen[0].event, "menu item FileSave");
  // The program goes on: the next event is handled as usual, the same command included.
  EXPECT_TRUE(app().chooseMenu("FileSave"));
  // The mark against starting a running command twice must also come off when the handler throws;
  // otherwise the second choice would be refused and changed would stay 1.
  EXPECT_EQ(changed, 2);
}

TEST_F(MenuDispatch, AFailureNobodyClaimsIsThrownOn) {
  testApp->claims = false;
  // Thrown on, it is not a claimed failure: the hook hears nothing (the test's hook would fail the test).
  EXPECT_THROW(app().dispatch("test", [] { throw std::runtime_error("unclaimed"); }), std::runtime_error);
  // Without an application object there is nobody to claim the failure, so it is thrown on as
  // well. testApp must not be used after this.
  app().setApplicationObject(nullptr);
  EXPECT_THROW(app().dispatch("test", [] { throw std::runtime_error("no application"); }), std::runtime_error);
  EXPECT_TRUE(app().dispatch("test", [] {}));
}

TEST_F(MenuDispatch, AClaimedFailureNamesItsEventFromItsParts) {
  MenuWindow& w = window("mixer");
  // The 3 is the control's index and shows up in brackets, as in "mixer.mute(3)". The loose button
  // below belongs to no window, so its name stands alone with neither window nor index.
  const PushButton& mute = w.add(std::make_unique<PushButton>("mute", 3));
  const PushButton loose("loose");
  // These texts are named variables so that they live until the last case has been dispatched,
  // whatever an EventName keeps of its parts.
  const std::string item = "FileSave";
  const std::string key = "\r";
  const std::string document = "OpenDocument a.kvn";
  struct Case {
    EventName name;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"application Open", "application Open"},     {document, "OpenDocument a.kvn"},
      {{"menu item ", item}, "menu item FileSave"}, {{mute, " click"}, "mixer.mute(3) click"},
      {{loose, " MouseDown"}, "loose MouseDown"},   {{w, " close box"}, "mixer close box"},
      {{w, " key ", key}, "mixer key \r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    testing::ExpectFailures expected;
    // False means that the action failed and the failure was claimed; an action that runs to its
    // end gives true.
    EXPECT_FALSE(app().dispatch(c.name, [] { throw std::runtime_error("failed"); }));
    ASSERT_EQ(expected.seen.size(), 1u);
    EXPECT_EQ(expected.seen[0].event, c.expected);
  }
}

TEST_F(MenuDispatch, DocumentsFromTheLaunchArriveAfterOpenHasFinished) {
  // Open waits on a window of its own (a modal splash, say) before it is done.
  testApp->onOpen = [this] {
    MenuWindow& splash = window("splash", false);
    // This has to be set before showModal, which runs it while the window is up. Hiding the window
    // is what ends the modal wait and lets Open carry on.
    hs->onModal([](Window& w) {
      note("splash up");
      w.hide();
    });
    splash.showModal();
    note("open done");
  };
  app().launched({"a.kvn", "b.kvn"});
  EXPECT_EQ(log, (std::vector<std::string>{"open", "splash up", "open done", "document a.kvn", "document b.kvn"}));
}

TEST_F(MenuDispatch, AFailureInOpenStillDeliversTheDocuments) {
  // Open fails after its own note and the application claims the failure, so the log reads open,
  // failure, document: the launch goes on to the file.
  testApp->onOpen = [] { throw std::runtime_error("open failed"); };
  testing::ExpectFailures expected;
  app().launched({"a.kvn"});
  ASSERT_EQ(expected.seen.size(), 1u);
  EXPECT_EQ(expected.seen[0].event, "application Open");
  EXPECT_EQ(log, (std::vector<std::string>{"open", "failure open failed", "document a.kvn"}));
}

TEST_F(MenuDispatch, CommandsButtonsAndWindowSwitchesFinishTheEditInProgressFirst) {
  struct Case {
    const char* what;
    std::function<void(MenuWindow&)> act;
    std::vector<std::string> after;  // what the act itself notes
  };
  const std::vector<Case> cases = {
      {"a chosen item", [](MenuWindow&) { app().chooseMenu("FileSave"); }, {"app FileSave"}},
      {"its shortcut", [](MenuWindow&) { app().chooseShortcut("S"); }, {"app FileSave"}},
      {"Quit", [](MenuWindow&) { app().chooseMenu("FileQuit"); }, {"app FileQuit", "app close"}},
      {"a button of the window", [](MenuWindow& w) { w.get<PushButton>("print").click(); }, {"print"}},
      {"another window in front", [this](MenuWindow&) { window("over"); }, {}},
      {"the window hides", [](MenuWindow& w) { w.hide(); }, {}},
  };
  // The same for a cell whose editor is open and for a field typed into and not yet left.
  const std::vector<std::string> edits = {"cell 0,1=Hall", "field lost"};
  for (const Case& c : cases)
    for (const std::string& edit : edits) {
      SCOPED_TRACE(std::string(c.what) + ", " + edit);
      // The windows go first because SetUp replaces the bar they point at. SetUp is called by hand
      // because the test framework runs it once per test, not once per combination.
      windows.clear();
      Application::instance().reset();
      SetUp();
      testApp->enables = {"FileSave"};
      MenuWindow& w = window("editing");
      auto& grid = w.add(std::make_unique<ListBox>("grid"));
      grid.setBounds({0, 0, 200, 100});
      grid.setColumnCount(2);
      grid.addRow("unit");
      grid.setCellEditable(0, 1, true);
      grid.CellAction = [&grid](int r, int col) {
        note("cell " + std::to_string(r) + "," + std::to_string(col) + "=" + grid.cell(r, col));
      };
      auto& field = w.add(std::make_unique<EditField>("field"));
      field.setBounds({0, 110, 100, 20});
      field.LostFocus = [] { note("field lost"); };
      auto& print = w.add(std::make_unique<PushButton>("print"));
      print.setBounds({0, 140, 60, 20});
      print.Action = [] { note("print"); };
      if (edit == "field lost") {
        field.click();
        // The typing matters: a field that has merely been clicked has no edit in progress, and a
        // command would then raise no LostFocus.
        field.typeText("x");
      } else {
        ASSERT_TRUE(grid.openEditor(0, 1));
        grid.setEditorText("Hall");
      }
      log.clear();
      c.act(w);
      // The edit's note must stand first, before anything the act notes. For Quit with the open
      // cell that gives "cell 0,1=Hall", "app FileQuit", "app close", so handlers work with the
      // finished text.
      std::vector<std::string> expected{edit};
      expected.insert(expected.end(), c.after.begin(), c.after.end());
      EXPECT_EQ(log, expected);
      // Finished once: the next command finds nothing in progress, and the field keeps the focus.
      log.clear();
      app().chooseMenu("FileSave");
      EXPECT_EQ(std::count(log.begin(), log.end(), edit), 0);
      // A hidden window is left out, since hiding may take the focus away. Where the window is
      // still up, LostFocus was raised although the field still has the focus.
      if (edit == "field lost" && w.visible()) {
        EXPECT_TRUE(field.hasFocus());
      }
    }
}

TEST_F(MenuDispatch, TheEditMenusTextItemsAndAFieldMerelyFocusedFinishNothing) {
  MenuWindow& w = window("editing");
  auto& field = w.add(std::make_unique<EditField>("field"));
  field.setBounds({0, 0, 100, 20});
  field.LostFocus = [] { note("field lost"); };
  testApp->enables = {"FileSaveAs"};
  // Two steps are checked in one log. Save as runs while the field has focus but nothing typed,
  // then Copy is chosen with "x" typed. A LostFocus from either would add an entry.
  field.click();
  app().chooseMenu("FileSaveAs");
  field.typeText("x");
  app().chooseMenu("EditCopy");
  EXPECT_EQ(log, std::vector<std::string>{"app FileSaveAs"});
}

TEST_F(MenuDispatch, ADocumentWindowsCloseBoxCanKeepItOpen) {
  MenuWindow& kept = window("kept");
  kept.keepOpen = true;
  // The close box asks CancelClose first. As that returns true, the window stays visible and its
  // Close event is not raised; the second window answers false and is closed.
  kept.closeBox();
  EXPECT_TRUE(kept.visible());
  EXPECT_FALSE(kept.isClosed());
  MenuWindow& gone = window("gone");
  gone.closeBox();
  EXPECT_TRUE(gone.isClosed());
  EXPECT_EQ(log, std::vector<std::string>{"close gone"});
}

TEST_F(MenuDispatch, AWindowKeptForTheWholeRunIsHiddenByItsCloseBox) {
  // With a cancel button the close box presses it; without one it hides the window.
  MenuWindow& withButton = window("withButton");
  withButton.setCloseBoxHides(true);
  auto& exit = withButton.add(std::make_unique<PushButton>("exit"));
  exit.setCancel(true);
  // The close box does no more than press this button, so the action has to hide the window
  // itself.
  exit.Action = [&withButton] {
    note("exit");
    withButton.hide();
  };
  withButton.closeBox();
  MenuWindow& plain = window("plain");
  plain.setCloseBoxHides(true);
  plain.closeBox();
  for (MenuWindow* w : {&withButton, &plain}) {
    EXPECT_FALSE(w->visible());
    EXPECT_FALSE(w->isClosed());
  }
  // Neither window notes a close: hiding raises no Close event, and both can be shown again.
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
}

}  // namespace
}  // namespace kv
