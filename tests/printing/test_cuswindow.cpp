// The customise window: its switches and check boxes, the change flag, the logo's path and position,
// Done and Save prefs, and the copies other windows make into its header fields.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/filetypes.h"
#include "platform/menu.h"
#include "platform/strings.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing_fixture.h"
#include "session/kvwindow.h"

namespace kv::testing {
namespace {

// Works the customise window through presses, typing and focus moves, then compares its controls,
// the Module1 settings and the preferences file with what is expected. Module1::prefshavechanged
// ties many of the tests together: it is lowered just before an action, so that a raised flag can
// only come from that action. Dialogs and modal windows are scripted through hs, so an answer or a
// modal handler has to be queued before the press or showModal() that uses it. The last tests come
// from outside, through the preferences window, copySongToHeader() and the main window's song
// titles.
class Customise : public PrintingTest {
 protected:
  win::cuswindow& c() { return kv::cuswindow(); }
};

// Each case sets both caption and value itself, so no case depends on where the click before it
// left the button, and the same table serves both switches.
TEST_F(Customise, SaveSwitchesTurnOnFromAnyOffCaptionAndOffFromOn) {
  struct Case {
    const char* caption;
    bool on;
    const char* after;
    bool afterOn;
  };
  // A press leads from any of the three off spellings to the one on caption, but turning off again
  // gives only the third spelling. After two presses the design's caption is therefore not
  // restored.
  const std::vector<Case> cases = {
      {"Dont' save this stuff", false, "Do save this stuff", true},  // the design's caption
      {"Dont save this stuff", false, "Do save this stuff", true},   // the loader's
      {"Don't save this stuff", false, "Do save this stuff", true},
      {"Do save this stuff", true, "Don't save this stuff", false},
  };
  for (BevelButton* b : {&c().ssbutt(), &c().nsbutt()}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(b->name() + ": " + k.caption);
      b->setCaption(k.caption);
      b->setValue(k.on);
      // The previous case's click left the flag raised; without this reset the last check would
      // pass even if this click marked nothing.
      Module1::prefshavechanged = false;
      b->click();
      EXPECT_EQ(b->caption(), k.after);
      EXPECT_EQ(b->value(), k.afterOn);
      EXPECT_TRUE(Module1::prefshavechanged);
    }
  }
}

// Reads the window before any control has been used. Other tests lean on these starting states:
// because pnbutt starts ticked, for example, one click there means unticking.
TEST_F(Customise, TheDesignShowsItsOwnCaptionsAndTicks) {
  EXPECT_EQ(c().ssbutt().caption(), "Dont' save this stuff");
  EXPECT_EQ(c().nsbutt().caption(), "Don't save this stuff");
  EXPECT_EQ(c().pqbutt().caption(), "Don't print cue list");
  for (CheckBox* b : {&c().psrbutt(), &c().ptlbutt(), &c().pssbutt(), &c().pnbutt()}) EXPECT_TRUE(b->value());
  EXPECT_EQ(c().midfield().text(), "Adat");
  EXPECT_FALSE(c().midfield().visible());
  EXPECT_FALSE(c().macbutt().visible());
  EXPECT_EQ(c().title(), "Extra settings for track sheets");
}

TEST_F(Customise, TheCueListSwitchFlipsAndNamesItsState) {
  c().pqbutt().click();
  EXPECT_TRUE(c().pqbutt().value());
  EXPECT_EQ(c().pqbutt().caption(), "Do print cue list");
  c().pqbutt().click();
  EXPECT_FALSE(c().pqbutt().value());
  EXPECT_EQ(c().pqbutt().caption(), "Don't print cue list");
}

// One press flips the setting and brings the button's value, its caption and the middle field into
// line with it. From "no" the setting becomes "yes", the caption reads "Multiple 8s on" and the
// field is enabled; from "yes" all of that is reversed.
TEST_F(Customise, TheMachineSwitchFollowsItsSetting) {
  struct Case {
    const char* m8;
    const char* after;
    bool on;
    const char* caption;
  };
  for (const Case& k : std::vector<Case>{{"", "yes", true, "Multiple 8s on"},
                                         {"no", "yes", true, "Multiple 8s on"},
                                         {"yes", "no", false, "Multiple 8s off"}}) {
    Module1::m8 = k.m8;
    // The handler is called directly, so the result does not hang on how a button that the design
    // hides answers a click.
    c().macbutt_Action();
    EXPECT_EQ(Module1::m8, k.after) << k.m8;
    EXPECT_EQ(c().macbutt().value(), k.on) << k.m8;
    EXPECT_EQ(c().macbutt().caption(), k.caption) << k.m8;
    EXPECT_EQ(c().midfield().enabled(), k.on) << k.m8;
  }
}

TEST_F(Customise, UntickingAPrintSwitchDisablesItsFieldsAndKeepsTheirTexts) {
  struct Case {
    // A reference, so that the clicks reach the window's own check box.
    CheckBox& box;
    std::vector<EditField*> fields;
  };
  const std::vector<Case> cases = {
      {c().psrbutt(), {&c().srfield()}},
      {c().ptlbutt(), {&c().tlfield()}},
      {c().pssbutt(),
       {&c().songtitlefield(), &c().tempoField(), &c().keyfield(), &c().meterfield(), &c().smptefield()}},
      {c().pnbutt(), {&c().prodfield(), &c().engfield(), &c().assistfield()}},
  };
  // The order of the two clicks relies on all four boxes starting ticked: the first click unticks
  // and disables, the second ticks and enables again.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.box.name());
    for (EditField* f : k.fields) f->setText("kept");
    k.box.click();
    for (EditField* f : k.fields) {
      EXPECT_FALSE(f->enabled()) << f->name();
      EXPECT_EQ(f->text(), "kept");
    }
    k.box.click();
    for (EditField* f : k.fields) EXPECT_TRUE(f->enabled()) << f->name();
  }
}

