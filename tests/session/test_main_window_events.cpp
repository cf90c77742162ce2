// The main window's own events and the behaviour shared by its fields: the client block, the hover
// highlight, the Shift-click rules, the renamable labels, the navigation, the function keys, the
// activation and the stopwatch.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/edit.h"
#include "app/surewindow.h"
#include "main_window_fixture.h"

namespace kv::testing {
namespace {

// These tests drive the main window with simulated typing, clicks, hovers, key presses and timer
// ticks, then compare field texts, colours, captions and the values in Module1 with what is
// expected. Many of them loop over a table of cases, with one window shared by the rows of a test,
// so flags and records are put back to a known state before the step being measured. Windows and
// menus that a click opens are handled through hs: an answer or handler is queued before the
// click, and the names and rows shown are read from it afterwards.
constexpr Color kCell = Color::hex(0x111111);
constexpr Color kTotal = Color::hex(0x333333);
constexpr Color kText = Color::hex(0x222222);

class MainWindowEvents : public MainWindowTest {
 protected:
  // The colours are set after the base set-up so that nothing it does can replace them. The three
  // values differ from one another, so a swapped or wrongly chosen colour shows up in a
  // comparison.
  void SetUp() override {
    MainWindowTest::SetUp();
    Module1::inputcell = kCell;
    Module1::totalcell = kTotal;
    Module1::inputtext = kText;
  }
};

// ------------------------------------------------------------------------------------------ client block

TEST_F(MainWindowEvents, ClientFieldsMarkTheSessionAndNormaliseWhenLeft) {
  struct Case {
    // A pointer to the accessor, not to a field, because the table is built without naming a
    // window; the loop applies it to the window of the running test.
    EditField& (win::kvwindow::*field)();
    const char* typed;
    const char* left;
  };
  const std::vector<Case> cases = {
      {&win::kvwindow::projectname, "demo tape", "Demo Tape"},
      {&win::kvwindow::companyname, "ACME records", "Acme Records"},
      {&win::kvwindow::clientname, "jo bloggs", "Jo Bloggs"},
      {&win::kvwindow::clientstreet, "high street", "High Street"},
      {&win::kvwindow::clientcity, "york", "York"},
      {&win::kvwindow::clientcounty, "north yorks", "North Yorks"},
      {&win::kvwindow::clientcode, "ab12 3cd", "AB12 3CD"},
      {&win::kvwindow::clientcountry, "france", "FRANCE"},
      // Contact details are kept as typed, but they are part of the session all the same.
      {&win::kvwindow::clientphone, "01234 567", "01234 567"},
      {&win::kvwindow::clientmobile, "07700 900", "07700 900"},
      {&win::kvwindow::clientemail, "Jo@Example.com", "Jo@Example.com"},
      {&win::kvwindow::clientwebsite, "www.Example.com", "www.Example.com"},
  };
  for (const Case& c : cases) {
    EditField& f = (w().*c.field)();
    SCOPED_TRACE(f.name());
    // Cleared for each row, since the row before has already set it and would otherwise make this
    // row pass without any marking of its own.
    Module1::TextHasChanged = false;
    typeInto(f, c.typed);
    EXPECT_TRUE(Module1::TextHasChanged);
    // Clicking another field takes the focus away, and that is when the text is normalised. The
    // changed flag is checked before this click, so it is the typing itself that has to set it.
    w().hourlyrate().click();
    EXPECT_EQ(f.text(), c.left);
  }
}

// The click enters the field without typing, so leaving it runs the normalising on an empty text,
// which must not gain any filler.
TEST_F(MainWindowEvents, LeavingAnEmptyClientFieldLeavesItEmpty) {
  w().clientcode().click();
  w().hourlyrate().click();
  EXPECT_EQ(w().clientcode().text(), "");
}

TEST_F(MainWindowEvents, ShiftClickRules) {
  struct Case {
    std::function<EditField&(win::kvwindow&)> field;
    int modifiers;
    const char* result;  // the field holds "12.34" before the click
  };
  // Wraps an accessor without arguments so that it fits the same column as the lambdas for indexed
  // fields such as songlen(19).
  auto single = [](EditField& (win::kvwindow::*f)()) {
    return [f](win::kvwindow& k) -> EditField& { return (k.*f)(); };
  };
  const std::vector<Case> cases = {
      {single(&win::kvwindow::projectname), kShift, ""},
      {single(&win::kvwindow::clientcountry), kShift | kOption, ""},
      {single(&win::kvwindow::clientphone), kShift | kCommand, ""},
      {single(&win::kvwindow::clientwebsite), kShift, "www."},
      {single(&win::kvwindow::clientname), kOption, "12.34"},
      {single(&win::kvwindow::clientname), kCommand, "12.34"},
      {single(&win::kvwindow::hourlyrate), kShift, ""},
      {single(&win::kvwindow::flatfee), kShift, ""},
      {single(&win::kvwindow::paidfield), kShift, "12.34"},  // the amount paid has no Shift-click
      {single(&win::kvwindow::cdcount), kShift, ""},
      {single(&win::kvwindow::zipcost), kShift, ""},
      {[](win::kvwindow& k) -> EditField& { return k.songlen(19); }, kShift, "00.00"},
      {[](win::kvwindow& k) -> EditField& { return k.songtitle(0); }, kShift, ""},
  };
  for (const Case& c : cases) {
    EditField& f = c.field(w());
    SCOPED_TRACE(::testing::Message() << f.name() << " modifiers " << c.modifiers);
    f.setText("12.34");
    // Cleared after setText, so that a mark left by filling the field cannot be mistaken for one
    // made by the click.
    Module1::TextHasChanged = false;
    f.click(c.modifiers);
    EXPECT_EQ(f.text(), c.result);
    // A clearing goes through the field's change handling like typing; a click that clears nothing
    // marks nothing.
    EXPECT_EQ(Module1::TextHasChanged, std::string(c.result) != "12.34");
    leaveField();
  }
}

TEST_F(MainWindowEvents, HoverSwapsTheRestColoursOnlyWhileHighlightIsOn) {
  struct Case {
    std::function<EditField&(win::kvwindow&)> field;
    Color restBack;
  };
  std::vector<Case> cases;
  for (const char* name :
       {"projectname", "clientcode", "clientwebsite", "hourlyrate", "flatfee", "adatcount", "zipcost"})
    cases.push_back({[name](win::kvwindow& k) -> EditField& { return k.get<EditField>(name); }, kCell});
  for (const char* name : {"date1", "starttime1", "stoptime1", "songtitle"})
    cases.push_back({[name](win::kvwindow& k) -> EditField& { return k.get<EditField>(name, 19); }, kCell});
  // The song length rests on the totals' colour, unlike the other fields in this table.
  cases.push_back({[](win::kvwindow& k) -> EditField& { return k.songlen(0); }, kTotal});

  for (const Case& c : cases) {
    EditField& f = c.field(w());
    SCOPED_TRACE(f.name());
    // Read before any hover. Once a highlighted hover has ended, the field keeps the Module1
    // colours instead of its design ones, so the rounds with the highlight off have to come first.
    const auto designBack = f.backColor(), designText = f.textColor();
    // An empty setting counts as off, just like "no".
    for (const char* off : {"no", ""}) {
      Module1::hilight = off;
      f.mouseEnter();
      f.mouseExit();
      EXPECT_EQ(f.backColor(), designBack);
      EXPECT_EQ(f.textColor(), designText);
    }
    // With the highlight on, the back takes the text colour and the text takes the cell colour,
    // for the song length too. Its back therefore goes to 0x222222 on entering and to 0x333333 on
    // leaving, where the other fields return to 0x111111.
    Module1::hilight = "yes";
    f.mouseEnter();
    EXPECT_EQ(f.backColor(), kText);
    EXPECT_EQ(f.textColor(), kCell);
    f.mouseExit();
    EXPECT_EQ(f.backColor(), c.restBack);
    EXPECT_EQ(f.textColor(), kText);
  }
}

TEST_F(MainWindowEvents, FieldsWithoutHoverStayAsDesigned) {
  // The highlight has to be on here; with it off, fields that do have a hover would pass as well.
  Module1::hilight = "yes";
  for (EditField* f : {&w().paidfield(), &w().total1(0), &w().showtotalhours()}) {
    const auto back = f->backColor();
    f->mouseEnter();
    EXPECT_EQ(f->backColor(), back) << f->name();
  }
}

// ------------------------------------------------------------------------------------------ labels

using Renaming = MainWindowEvents;

TEST_F(Renaming, EveryClickRenamesThroughTheEditor) {
  struct Case {
    StaticText& (win::kvwindow::*label)();
    const char* caption;
    bool escape;
    // Whether the rename marks the preferences as changed: the labels of the client block do,
    // those of the stock items do not.
    bool setting;
  };
  const std::vector<Case> cases = {
      {&win::kvwindow::project, "Album", false, true}, {&win::kvwindow::name, "Artist", true, true},
      {&win::kvwindow::Street, "", false, true},       {&win::kvwindow::city, "Town", false, true},
      {&win::kvwindow::country, "Land", false, true},  {&win::kvwindow::phone, "Tel", false, true},
      {&win::kvwindow::mobile, "Cell", false, true},   {&win::kvwindow::email, "Mail", false, true},
      {&win::kvwindow::web, "Site", false, true},      {&win::kvwindow::adatname, "ADAT tape", false, false},
      {&win::kvwindow::datname, "DAT", true, false},   {&win::kvwindow::cassname, "Tape", false, false},
      {&win::kvwindow::cdname, "CD-R", false, false},  {&win::kvwindow::zipname, "", false, false},
  };
  for (const Case& c : cases) {
    StaticText& label = (w().*c.label)();
    SCOPED_TRACE(label.name());
    Module1::prefshavechanged = false;
    Module1::TextHasChanged = false;
    std::string shownCaption;
    // The handler is set before the click because the editor runs inside it: by the time click
    // returns, the caption has been read, changed and applied.
    hs->onModal([&](Window& wnd) {
      auto& e = windowAs<win::edit>(wnd);
      shownCaption = e.Field().text();
      e.Field().selectAll();
      // Typing an empty string would leave the selected text in place, so an empty caption is made
      // by deleting the selection with a backspace.
      e.Field().typeText(*c.caption ? c.caption : "\b");
      if (c.escape) {
        // Escape is given both as a held key and as a key press, then released so that later rows
        // do not find it down. It applies the typed caption just as the button does: "Artist" is
        // kept.
        app().setKeyDown(kKeyEscape, true);
        e.pressKey("\x1b");
        app().setKeyDown(kKeyEscape, false);
      } else {
        e.Applybutt().click();
      }
    });
    const std::string before = label.caption();
    // The modifiers make no difference to a label: Shift and Option together still open the
    // editor, and a plain click does the same in the next test.
    label.click(kShift | kOption);
    EXPECT_EQ(shownCaption, before);
    EXPECT_EQ(label.caption(), c.caption);
    EXPECT_EQ(Module1::prefshavechanged, c.setting);
    // A caption is not part of the session, so renaming must not mark the session as changed.
    EXPECT_FALSE(Module1::TextHasChanged);
  }
}

TEST_F(Renaming, DoneWithoutAChangeStillMarksTheSettings) {
  // The button is pressed with the text untouched; the settings are marked by the closing of the
  // editor, not by a comparison of captions.
  hs->onModal([](Window& wnd) { windowAs<win::edit>(wnd).Applybutt().click(); });
  w().name().click();
  EXPECT_EQ(w().name().caption(), "Name");
  EXPECT_TRUE(Module1::prefshavechanged);
}

TEST_F(Renaming, LabelsFilledFromTheSettingsTakeNoClick) {
  for (StaticText* l : {&w().companyartist(), &w().countystate(), &w().codezip()}) {
    const std::string before = l->caption();
    l->click();
    EXPECT_EQ(l->caption(), before);
  }
  // The captions alone would not prove this, as an editor closed without a change leaves them the
  // same; the empty record shows that no window was opened.
  EXPECT_TRUE(hs->modalShown.empty());
  EXPECT_FALSE(Module1::prefshavechanged);
}

// ------------------------------------------------------------------------------------------ navigation

TEST_F(MainWindowEvents, ArrowChoosesTheSongAndOffersTheTwelveWindows) {
  const std::vector<std::string> rows = {
      "1 Track, cues and EFX widow",
      "2 Song Lyrics window",
      "3 Note pad",
      "4 Track sheet customise window",
      "5 Prefs window",
      "6 People window",
      "7 Player Base",
      "8 Midi window",
      "9 Session Diary",
      "0 Calculator",
      "H Help window",
      "T Tuner",
  };
  // Song 0 comes after 4 because sid starts at 0, and a click that did nothing would otherwise
  // pass for it.
  for (int row : {4, 0, 19}) {
    // Answers count from zero, so 5 picks the sixth row, "6 People window". It is queued first
    // because the menu asks for it during the click.
    hs->popupAnswers.push_back(5);
    w().PA(row).click();
    EXPECT_EQ(Module1::sid, row);
    // Stops the test here if no menu was shown, since back() on an empty vector is undefined.
    ASSERT_FALSE(hs->popupsShown.empty());
    EXPECT_EQ(hs->popupsShown.back(), rows);
  }
  // "6 People window" opens the people window each time.
  EXPECT_EQ(hs->modalShown, std::vector<std::string>(3, "peoplewindow"));
}

TEST_F(MainWindowEvents, AMenuRowOpensTheWindowItsFirstCharacterNames) {
  // Each of the twelve rows opens its window.
  const std::map<int, std::string> opened = {{0, "lbwindow"},  {1, "lyricswindow"},     {2, "noteswindow"},
                                             {3, "cuswindow"}, {4, "prefswindow"},      {5, "peoplewindow"},
                                             {6, "Pbwindow"},  {7, "Midiwindow"},       {8, "Dwindow"},
                                             {9, "Calwindow"}, {10, "DMDisplayWindow"}, {11, "twindow"}};
  for (int row = 0; row < 12; ++row) {
    SCOPED_TRACE(row);
    hs->modalShown.clear();
    hs->popupAnswers.push_back(row);
    w().PA(2).click();
    const auto it = opened.find(row);
    EXPECT_EQ(hs->modalShown, it == opened.end() ? std::vector<std::string>{} : std::vector<std::string>{it->second});
  }
  hs->modalShown.clear();
  // The handler is called directly with texts the menu does not offer. "Q Quit" and the empty text
  // open nothing, while "55" opens the preferences once because its first character is 5.
  for (const char* text : {"Q Quit", "", "55"}) w().ContextualMenu1_Action(text);
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"prefswindow"}) << "only a leading 5 names the preferences";
}

