// The preferences window: its form, what each activation shows, and how its fields, switches, choices,
// labels and closing buttons answer a person.
#include <climits>
#include <map>

#include "app/edit.h"
#include "app/menunames.h"
#include "platform/menu.h"
#include "platform/strings.h"
#include "prefs_fixture.h"

namespace kv::testing {
namespace {

// Drives the preferences window without a person at the screen: a test sets the Module1 settings
// or a field's text, then opens, clicks, types or moves the focus, and reads back the controls,
// the settings, the main window or the written file. Opening carries settings into the controls;
// clicks and leaving a field carry values back. Module1::prefshavechanged runs through nearly all
// of it, since it decides whether Exit writes. Putting text in by code does not mark a change
// while a key press does, so the choice between setText and typeText or pressKey matters in each
// test.
constexpr Color kMainBack = Color::hex(0x123456);
constexpr Color kMainLabel = Color::hex(0xA1B2C3);
// SetUp gives this value and the next to the palette, and paintMainWindow gives the same two to
// the flat-fee field, so both sources agree on what a repainted field looks like.
constexpr Color kMainCell = Color::hex(0x0F1E2D);
constexpr Color kMainText = Color::hex(0xF0E1D2);
// These differ from the colours above, so a field that activation leaves alone can be told from
// one it repaints.
constexpr Color kDesignText = Color::rgb(255, 250, 12);
constexpr Color kDesignBack = Color::rgb(53, 53, 53);

class PrefsWindowTest : public PrefsTest {
 protected:
  // The base set-up goes first, so the palette set here is what a test sees when it opens the
  // window.
  void SetUp() override {
    PrefsTest::SetUp();
    Module1::label = kMainLabel;
    Module1::inputcell = kMainCell;
    Module1::inputtext = kMainText;
  }

  win::prefswindow& p() { return kv::prefswindow(); }

  // The main window as a colour scheme leaves it: the preferences copy its back and flat-fee colours.
  void paintMainWindow() {
    // Has to run before open(), because the colours are copied at activation.
    auto& main = kv::kvwindow();
    main.setBackColor(kMainBack);
    main.flatfee().setBackColor(kMainCell);
    main.flatfee().setTextColor(kMainText);
  }

  // Shows the window, which activates it, and leaves it on screen.
  void open() { p().show(); }