// Every change a person makes in a field marks the settings changed: typing, a Shift-click that empties
// it, and the Edit menu's cut or paste. Copies made by code and title-casing on leaving mark nothing.
TEST_F(Customise, EveryEditByAPersonMarksTheSettingsChanged) {
  struct Case {
    const char* what;
    // Takes the field as an argument, so that one list of actions can be run on every field named
    // in the loop below.
    std::function<void(EditField&)> act;
    bool marks;
  };
  const std::vector<Case> cases = {
      {"typing", [](EditField& f) { f.typeText("x"); }, true},
      {"Shift-click", [this](EditField& f) { f.click(kShift); }, true},
      {"Edit menu", [](EditField& f) { f.editedByPerson("pasted"); }, true},
      {"code", [](EditField& f) { f.setText("copied"); }, false},
      {"plain click", [](EditField& f) { f.click(); }, false},
  };
  for (const char* name : {"srfield", "songtitlefield", "smptefield", "prodfield", "assistfield"}) {
    EditField& f = c().get<EditField>(name);
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(name) + " by " + k.what);
      // The old text gives a Shift-click something to empty. It is set before the flag is lowered,
      // so that only the action under test can raise the flag.
      f.setText("old text");
      Module1::prefshavechanged = false;
      k.act(f);
      EXPECT_EQ(Module1::prefshavechanged, k.marks);
    }
  }
  // The loop above reads only the flag; here the emptying itself is checked, on a field outside
  // the loop's list.
  c().tlfield().click(kShift);
  EXPECT_EQ(c().tlfield().text(), "");
}

TEST_F(Customise, NamesAndTheTitleAreTitleCasedOnLeavingWithoutMarkingAChange) {
  for (EditField* f : {&c().songtitlefield(), &c().prodfield(), &c().engfield(), &c().assistfield()}) {
    f->setText("the long road home");
    Module1::prefshavechanged = false;
    // The field has to hold the focus first, since the title-casing happens on leaving it, when
    // the focus moves on to srfield.
    f->setFocus();
    c().srfield().setFocus();
    EXPECT_EQ(f->text(), "The Long Road Home") << f->name();
    EXPECT_FALSE(Module1::prefshavechanged);
  }
  // The counterexample: the tempo goes through the same focus moves and keeps its small letters.
  c().tempoField().setText("slow and low");
  c().tempoField().setFocus();
  c().srfield().setFocus();
  EXPECT_EQ(c().tempoField().text(), "slow and low");
}