TEST_F(MainWindowEvents, MarkersChooseTheirSongOnlyWhenShown) {
  // Two different numbers, 6 and 8, neither of them the starting 0, so each later change of sid
  // can be traced to the marker just clicked.
  w().led(6).click();
  w().t(8).click();
  EXPECT_EQ(Module1::sid, 0) << "hidden markers take no click";
  w().led(6).setVisible(true);
  w().t(8).setVisible(true);
  w().led(6).click();
  EXPECT_EQ(Module1::sid, 6);
  w().t(8).click();
  EXPECT_EQ(Module1::sid, 8);
}

TEST_F(MainWindowEvents, BlankSheetButtonAsksAboutTheTrackCount) {
  // The question takes its number from tc, so this has to be set before the button is pressed.
  Module1::tc = "24";
  std::vector<std::string> asked;
  answerSure(*hs, false, &asked);
  w().tracksheetbutton().click();
  EXPECT_EQ(asked, std::vector<std::string>{"Print blank track sheet with multiples of 24 tracks?"});
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"surewindow"});
}

TEST_F(MainWindowEvents, PrintButtonsWithoutAPrinterOpenNoWindow) {
  // With no printer the invoice button opens nothing unless Option asks for the preferences first.
  for (int mods : {0, int{kShift}}) w().invoicebutton().click(mods);
  w().BevelButton4().click();
  EXPECT_TRUE(hs->modalShown.empty());
}

