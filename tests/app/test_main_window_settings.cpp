// What the main window takes from the settings in the running program: its colour scheme at every
// activation, the Prefs and Print Invoice buttons and the contextual menu's way to the preferences, and
// the stock counts that move the in-stock figures.
#include <string>
#include <vector>

#include "app/aboutwindow.h"
#include "program_fixture.h"

namespace kv::testing {
namespace {

class MainWindowSettings : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startQuietly();
  }

  // A window shown over the main window and gone again, which activates the main window.
  void activateMainWindow() { kv::aboutwindow().showModal(); }
};

TEST_F(MainWindowSettings, EveryActivationPaintsTheChosenSchemeAndMarksTheSettings) {
  struct Case {
    int scheme;
    bool applied;
  };
  const std::vector<Case> cases = {{3, true}, {5, true}, {1, true}, {0, false}, {6, false}};
  constexpr Color kElsewhere = Color::hex(0x010203);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    Module1::colorscheme = c.scheme;
    Module1::prefshavechanged = false;
    main().setBackColor(kElsewhere);
    main().setTop(300);
    activateMainWindow();
    EXPECT_EQ(main().top(), 50);
    EXPECT_EQ(Module1::prefshavechanged, c.applied);
    EXPECT_EQ(main().backColor() != std::optional<Color>(kElsewhere), c.applied);
    if (c.applied) {
      EXPECT_EQ(main().backColor(), std::optional<Color>(Module1::screens));
      EXPECT_EQ(Module1::colorscheme, c.scheme);
    }
  }
}

TEST_F(MainWindowSettings, ThePrefsButtonByItsModifiers) {
  struct Case {
    int mods;
    std::vector<std::string> shown;
    bool written;
  };
  const std::vector<Case> cases = {
      {0, {"prefswindow"}, false},        {kShift, {}, true},
      {kOption, {"cuswindow"}, false},    {kShift | kOption, {"cuswindow"}, false},
      {kCommand, {"prefswindow"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mods);
    std::error_code ec;
    fs::remove(prefsFile(), ec);
    hs->modalShown.clear();
    main().Prefs().click(c.mods);
    EXPECT_EQ(hs->modalShown, c.shown);
    EXPECT_EQ(fs::exists(prefsFile()), c.written);
  }
}

TEST_F(MainWindowSettings, PrintInvoiceWithOptionShowsThePreferencesFirst) {
  main().invoicebutton().click();
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
  main().invoicebutton().click(kOption);
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"greetings", "prefswindow"}));
}

TEST_F(MainWindowSettings, TheContextualMenusFifthItemShowsThePreferences) {
  for (int item : {4, 0, 10}) {
    hs->popupAnswers.push_back(item);
    main().PA(3).click();
  }
  // Row 0 is the track sheet's, row 10 the help viewer's; only row 4 names the preferences.
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"greetings", "prefswindow", "lbwindow", "DMDisplayWindow"}));
}

TEST_F(MainWindowSettings, WithTheStockSystemOnCountsMoveTheInStockFigures) {
  Module1::ss = "yes";
  auto& p = kv::prefswindow();
  p.adatsfield().setText("10");
  p.zipsfield().setText("4");
  Module1::adats = 10;
  Module1::prefshavechanged = false;

  typeInto(main().adatcount(), "3");
  EXPECT_EQ(p.adatsfield().text(), "7");
  typeInto(main().adatcount(), "1");
  EXPECT_EQ(p.adatsfield().text(), "9") << "two given back";
  typeInto(main().zipcount(), "6");
  EXPECT_EQ(p.zipsfield().text(), "-2");
  // The figure the settings hold moves only when a person leaves the preferences' field.
  EXPECT_EQ(Module1::adats, 10);
  EXPECT_FALSE(Module1::prefshavechanged);

  // Counts put in by code (a session opened, say) were used when they were typed.
  main().adatcount().setText("8");
  EXPECT_EQ(p.adatsfield().text(), "9");

  Module1::ss = "no";
  typeInto(main().adatcount(), "2");
  EXPECT_EQ(p.adatsfield().text(), "9");
}

}  // namespace
}  // namespace kv::testing