TEST_F(Customise, WipeAllEmptiesTheFieldsAndLeavesSwitchesAndLogo) {
  Module1::path = "/logos/studio.png";
  Module1::logop = "left";
  // Both switches are moved away from their starting states, pqbutt to on and pnbutt to off. A
  // wipe that put the switches back to the design would then fail the checks at the end.
  c().pqbutt().click();
  c().pnbutt().click();
  // Walking all controls covers every edit field without naming it; the cast gives null for other
  // kinds of control. The logo's path is left out because it must survive the wipe.
  for (Control* ctl : c().controls())
    if (auto* f = dynamic_cast<EditField*>(ctl); f && f != &c().thepath()) f->setText("something");
  c().thepath().setText(Module1::path);
  Module1::prefshavechanged = false;

  c().wipeall().click();
  for (Control* ctl : c().controls())
    if (auto* f = dynamic_cast<EditField*>(ctl); f && f != &c().thepath()) {
      EXPECT_EQ(f->text(), "") << f->name();
    }
  EXPECT_EQ(c().thepath().text(), "/logos/studio.png");
  EXPECT_EQ(Module1::path, "/logos/studio.png");
  EXPECT_EQ(Module1::logop, "left");
  EXPECT_TRUE(c().pqbutt().value());
  EXPECT_FALSE(c().pnbutt().value());
  EXPECT_TRUE(Module1::prefshavechanged);
}

TEST_F(Customise, WithoutAPositionSetNoButtonClaimsTheLogoTopRight) {
  EXPECT_TRUE(c().tcbutt().value());
  EXPECT_FALSE(c().trbutt().value());
  c().tlbutt().click();
  EXPECT_EQ(Module1::logop, "left");
  c().trbutt().click();
  EXPECT_EQ(Module1::logop, "right");
  EXPECT_TRUE(Module1::prefshavechanged);
  c().tcbutt().click();
  EXPECT_EQ(Module1::logop, "");
}

// Follows one logo through a cancelled dialog, an import, a refused file and a wipe. The steps
// build on each other: the refusal is only telling because a good logo is already in place.
TEST_F(Customise, ImportingAndWipingTheLogo) {
  const fs::path logo = dir / "studio.gif";
  writeAll(logo, "GIF89a");

  // An empty optional plays the cancelled dialog.
  hs->openAnswers.push_back(std::nullopt);
  c().impbutt().click();
  EXPECT_EQ(Module1::path, "");
  EXPECT_TRUE(Module1::prefshavechanged) << "the press marks the settings, even when the dialog is cancelled";

  // Makes the scripted host read this file as a picture of 120 by 80; the size comes from here,
  // not from the few bytes written above. The text file further down gets no such entry and is
  // refused.
  hs->pictureFiles[logo] = {120, 80};
  hs->openAnswers.push_back(logo);
  c().impbutt().click();
  EXPECT_EQ(Module1::path, logo.string());
  EXPECT_EQ(c().thepath().text(), logo.string());
  ASSERT_NE(c().logo, nullptr);
  EXPECT_EQ(c().logo->width(), 120);
  // The canvas shows it at its own size, as it fits.
  ASSERT_EQ(c().Canvas1().pictures().size(), 1u);
  EXPECT_EQ(c().Canvas1().pictures()[0].width, 120);
  EXPECT_EQ(c().Canvas1().pictures()[0].height, 80);

  // A file that cannot be read as a picture is refused, and the logo before it stays.
  const fs::path notes = dir / "notes.txt";
  writeAll(notes, "not a picture");
  hs->openAnswers.push_back(notes);
  c().impbutt().click();
  // Comparing the whole list also shows that neither the cancelled dialog nor the good import said
  // anything.
  EXPECT_EQ(hs->messages, std::vector<std::string>{"This picture cannot be read."});
  EXPECT_EQ(hs->beeps, 1);
  EXPECT_EQ(Module1::path, logo.string());
  EXPECT_EQ(c().thepath().text(), logo.string());
  EXPECT_NE(c().logo, nullptr);

  Module1::prefshavechanged = false;
  c().impbutt().click(kShift);
  EXPECT_TRUE(hs->openAnswers.empty());
  EXPECT_EQ(Module1::path, "");
  EXPECT_EQ(c().thepath().text(), "");
  EXPECT_EQ(c().logo, nullptr);
  EXPECT_TRUE(c().Canvas1().pictures().empty()) << "the wiped logo is gone from the canvas";
  EXPECT_TRUE(Module1::prefshavechanged);
}