TEST_F(MainWindowEvents, FunctionKeysOpenTheirWindowsAndF4Nothing) {
  const std::map<int, std::string> opened = {
      {kKeyF1, "Pbwindow"},          {kKeyF2, "Midiwindow"}, {kKeyF3, "Dwindow"},    {kKeyF5, "peoplewindow"},
      {kKeyHelp, "DMDisplayWindow"}, {kKeyF6, "Calwindow"},  {kKeyF7, "noteswindow"}};
  for (int code : {kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyHelp, kKeyF6, kKeyF7}) {
    SCOPED_TRACE(code);
    hs->modalShown.clear();
    app().setKeyDown(code, true);
    // The character is the same for every key; what decides is the function key held down at that
    // moment. It is released after the press so that the next round sees just its own key.
    w().pressKey("a");
    app().setKeyDown(code, false);
    const auto it = opened.find(code);
    EXPECT_EQ(hs->modalShown, it != opened.end() ? std::vector<std::string>{it->second} : std::vector<std::string>{});
  }
}

TEST_F(MainWindowEvents, ActivationPutsTheWindowBackAtTopFifty) {
  w().show();
  // The top is moved to 300, away from 50, so the check can fail. Activation corrects the top
  // alone: the left edge stays at 120.
  w().setBounds({120, 300, 800, 640});
  // Any window shown over the main window and hidden again activates it.
  w().calculatehoursbutton().click(kOption);
  EXPECT_EQ(w().top(), 50);
  EXPECT_EQ(w().left(), 120);
}