  // A person puts text into a field and leaves it for another one.
  void typeAndLeave(EditField& f, const std::string& text) {
    // The field needs the focus first, or there would be nothing to leave and its leaving code
    // would not run.
    f.setFocus();
    f.setText(text);
    // The focus goes to abnfield, except when that is the field being left: focusing it again
    // would not leave it, so labelfield takes over.
    EditField& other = &f == &p().abnfield() ? p().labelfield() : p().abnfield();
    other.setFocus();
  }
};

// Looks at the window before its first activation, so these are the values of the form itself and
// not those that opening puts there.
TEST_F(PrefsWindowTest, TheFormHoldsItsControlsWithTheirDesignValues) {
  auto& w = p();
  EXPECT_EQ(w.title(), "Kestrovane - Prefs");
  EXPECT_EQ(w.frame(), Frame::ModalDialog);
  EXPECT_EQ(w.width(), 800);
  EXPECT_EQ(w.height(), 640);
  EXPECT_FALSE(w.resizable());
  EXPECT_EQ(w.backColor(), std::optional<Color>(Color::rgb(173, 173, 173)));
  EXPECT_EQ(w.top(), 50);
  EXPECT_FALSE(w.visible());

  std::map<Kind, int> kinds;
  // The seven kinds add up to the total: 69 + 71 + 8 + 4 + 1 + 4 + 7 = 164. A new control
  // therefore changes two numbers here, and a third if it joins a counted array.
  for (const Control* c : w.controls()) ++kinds[c->kind()];
  EXPECT_EQ(w.controls().size(), 164u);
  EXPECT_EQ(kinds[Kind::EditField], 69);
  EXPECT_EQ(kinds[Kind::StaticText], 71);
  EXPECT_EQ(kinds[Kind::BevelButton], 8);
  EXPECT_EQ(kinds[Kind::RadioButton], 4);
  EXPECT_EQ(kinds[Kind::PopupMenu], 1);
  EXPECT_EQ(kinds[Kind::PushButton], 4);
  EXPECT_EQ(kinds[Kind::Separator], 7);
  EXPECT_EQ(w.memberCount("St"), 71);
  EXPECT_EQ(w.memberCount("fxfield"), 10);
  EXPECT_EQ(w.memberCount("midifield"), 20);

  // The design values are the settings of a start without a prefs file.
  struct FieldDesign {
    const char* name;
    // -1 stands for a single control; 0 and up pick a member of a control array.
    int index;
    const char* text;
    // 0 does not mean that nothing fits: addtext has limit 0 and holds a whole sentence.
    int limit;
  };
  const std::vector<FieldDesign> fields = {
      {"mystudioname", -1, "your studio/business name here", 30},
      {"myname", -1, "", 0},
      {"mycountry", -1, "", 4},
      {"mywebsite", -1, "www.", 0},
      {"hourlyrate", -1, "15.00", 0},
      {"companyartist", -1, "company", 10},
      {"countystate", -1, "county ", 8},
      {"codezip", -1, "post code", 10},
      {"addtext", -1, "Please pay within 30 days. Thanks!", 0},
      {"addtaxfield", -1, "17.5", 0},
      {"abnfield", -1, "", 12},
      {"labelfield", -1, "Invoice", 12},
      {"adatname", -1, "adat", 10},
      {"cdname", -1, "blank cd", 10},
      {"zipname", -1, "Dvd", 10},
      {"adatprice", -1, "08.00", 0},
      {"datprice", -1, "05.00", 0},
      {"zipprice", -1, "01.50", 0},
      {"casssfield", -1, "?", 0},
      {"adatscfield", -1, "4", 0},
      {"zipscfield", -1, "2", 0},
      {"fxfield", 0, "Lexicon", 10},
      {"fxfield", 1, "Midiverb", 10},
      {"fxfield", 9, "", 10},
      {"midifield", 0, "Roland", 10},
      {"midifield", 1, "Pro 2000", 10},
      {"midifield", 19, "", 10},
  };
  for (const FieldDesign& f : fields) {
    SCOPED_TRACE(std::string(f.name) + " " + std::to_string(f.index));
    // Looks the control up by name and index, so a renamed field fails here even if its accessor
    // still compiles.
    const auto& e = w.get<EditField>(f.name, f.index);
    EXPECT_EQ(e.text(), f.text);
    EXPECT_EQ(e.limit(), f.limit);
    EXPECT_EQ(e.textColor(), std::optional<Color>(kDesignText));
    EXPECT_EQ(e.backColor(), std::optional<Color>(kDesignBack));
  }

  EXPECT_EQ(w.St(2).caption(), "If the visible information is not 'You',\rPlease fill out the form and click save.");
  EXPECT_EQ(w.St(7).caption(), "County/State/Prov");
  EXPECT_EQ(w.St(48).caption(), "F10");
  EXPECT_EQ(w.St(68).caption(), "Midi 20");
  for (const char* s : {"pitsbut", "piinbut", "cutbut", "addtaxbut", "cidbut", "swbut", "ssbut"}) {
    EXPECT_EQ(w.get<BevelButton>(s).caption(), "--") << s;
    EXPECT_FALSE(w.get<BevelButton>(s).value()) << s;
  }
  EXPECT_EQ(w.hilightbutton().caption(), "Hilight ON");
  // The form itself selects 16 tracks; activation replaces this with what Module1::tc says.
  EXPECT_TRUE(w.t16but().value());
  EXPECT_FALSE(w.t24but().value());
  EXPECT_EQ(w.signpopup().rows(), (std::vector<std::string>{"None", "£ -  Sterling", "$ -  Dollars", "€  - Euros"}));
  // No row is chosen until activation matches the sign, which is why a first start later shows row
  // 0 instead.
  EXPECT_EQ(w.signpopup().listIndex(), -1);
  EXPECT_EQ(w.done().caption(), "Exit");
  // Being both default and cancel button, Exit answers Return as well as Escape; a later test
  // closes the window with Escape.
  EXPECT_TRUE(w.done().isDefault());
  EXPECT_TRUE(w.done().isCancel());
  EXPECT_EQ(w.adatsfield().helpText(), "enter how many you have in stock here");
}

// Labels take the palette's label colour, while the window's back follows the main window. Fields
// are repainted too, apart from the two that keep their design.
TEST_F(PrefsWindowTest, ActivationTakesTheColoursOfTheMainWindowAndThePalette) {
  paintMainWindow();
  open();
  auto& w = p();
  EXPECT_EQ(w.backColor(), std::optional<Color>(kMainBack));
  for (int i = 0; i < 71; ++i) EXPECT_EQ(w.St(i).textColor(), std::optional<Color>(kMainLabel)) << i;
  for (const Control* c : w.controls()) {
    if (c->kind() != Kind::EditField) continue;
    SCOPED_TRACE(c->name() + " " + std::to_string(c->index()));
    // These two keep the form's own colours through activation, so a general repaint of all fields
    // would break this test.
    const bool keepsDesign = c->name() == "abnfield" || c->name() == "labelfield";
    EXPECT_EQ(c->backColor(), std::optional<Color>(keepsDesign ? kDesignBack : kMainCell));
    EXPECT_EQ(c->textColor(), std::optional<Color>(keepsDesign ? kDesignText : kMainText));
  }
  // Repainting must not count as a change, or merely opening and closing the window would write
  // the file.
  EXPECT_FALSE(Module1::prefshavechanged);
}

TEST_F(PrefsWindowTest, ActivationShowsTheCurrencySign) {
  struct Case {
    const char* cs;
    int row;
  };
  // A sign the popup does not know leaves the row shown before.
  const std::vector<Case> cases = {{"£", 1}, {"$", 2}, {"€", 3}, {"", 0}, {"¥", 0}};
  for (const Case& c : cases) {
    Module1::cs = c.cs;
    open();
    EXPECT_EQ(p().signpopup().listIndex(), c.row) << c.cs;
    // Choosing a row also writes the sign, as the popup test shows, so this checks that activation
    // hands back the same sign, even the unknown "¥".
    EXPECT_EQ(Module1::cs, c.cs);
    // Hiding makes the next open() a new activation; without it the next sign might never be
    // shown.
    p().hide();
  }
  EXPECT_FALSE(Module1::prefshavechanged);
}

TEST_F(PrefsWindowTest, ActivationShowsTheTrackCount) {
  struct Case {
    const char* tc;
    const char* selected;
  };
  // 24 is the fallback for a count without a button, as "12" shows. "16" comes last, when another
  // button is selected, so the form's own selection cannot pass for a result.
  const std::vector<Case> cases = {
      {"8", "t8but"}, {"32", "t32but"}, {"24", "t24but"}, {"12", "t24but"}, {"16", "t16but"}};
  for (const Case& c : cases) {
    Module1::tc = c.tc;
    open();
    // Goes through all four buttons, so a second one left on would fail as well as a missing one.
    for (const char* b : {"t8but", "t16but", "t24but", "t32but"})
      EXPECT_EQ(p().get<RadioButton>(b).value(), std::string(b) == c.selected) << c.tc << " " << b;
    // Showing 24 for "12" must not rewrite the setting: the stored count stays "12" until a button
    // is pressed.
    EXPECT_EQ(Module1::tc, c.tc);
    p().hide();
  }
}

// Differs from the bare form in two places: the form selects 16 tracks and no currency row, while
// opening after LoadPrefs gives 24 and row 0.
TEST_F(PrefsWindowTest, AFirstStartShowsTwentyFourTracksAndEveryFeatureOff) {
  LoadPrefs();
  hs->messages.clear();
  open();
  EXPECT_TRUE(p().t24but().value());
  EXPECT_EQ(p().signpopup().listIndex(), 0);
  EXPECT_EQ(p().pitsbut().caption(), "--");
  // The highlight button keeps its design caption although the empty switch counts as off.
  EXPECT_EQ(p().hilightbutton().caption(), "Hilight ON");
}

// A switch is on for "yes" in any case, so "YES" counts and "true" does not. Address labels are
// refilled only when wholly empty: the single space in St(5) survives.
TEST_F(PrefsWindowTest, ActivationShowsTheSwitchesAndRestoresEmptiedAddressLabels) {
  Module1::pits = "yes";
  Module1::piin = "YES";
  Module1::cut = "true";
  Module1::sw = "no";
  p().St(3).setCaption("");
  p().St(7).setCaption("");
  p().St(5).setCaption(" ");
  p().St(14).setCaption("");
  open();
  auto& w = p();
  EXPECT_EQ(w.pitsbut().caption(), "on");
  EXPECT_TRUE(w.pitsbut().value());
  EXPECT_EQ(w.piinbut().caption(), "on");
  EXPECT_EQ(w.cutbut().caption(), "--");
  EXPECT_FALSE(w.cutbut().value());
  EXPECT_EQ(w.swbut().caption(), "--");
  EXPECT_EQ(w.St(3).caption(), "Studio Name");
  // The restored text is not the form's own: St(7) starts as "County/State/Prov" and comes back
  // shorter. St(3) likewise returns with a capital N.
  EXPECT_EQ(w.St(7).caption(), "Cty/State/Prov");
  EXPECT_EQ(w.St(5).caption(), " ");
  EXPECT_EQ(w.St(14).caption(), "");  // not an address label
}

// Each switch is taken through off, on and off again. The first press turns "true" into "yes", and
// the second writes "no" instead of bringing "true" back.
TEST_F(PrefsWindowTest, ASwitchTogglesItsFlagAndMarksTheSettingsChanged) {
  struct Case {
    const char* button;
    std::string* flag;
  };
  const std::vector<Case> cases = {{"pitsbut", &Module1::pits}, {"piinbut", &Module1::piin},
                                   {"cutbut", &Module1::cut},   {"addtaxbut", &Module1::addtax},
                                   {"cidbut", &Module1::cid},   {"swbut", &Module1::sw},
                                   {"ssbut", &Module1::ss}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto& b = p().get<BevelButton>(c.button);
    *c.flag = "true";  // anything but "yes" is off
    // The previous switch left this set, so without the reset a button that never marks a change
    // would pass.
    Module1::prefshavechanged = false;
    b.click();
    EXPECT_EQ(*c.flag, "yes");
    EXPECT_EQ(b.caption(), "on");
    EXPECT_TRUE(b.value());
    EXPECT_TRUE(Module1::prefshavechanged);
    b.click();
    EXPECT_EQ(*c.flag, "no");
    EXPECT_EQ(b.caption(), "--");
    EXPECT_FALSE(b.value());
  }
}

TEST_F(PrefsWindowTest, TheHighlightButtonTogglesTheHighlight) {
  auto& b = p().hilightbutton();
  // The caption already reads ON before this press, so the first press shows in the value and the
  // setting; only the second changes the caption.
  b.click();
  EXPECT_EQ(Module1::hilight, "yes");
  EXPECT_EQ(b.caption(), "Hilight ON");
  EXPECT_TRUE(b.value());
  EXPECT_TRUE(Module1::prefshavechanged);
  b.click();
  EXPECT_EQ(Module1::hilight, "no");
  EXPECT_EQ(b.caption(), "Hilight OFF");
  EXPECT_FALSE(b.value());
}

TEST_F(PrefsWindowTest, TheTrackButtonsSetTheTrackCount) {
  p().t8but().click();
  EXPECT_EQ(Module1::tc, "8");
  EXPECT_TRUE(Module1::prefshavechanged);
  p().t32but().click();
  EXPECT_EQ(Module1::tc, "32");
  // The buttons exclude one another: choosing 32 releases 8 without a press on it.
  EXPECT_FALSE(p().t8but().value());
  // Pressing the button already selected still counts as a change.
  Module1::prefshavechanged = false;
  p().t32but().click();
  EXPECT_TRUE(Module1::prefshavechanged);
}

TEST_F(PrefsWindowTest, TheCurrencyPopupSetsTheSign) {
  const std::vector<std::string> signs = {"", "£", "$", "€"};
  // A value that belongs to no row, so the first choice has to overwrite it.
  Module1::cs = "x";
  // Rows are taken out of order and each differs from the one before, so every step is a real
  // change. Row 0 comes last and must empty a sign already set.
  for (int row : {3, 1, 2, 0}) {
    p().signpopup().setListIndex(row);
    EXPECT_EQ(Module1::cs, signs[static_cast<std::size_t>(row)]);
  }
  // Only a press on the popup marks a change; choosing a row by code does not.
  EXPECT_FALSE(Module1::prefshavechanged);
  p().signpopup().click();
  EXPECT_TRUE(Module1::prefshavechanged);
}

TEST_F(PrefsWindowTest, AShiftClickEmptiesAField) {
  struct Case {
    const char* name;
    int index;
    int modifiers;
    const char* after;  // nullptr: unchanged
  };
  const std::vector<Case> cases = {
      {"mywebsite", -1, kShift, "www."},
      {"mystudioname", -1, kShift, ""},
      {"hourlyrate", -1, kShift, ""},
      {"adatprice", -1, kShift, ""},
      {"zipscfield", -1, kShift | kCommand | kOption, ""},
      {"addtaxfield", -1, kShift, ""},
      {"fxfield", 0, kShift, ""},
      {"midifield", 1, kShift, ""},
      {"abnfield", -1, kShift, nullptr},
      {"labelfield", -1, kShift, nullptr},
      {"mystudioname", -1, kOption, nullptr},
      {"adatname", -1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.modifiers));
    auto& f = p().get<EditField>(c.name, c.index);
    // At 16 characters this is longer than the limit of 12 on labelfield, yet it must come back
    // whole: the limit does not cut text set by code.
    f.setText("www.kept.example");
    // The focus is dropped before the rate is set, because leaving addtaxfield takes its text as
    // the rate. On the next row, its emptied text would otherwise turn 17.5 into 0 and fail the
    // last check.
    p().setFocusTo(nullptr);
    Module1::at = 17.5;
    f.click(c.modifiers);
    EXPECT_EQ(f.text(), c.after ? c.after : "www.kept.example");
    EXPECT_FALSE(Module1::prefshavechanged);
    EXPECT_EQ(Module1::at, 17.5);  // the tax rate follows its field only when it is left
  }
}

// This field reacts to gaining the focus, unlike those in the table above, so each step depends on
// where the focus was before.
TEST_F(PrefsWindowTest, TheCountyCaptionFieldIsEmptiedOnGainingTheFocusWithShift) {
  auto& f = p().countystate();
  f.setText("Shire");
  f.click();
  EXPECT_EQ(f.text(), "Shire");
  f.click(kShift);  // it already has the focus
  EXPECT_EQ(f.text(), "Shire");
  // Moves the focus away so that the same click now brings it back. "Shire" is already in the form
  // that leaving gives, so the text is unchanged up to that click.
  p().abnfield().setFocus();
  f.click(kShift);
  EXPECT_EQ(f.text(), "");

  // Shift-Tab into it counts the same.
  f.setText("Shire");
  p().abnfield().setFocus();
  // setFocus takes no modifiers, so the held key is set on the application and released
  // afterwards, before it can affect later steps.
  app().setModifiers(kShift);
  f.setFocus();
  app().setModifiers(0);
  EXPECT_EQ(f.text(), "");
  EXPECT_FALSE(Module1::prefshavechanged);
}

// Leaving a field rewrites its text by field: capitalised words, all capitals, all small letters,
// a price, or nothing at all for names, phone, hourly rate and free text.
TEST_F(PrefsWindowTest, LeavingAFieldBringsItsTextToItsForm) {
  struct Case {
    const char* name;
    const char* typed;
    const char* left;
  };
  // Prices take the leading number, round to two decimals and pad to two digits before the point:
  // "8.5" gives "08.50", "123.456" gives "123.46", "12abc" gives "12.00", and text without a
  // number gives "00.00". The trailing space in "county " is kept.
  const std::vector<Case> cases = {
      {"mystreet", "high street", "High Street"},
      {"mycity", "PORTREE", "Portree"},
      {"mycounty", "isle of skye", "Isle Of Skye"},
      {"mycode", "iv51 9xx", "IV51 9XX"},
      {"mycountry", "uk", "UK"},
      {"myemail", "Me@Example.COM", "me@example.com"},
      {"mywebsite", "WWW.Example.com", "www.example.com"},
      {"companyartist", "artist", "Artist"},
      {"countystate", "county ", "County "},
      {"codezip", "post code", "Post Code"},
      {"mystudioname", "mIxEd sTuDiO", "mIxEd sTuDiO"},
      {"myname", "tavish vesk", "tavish vesk"},
      {"myphone", "+44 (0)1478", "+44 (0)1478"},
      {"hourlyrate", "15", "15"},
      {"addtext", "pay now", "pay now"},
      {"adatname", "blank cd", "Blank Cd"},
      {"zipname", "dvd", "Dvd"},
      {"adatprice", "8", "08.00"},
      {"datprice", "8.5", "08.50"},
      {"cassprice", "123.456", "123.46"},
      {"cdprice", "12abc", "12.00"},
      {"zipprice", "abc", "00.00"},
      {"adatprice", "", "00.00"},
      {"abnfield", "abc def", "abc def"},
  };
  for (const Case& c : cases) {
    auto& f = p().get<EditField>(c.name);
    typeAndLeave(f, c.typed);
    EXPECT_EQ(f.text(), c.left) << c.name << " " << c.typed;
  }
  // Leaving a field is not a change in itself, even when its text was rewritten; the keys typed
  // are what mark it.
  EXPECT_FALSE(Module1::prefshavechanged);
}

TEST_F(PrefsWindowTest, LeavingAStockLevelFieldTakesItsWholeNumber) {
  struct Level {
    const char* name;
    std::int32_t* level;
  };
  const std::vector<Level> levels = {{"adatsfield", &Module1::adats}, {"adatscfield", &Module1::adatsc},
                                     {"datsfield", &Module1::dats},   {"datscfield", &Module1::datsc},
                                     {"casssfield", &Module1::casss}, {"cassscfield", &Module1::casssc},
                                     {"cdsfield", &Module1::cds},     {"cdscfield", &Module1::cdsc},
                                     {"zipsfield", &Module1::zips},   {"zipscfield", &Module1::zipsc}};
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // Fractions are cut towards zero, so "-3.9" gives -3 and not -4. Text without a number gives 0,
  // and a number too large stops at the highest 32-bit value instead of wrapping round.
  const std::vector<Case> cases = {{"3.9", 3}, {"-3.9", -3}, {"?", 0}, {"", 0}, {"99999999999", INT32_MAX}};
  for (const Level& l : levels)
    for (const Case& c : cases) {
      *l.level = 77;
      // The level was just set to 77, which no case expects, so a field that fails to write its
      // level, or writes another's, is caught.
      auto& f = p().get<EditField>(l.name);
      typeAndLeave(f, c.text);
      EXPECT_EQ(*l.level, c.value) << l.name << " " << c.text;
      // The typed text stays as it was, unlike a price, which is rewritten.
      EXPECT_EQ(f.text(), c.text);
    }
}

TEST_F(PrefsWindowTest, LeavingTheTaxFieldTakesTheRate) {
  struct Case {
    const char* text;
    double rate;
  };
  // Reading stops at the first character that cannot belong to the number: "17,5" gives 17 and "8
  // %" gives 8. Here too the text is left alone.
  const std::vector<Case> cases = {{"17.5", 17.5}, {"17,5", 17}, {"", 0}, {"vat", 0}, {"8 %", 8}};
  for (const Case& c : cases) {
    typeAndLeave(p().addtaxfield(), c.text);
    EXPECT_EQ(Module1::at, c.rate) << c.text;
    EXPECT_EQ(p().addtaxfield().text(), c.text);
  }
}

TEST_F(PrefsWindowTest, AnyKeyInAnyFieldMarksTheSettingsChanged) {
  open();
  for (Control* c : p().controls()) {
    auto* f = dynamic_cast<EditField*>(c);
    if (!f) continue;
    // Cleared for every field, since the one before has set it. Moving the focus and setting text
    // do not mark a change, so the key press has to.
    Module1::prefshavechanged = false;
    f->setFocus();
    // Fills the field exactly to its limit, for example ten letters for limit 10; a field with
    // limit 0 gets one letter.
    f->setText(std::string(static_cast<std::size_t>(std::max(f->limit(), 1)), 'x'));
    // A key the full field refuses still counts.
    p().pressKey("y");
    EXPECT_TRUE(Module1::prefshavechanged) << c->name() << " " << c->index();
  }
}

TEST_F(PrefsWindowTest, AnAddressLabelIsRenamedThroughTheLabelEditor) {
  auto& w = p();
  // The handler has to be registered before the click, because it acts while the editor is open
  // and the click returns only once the editor has closed.
  hs->onModal([](Window& editor) {
    EXPECT_EQ(kv::edit().Field().text(), "Phone #");
    kv::edit().Field().setText("Tel");
    editor.pressKey("\x1b");  // Escape keeps the typing too
  });
  w.St(10).click();
  EXPECT_EQ(w.St(10).caption(), "Tel");
  EXPECT_TRUE(Module1::prefshavechanged);

  // Done without a change still counts as a change; an emptied caption stays empty until the next activation.
  Module1::prefshavechanged = false;
  // Return closes the editor with the caption untouched, which separates "confirmed" from
  // "altered".
  hs->onModal([](Window& editor) { editor.pressKey("\r"); });
  w.St(3).click();
  EXPECT_EQ(w.St(3).caption(), "Studio name");
  EXPECT_TRUE(Module1::prefshavechanged);
  hs->onModal([](Window& editor) {
    kv::edit().Field().setText("");
    editor.pressKey("\r");
  });
  w.St(13).click();
  EXPECT_EQ(w.St(13).caption(), "");

  Module1::prefshavechanged = false;
  // 2 and 14 lie just outside labels 3 and 13, which do open the editor. The count stays at the
  // three editors opened above, so these five clicks opened none.
  for (int i : {0, 2, 14, 31, 70}) w.St(i).click();
  EXPECT_EQ(hs->modalShown.size(), 3u);
  EXPECT_FALSE(Module1::prefshavechanged);
}

// The first round changes nothing and must leave no file; the second types one key, which is
// enough for Exit to write.
TEST_F(PrefsWindowTest, ExitWritesTheFileOnlyWhenSomethingChanged) {
  open();
  p().done().click();
  EXPECT_FALSE(p().visible());
  EXPECT_FALSE(fs::exists(prefsFile()));

  open();
  p().adatprice().setFocus();
  p().adatprice().typeText("9");
  // Escape presses Exit, as the form makes it the cancel button.
  p().pressKey("\x1b");
  EXPECT_FALSE(p().visible());
  EXPECT_TRUE(fs::exists(prefsFile()));
  EXPECT_FALSE(Module1::prefshavechanged);
  EXPECT_EQ(kv::kvwindow().adatcost().text(), "000.00");  // Exit does not apply the settings
}

// Save writes without any change being marked: the texts are set by code, which leaves the flag
// alone. It then copies the fields to the main window as they stand.
TEST_F(PrefsWindowTest, SaveWritesAndApplies) {
  open();
  p().adatprice().setText("8");  // not left, so not brought to "08.00"
  p().adatname().setText("Tape");
  p().companyartist().setText("Band");
  p().hourlyrate().setText("30.00");
  p().save().click();

  EXPECT_FALSE(p().visible());
  EXPECT_FALSE(Module1::prefshavechanged);
  // Stops the test here if there is no file, since the next step reads from it.
  ASSERT_TRUE(fs::exists(prefsFile()));
  // Counted from 0, so this is the seventeenth line. It holds the raw "8", as Save does not first
  // bring the price to its form.
  EXPECT_EQ(writtenLines().at(16), "8");
  auto& main = kv::kvwindow();
  EXPECT_EQ(main.adatcost().text(), "8");
  EXPECT_EQ(main.adatname().caption(), "Tape");
  EXPECT_EQ(main.companyartist().caption(), "Band");
  EXPECT_EQ(main.countystate().caption(), "county ");
  EXPECT_EQ(main.codezip().caption(), "post code");
  EXPECT_EQ(main.hourlyrate().text(), "30.00");
  EXPECT_EQ(main.zipname().caption(), "Dvd");
}

TEST_F(PrefsWindowTest, SaveThatCannotWriteKeepsTheSettingsMarkedChanged) {
  // The folder does not exist, so the write fails with the system's own error text in the message.
  hs->prefsDir = dir / "missing";
  open();
  Module1::prefshavechanged = true;
  p().save().click();
  EXPECT_EQ(hs->messages, std::vector<std::string>{"Warning, prefs not saved\rNo such file or directory"});
  // Staying marked, the settings can still be written by a later Exit. The window closes and the
  // settings reach the main window despite the failure.
  EXPECT_TRUE(Module1::prefshavechanged);
  EXPECT_FALSE(p().visible());
  EXPECT_EQ(kv::kvwindow().adatcost().text(), "08.00");
}

TEST_F(PrefsWindowTest, UseDontSaveAppliesWithoutWriting) {
  open();
  Module1::prefshavechanged = true;
  p().cdprice().setText("02.00");
  p().use().click();
  EXPECT_FALSE(p().visible());
  // Use clears the mark although nothing was written, so a later Exit without further changes
  // leaves the file alone.
  EXPECT_FALSE(Module1::prefshavechanged);
  EXPECT_FALSE(fs::exists(prefsFile()));
  EXPECT_EQ(kv::kvwindow().cdcost().text(), "02.00");
  EXPECT_EQ(kv::kvwindow().cdname().caption(), "blank cd");
}

TEST_F(PrefsWindowTest, TheStockWarningNamesEveryItemAtOrBelowItsLevel) {
  struct Case {
    const char* sw;
    std::array<std::int32_t, 10> levels;  // in stock, warn at, item by item
    std::vector<std::string> warned;
  };
  const std::string tail = "... getting low. Don't forget to re-order!";
  // Read in pairs of stock and level. In the first case adat has 5 against 4 and passes, dat 5
  // against 5 is reported, cass 0 against 4 too, the blank cd 10 against 5 passes, and Dvd -1
  // against 0 is reported.
  const std::vector<Case> cases = {
      {"yes", {5, 4, 5, 5, 0, 4, 10, 5, -1, 0}, {"dat" + tail, "cass" + tail, "Dvd" + tail}},
      {"YES", {9, 4, 9, 5, 9, 4, 9, 5, 9, 2}, {}},
      {"no", {0, 4, 0, 5, 0, 5, 0, 5, 0, 2}, {}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      // Levels never taken from their fields are all 0, so every item is reported.
      {"yes",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {"adat" + tail, "dat" + tail, "cass" + tail, "blank cd" + tail, "Dvd" + tail}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sw);
    hs->messages.clear();
    hs->beeps = 0;
    Module1::sw = c.sw;
    using namespace Module1;
    // Alternates stock and level in the same item order as the numbers in each case; swapping two
    // entries would quietly compare the wrong values.
    std::array<std::int32_t*, 10> targets = {&adats,  &adatsc, &dats, &datsc, &casss,
                                             &casssc, &cds,    &cdsc, &zips,  &zipsc};
    for (std::size_t i = 0; i < targets.size(); ++i) *targets[i] = c.levels[i];
    stockwarnings();
    EXPECT_EQ(hs->messages, c.warned);
    // One beep for each message, so a switched-off warning is silent as well.
    EXPECT_EQ(hs->beeps, static_cast<int>(c.warned.size()));
  }
}

TEST_F(PrefsWindowTest, TheWarningUsesTheNameAsTheFieldHoldsItAtQuit) {
  Module1::sw = "yes";
  Module1::adatsc = 1;
  // With stock at its starting 0, a level of -1 keeps these four quiet, while the first item's
  // level of 1 reports it.
  Module1::datsc = Module1::casssc = Module1::cdsc = Module1::zipsc = -1;
  p().adatname().setText("Reels");
  stockwarnings();
  EXPECT_EQ(hs->messages, std::vector<std::string>{"Reels... getting low. Don't forget to re-order!"});
}

TEST_F(PrefsWindowTest, InFrontItEnablesSaveSessionAndQuit) {
  MenuBar bar;
  auto& file = bar.append(std::make_unique<MenuItem>("FileMenu", "File"));
  file.append(std::make_unique<MenuItem>(kv::menu::FileSave, "Save session", "S"));
  file.append(std::make_unique<MenuItem>(kv::menu::FileQuit, "Quit", "Q", MenuItem::Kind::Quit));
  file.append(std::make_unique<MenuItem>(kv::menu::FileOpen, "Open session...", "O"));
  p().setMenuBar(&bar);
  // Everything starts disabled, so an enabled item can only come from the call below. Open session
  // is there to show that other items stay off.
  bar.disableAll();
  p().EnableMenuItems();
  EXPECT_TRUE(bar.find(kv::menu::FileSave)->enabled());
  EXPECT_TRUE(bar.find(kv::menu::FileQuit)->enabled());
  EXPECT_FALSE(bar.find(kv::menu::FileOpen)->enabled());
  // The bar is local to this test while the window lives on, so it is detached before the bar is
  // destroyed.
  p().setMenuBar(nullptr);
}

}  // namespace
}  // namespace kv::testing