// The logo chooser offers every kind of picture the machine reads, together first, and no kind it cannot
// read: PICT never, TIFF only with its image plug-in.
TEST_F(Customise, TheLogoChooserOffersTheReadablePictureKinds) {
  struct Case {
    const char* what;
    // The picture types the scripted host claims to read; the labels and extensions expected below
    // follow from them.
    std::set<std::string> reads;
    std::vector<std::string> labels, all;
  };
  const std::vector<Case> cases = {
      {"with TIFF",
       {"image/bmp", "image/gif", "image/jpeg", "image/png", "image/tiff"},
       {"All pictures", "GIF picture", "JPEG picture", "PNG picture", "TIFF picture", "BMP picture"},
       {"gif", "jpe", "jpeg", "jpg", "png", "jfx", "tif", "tiff", "bmp"}},
      {"without TIFF",
       {"image/bmp", "image/gif", "image/jpeg", "image/png"},
       {"All pictures", "GIF picture", "JPEG picture", "PNG picture", "BMP picture"},
       {"gif", "jpe", "jpeg", "jpg", "png", "bmp"}},
  };
  registerFileTypes();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    hs->pictureTypes = k.reads;
    // Drops the previous case's request, so that the count of one and the index 0 below belong to
    // this press.
    hs->openRequests.clear();
    c().impbutt().click();
    ASSERT_EQ(hs->openRequests.size(), 1u);
    const std::vector<FileType>& types = hs->openRequests[0];
    std::vector<std::string> labels;
    for (const FileType& t : types) labels.push_back(t.name);
    EXPECT_EQ(labels, k.labels);
    // The first entry joins the extensions of the kinds after it, in their order. With TIFF that
    // makes nine, as jfx, tif and tiff stand between png and bmp; without it six remain.
    EXPECT_EQ(types[0].extensions, k.all);
  }
}

TEST_F(Customise, DoneWritesOnlyChangedSettingsAndSavePrefsAlways) {
  struct Case {
    const char* button;
    bool changed;
    bool written;
  };
  for (const Case& k : std::vector<Case>{{"ebutt", false, false}, {"ebutt", true, true}, {"savebutt", false, true}}) {
    SCOPED_TRACE(std::string(k.button) + (k.changed ? " changed" : ""));
    std::error_code ec;
    // Any file from the case before must go, or its mere presence would pass for a write by this
    // one. The error_code form reports a failure without throwing.
    fs::remove(prefsFile(), ec);
    Module1::prefshavechanged = k.changed;
    // Queued before showModal(), because the button has to be pressed while the window is up.
    // Holding k by reference is enough, as the press falls within this round of the loop.
    hs->onModal([&k](Window& w) { w.get<PushButton>(k.button).click(); });
    c().showModal();
    EXPECT_FALSE(c().visible());
    EXPECT_EQ(fs::exists(prefsFile()), k.written);
    // Only the changed case starts with the flag raised, so that is where this shows the write
    // lowering it.
    EXPECT_FALSE(Module1::prefshavechanged);
  }
}