TEST_F(MainWindowEvents, ActivationPutsHighlightedFieldsBackAtRest) {
  struct Case {
    const char* name;
    int index;
    bool lengthColumn;  // the song lengths rest on the totals' back colour
  };
  const std::vector<Case> cases = {
      {"projectname", -1, false}, {"clientcity", -1, false}, {"clientwebsite", -1, false}, {"date1", 0, false},
      {"starttime1", 7, false},   {"stoptime1", 19, false},  {"songtitle", 3, false},      {"songlen", 12, true},
      {"hourlyrate", -1, false},  {"flatfee", -1, false},    {"casscount", -1, false},     {"zipcost", -1, false},
  };
  w().show();
  // Activation loads the palette of this scheme over the colours from SetUp. The expected colours
  // below are therefore read from Module1 after the click and not taken from the constants.
  Module1::colorscheme = 2;
  Module1::hilight = "yes";
  // The fields are entered but not left, so they are all still highlighted when the other window
  // opens.
  for (const Case& c : cases) w().get<EditField>(c.name, c.index).mouseEnter();
  // The pointer is still over the fields when a window shown over the main window goes away.
  w().calculatehoursbutton().click(kOption);
  for (const Case& c : cases) {
    const EditField& f = w().get<EditField>(c.name, c.index);
    SCOPED_TRACE(f.name());
    EXPECT_EQ(f.backColor(), c.lengthColumn ? Module1::totalcell : Module1::inputcell);
    EXPECT_EQ(f.textColor(), Module1::inputtext);
  }
  // Without this, the loop above would also pass if activation had restored the fields but kept
  // the old palette.
  EXPECT_NE(Module1::inputcell, kCell) << "the scheme's own palette is in force";
}

// ------------------------------------------------------------------------------------------ stopwatch

class Stopwatch : public MainWindowTest {
 protected:
  // Fires the timer by hand, one call for each second, so hours can be counted without waiting. A
  // firing while the timer is off adds nothing, as the test of the buttons shows.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) w().Timer1().fire();
  }
  std::string shown() { return w().watch(0).caption() + ":" + w().watch(1).caption() + ":" + w().watch(2).caption(); }
};

TEST_F(Stopwatch, CountsTicksAndRollsOver) {
  struct Case {
    int ticks;  // from zero
    const char* shown;
  };
  // The rows sit on both sides of each carry: 3661 is 3600 + 60 + 1 and reads 01:01:01. The hours
  // do not wrap: 360000 / 3600 is 100, shown with three digits.
  const std::vector<Case> cases = {
      {1, "00:00:01"},    {59, "00:00:59"},   {60, "00:01:00"},   {61, "00:01:01"},
      {3599, "00:59:59"}, {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"},
  };
  for (const Case& c : cases) {
    // Brings the count back to zero without stopping the timer, so the ticks that follow are still
    // counted.
    w().resetbutt().click();
    ticks(c.ticks);
    EXPECT_EQ(shown(), c.shown) << c.ticks << " ticks";
  }
}

TEST_F(Stopwatch, RunsFromTheStartAndObeysItsButtons) {
  // The timer runs as soon as the window exists; the start button has not been pressed yet.
  EXPECT_EQ(w().Timer1().mode(), Timer::Multiple);
  ticks(5);
  w().stopbutt().click();
  EXPECT_EQ(w().Timer1().mode(), Timer::Off);
  // These three ticks fall while the watch is stopped, so it stays at the five counted before.
  ticks(3);
  EXPECT_EQ(shown(), "00:00:05");
  w().resetbutt().click();
  EXPECT_EQ(shown(), "00:00:00");
  EXPECT_EQ(w().Timer1().mode(), Timer::Off) << "reset leaves the timer as it was";
  w().startbutt().click();
  ticks(1);
  EXPECT_EQ(shown(), "00:00:01");
  w().resetbutt().click();
  // The timer was running when reset was pressed, so this tick counts without another press of
  // start.
  ticks(1);
  EXPECT_EQ(shown(), "00:00:01") << "reset while running counts on from zero";
}

}  // namespace
}  // namespace kv::testing