TEST_F(Customise, ActivationTakesTheMainWindowsColoursAndPutsTheCaretInTheAssistantField) {
  auto& main = kv::kvwindow();
  // The four colours all differ, so a field that took its colour from the wrong source would show
  // up. They are set before the window opens, since it picks them up on activation.
  main.setBackColor(Color::rgb(10, 20, 30));
  main.flatfee().setTextColor(Color::rgb(1, 2, 3));
  main.flatfee().setBackColor(Color::rgb(4, 5, 6));
  Module1::label = Color::rgb(7, 8, 9);
  hs->onModal([](Window& w) { w.hide(); });
  c().showModal();
  EXPECT_EQ(c().backColor(), Color::rgb(10, 20, 30));
  EXPECT_EQ(c().labels(12).textColor(), Color::rgb(7, 8, 9));
  EXPECT_EQ(c().keyfield().textColor(), Color::rgb(1, 2, 3));
  EXPECT_EQ(c().keyfield().backColor(), Color::rgb(4, 5, 6));
  EXPECT_EQ(c().thepath().backColor(), Color::rgb(4, 5, 6));
  EXPECT_EQ(c().focus(), &c().assistfield());
}

TEST_F(Customise, ThePreferencesCustomiseButtonShowsIt) {
  kv::prefswindow().cusbutt().click();
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"cuswindow"});
}

TEST_F(Customise, ASongsCopyTakesItsFactsAndOnlyTheCrewItHas) {
  // The rows 0, 1 and 2 are producer, engineer and assistant. Defaults in all three make it
  // visible which names the copy replaces.
  for (int r = 0; r < 3; ++r) c().crewfield(r).setText("Default " + std::to_string(r));
  // The first index picks the fact, 0 for tempo, 1 for key and 3 for SMPTE, and the second the
  // song slot, so slot 4 is the fifth song.
  Module1::si[0][4] = "120";
  Module1::si[3][4] = "25 fps";
  Module1::workers[1][4] = "Ines Ruiz";
  // Slot 4 has only an engineer, so "Default 1" gives way to "Ines Ruiz" while the other two
  // defaults stay.
  copySongToHeader(4, "Fifth Song", true);
  EXPECT_EQ(c().songtitlefield().text(), "Fifth Song");
  EXPECT_EQ(c().tempoField().text(), "120");
  EXPECT_EQ(c().keyfield().text(), "");
  EXPECT_EQ(c().smptefield().text(), "25 fps");
  EXPECT_EQ(c().prodfield().text(), "Default 0");
  EXPECT_EQ(c().engfield().text(), "Ines Ruiz");
  EXPECT_EQ(c().assistfield().text(), "Default 2");

  copySongToHeader(5, "Sixth", false);
  EXPECT_EQ(c().engfield().text(), "Ines Ruiz") << "without the crew the names stay";
  EXPECT_FALSE(Module1::prefshavechanged);
}

TEST_F(Customise, TheMainWindowsSongTitleWithOptionCopiesTheRealTitle) {
  auto& main = kv::kvwindow();
  main.songtitle(2).setText("Harbour Lights");
  Module1::si[1][2] = "D minor";
  main.songtitle(2).click(kOption);
  EXPECT_EQ(c().songtitlefield().text(), "Harbour Lights");
  EXPECT_EQ(c().keyfield().text(), "D minor");
  EXPECT_TRUE(hs->modalShown.empty());

  // While the info view is on, the field shows a date note; the header still takes the song's title.
  Module1::inf[2] = "Overdubs";
  main.StaticText8().click();
  // Makes sure the view really changed; otherwise the last check would merely repeat the ordinary
  // case.
  ASSERT_EQ(main.songtitle(2).text(), "Overdubs");
  // Removes the title copied by the first click, so that the last check cannot pass on the old
  // text.
  c().songtitlefield().setText("");
  main.songtitle(2).click(kOption);
  EXPECT_EQ(c().songtitlefield().text(), "Harbour Lights");
}

}  // namespace
}  // namespace kv::testing
