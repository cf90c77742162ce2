// The start of the program: the order of its steps, the start's date and time, the small-screen notice,
// documents handed over at launch, and the splash.
#include <sys/stat.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/filetypes.h"
#include "app/greetings.h"
#include "app/menunames.h"
#include "app/savechanges.h"
#include "claimed_failures.h"
#include "dialog_fixture.h"
#include "program_fixture.h"

namespace kv::testing {
namespace {

using Startup = ProgramTest;

// Starting and launching are called as two separate steps here, so that the change flag can be
// read in between: set once the settings are loaded, clear once the launch is done.
TEST_F(Startup, LoadingTheSettingsMarksTheSessionButTheStartLeavesItUnchanged) {
  // The settings have to be on disk before the program starts. Without them the start reports a
  // missing prefs file, and the check for no messages would fail.
  writePrefs([] { kv::prefswindow().hourlyrate().setText("30.00"); });
  startProgram();
  // The settings went into the main window's fields, whose change handling marks the session changed.
  EXPECT_EQ(main().hourlyrate().text(), "30.00");
  EXPECT_TRUE(Module1::TextHasChanged);
  EXPECT_TRUE(hs->messages.empty()) << "a prefs file was there";

  // An empty list means that no document came with the launch. This step clears the flag that
  // loading the settings had set, and with the flag clear File > Save is not available.
  app().launched({});
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_FALSE(available(kv::menu::FileSave));
  // Quitting at once asks nothing.
  EXPECT_TRUE(app().chooseMenu(kv::menu::FileQuit));
  // The list records the modal windows in the order they were shown, so a save question raised by
  // the quit would appear here as a second entry.
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
  EXPECT_TRUE(hs->quitRequested);
}

TEST_F(Startup, TheStartTakesTheDateAndTimeOfItsMoment) {
  struct Case {
    DateTime now;
    int mnth, yr, da;
  };
  // The month is kept as the clock counts it, but the day is kept counting from zero: 1 January
  // gives da 0, 31 March gives 30 and 15 December gives 14.
  const std::vector<Case> cases = {
      {{2026, 1, 1, 9, 30, 0}, 1, 2026, 0},
      {{2026, 3, 31, 23, 59, 0}, 3, 2026, 30},
      {{2004, 12, 15, 0, 0, 0}, 12, 2004, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now.year) + "-" + std::to_string(c.now.month) + "-" + std::to_string(c.now.day));
    fresh();
    // The clock and the two texts must be in place before the start, which reads them once. The
    // texts stay the same in every case and disagree with the clock on purpose: with the clock at
    // 1 January 2026, today must still read 15/12/04, which shows that it is taken from the
    // system's text and not built from the clock's numbers.
    hs->clock = c.now;
    hs->dateText = "15/12/04";
    hs->timeText = "9:30 pm";
    start();
    EXPECT_EQ(Module1::mnth, c.mnth);
    EXPECT_EQ(Module1::yr, c.yr);
    EXPECT_EQ(Module1::da, c.da);
    EXPECT_EQ(Module1::today, "15/12/04");
    // Kept as the system gives it; the clock routine turns it into its own form when it next runs.
    EXPECT_EQ(Module1::time, "9:30 pm");
    EXPECT_EQ(Module1::cr, "\r");
  }
}

TEST_F(Startup, OnlyAScreenBothNarrowAndLowGetsTheResolutionNotice) {
  const std::string notice = "If possible, please set your screen resolution to at least 800x640. Thanks!";
  struct Case {
    Size screen;
    bool warned;
  };
  // Both sides have to fall short for the notice: 799x599 is just under on both and is warned.
  // 799x600 is narrow but just high enough, 1024x480 is low but wide, and 700x700 is narrow but
  // high, so none of these is.
  const std::vector<Case> cases = {
      {{640, 480}, true},   {{799, 599}, true},  {{800, 600}, false},
      {{1024, 480}, false}, {{700, 700}, false}, {{799, 600}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    fresh();
    hs->screen = c.screen;
    start();
    // No settings are written for these cases, so the message about the missing prefs file always
    // comes first and the notice, if due, second. The whole list is compared, so a change in that
    // order fails too.
    std::vector<std::string> expected = {kNoPrefsFile};
    if (c.warned) expected.push_back(notice);
    EXPECT_EQ(hs->messages, expected);
    // The start goes on to the splash either way.
    EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
  }
}

TEST_F(Startup, ADocumentFromTheLaunchIsLoadedAfterTheDefaults) {
  // The function passed in sets the state that is to be saved, and writeSession puts it in a file
  // under the test's folder. Only one td entry, one comment and one song title differ from what a
  // new session holds.
  const fs::path file = writeSession("launch.kvn", [] {
    Module1::td[3][2] = "Kick";
    Module1::ct[0] = "first take";
    main().songtitle(0).setText("Intro");
  });
  start({file});
  // Filling in the defaults after it would have put "?" and "comment 1" back.
  EXPECT_EQ(Module1::td[3][2], "Kick");
  EXPECT_EQ(Module1::ct[0], "first take");
  // This comment was not set above, so it has its default text, whose number is one more than the
  // index: slot 1 reads "comment 2".
  EXPECT_EQ(Module1::ct[1], "comment 2");
  EXPECT_EQ(main().songtitle(0).text(), "Intro");
  EXPECT_EQ(Module1::project, std::optional<fs::path>(file));
  // Loading fills the fields, and a field's change handling marks the session changed, so the flag
  // has to be cleared after the document is in. Otherwise an untouched session would ask to be
  // saved.
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
}

TEST_F(Startup, EachDocumentHandedOverGoesToTheSessionReader) {
  const fs::path first = writeSession("first.kvn", [] { main().songtitle(0).setText("First"); });
  const fs::path second = writeSession("second.kvn", [] { main().songtitle(0).setText("Second"); });
  const fs::path picture = dir / "logo.gif";
  // The stream is a temporary that closes at the end of this statement, so the bytes are in the
  // file before the start reads it.
  std::ofstream(picture) << "GIF89a";
  // The picture stands between the two sessions so that its rejection is seen not to stop the ones
  // after it. The documents are taken in order, and the last one that can be read stays open.
  start({first, picture, second});
  EXPECT_EQ(main().songtitle(0).text(), "Second");
  EXPECT_EQ(Module1::project, std::optional<fs::path>(second));
  // The picture was rejected by the reader, which said so; nothing asked about the replaced sessions.
  ASSERT_EQ(hs->messages.size(), 2u);
  EXPECT_EQ(hs->messages[0], kNoPrefsFile);
  EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
}

// A pipe where a store or a handed-over session should be would make reading it wait for ever: each is
// unreadable instead, says so, and the start goes on.
TEST_F(Startup, PipesWhereFilesShouldBeAreUnreadableAndTheStartGoesOn) {
  // The paths are listed in the order in which the start reads them, which is also the order of
  // the expected messages: the player base, the diary, the settings and last the handed-over
  // document.
  const std::vector<fs::path> pipes = {dir / "app" / "pb.dat", dir / "app" / "diary.dat", dir / "prefs" / "prefs.kvn",
                                       dir / "handed.kvn"};
  // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
  // here does. A reader that opened one plainly would therefore hang this test, not fail it.
  for (const fs::path& p : pipes) ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  start({dir / "handed.kvn"});
  const std::string tail = ". Please report this to me. Thanks, Tavish.";
  // The prefs path exists, though as a pipe, so it is reported as unreadable and the message for a
  // missing prefs file does not appear.
  EXPECT_EQ(hs->messages, (std::vector<std::string>{
                              "pb.dat Was nil in loadpb" + tail, "diary.dat Was nil in loaddiary" + tail,
                              "prefs.kvn Was nil in loadprefs" + tail, "handed.kvn Was nil in loadafile" + tail}));
  EXPECT_TRUE(main().visible());
  // A document that could not be read does not become the project, so no later save is aimed at
  // the pipe.
  EXPECT_FALSE(Module1::project.has_value());
}

// A document handed over while the program runs asks about a changed session as File > Open does, once it
// has been read as a session.
TEST_F(Startup, ADocumentFromTheDesktopWhileRunningAsksBeforeReplacingAChangedSession) {
  const fs::path file = writeSession("desk.kvn", [] { main().projectname().setText("Saved Album"); });
  const fs::path letter = dir / "letter.kvn";
  // The name ends like a session's but the content is a letter, so only a look at the content can
  // turn it away.
  writeAll(letter, "Dear Sam,\nthe mix is ready.\n");
  startQuietly();
  main().projectname().setText("Unsaved Work");
  // The rest of the test depends on this: with an unchanged session there would be nothing to ask
  // about. Setting the field's text is enough to set the flag.
  ASSERT_TRUE(Module1::TextHasChanged);
  // The letter is refused before the question about unsaved work is reached. The list of modal
  // windows at the end has just two save questions, both from the real session file.
  App::current()->OpenDocument(letter);
  EXPECT_EQ(hs->messages, std::vector<std::string>{"Sorry, this is not a Kestrovane file..."});
  EXPECT_EQ(main().projectname().text(), "Unsaved Work");
  EXPECT_TRUE(Module1::TextHasChanged);
  hs->messages.clear();

  // This button gives up the opening: the session on screen keeps its text and still counts as
  // changed.
  hs->onModal([](Window& w) { windowAs<win::SaveChanges>(w).PushButton1().click(); });
  App::current()->OpenDocument(file);
  EXPECT_EQ(main().projectname().text(), "Unsaved Work");
  EXPECT_TRUE(Module1::TextHasChanged);

  // Declining to save lets the same document through, and "Unsaved Work" is dropped for the saved
  // name.
  hs->onModal([](Window& w) { windowAs<win::SaveChanges>(w).DontSave().click(); });
  App::current()->OpenDocument(file);
  EXPECT_EQ(main().projectname().text(), "Saved Album");
  EXPECT_FALSE(Module1::TextHasChanged);
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_EQ(hs->modalShown, (std::vector<std::string>{"greetings", "SaveChanges", "SaveChanges"}));
}

TEST_F(Startup, AFailureInAnEventLeavesTheProgramRunningWithWhatItChanged) {
  startQuietly();
  kv::testing::ExpectFailures expected;
  // The handler changes a field and then throws. The dispatch catches the exception and answers
  // false, but it does not undo the change, so the field keeps "Half Done".
  const bool completed = app().dispatch("test event", [] {
    main().projectname().setText("Half Done");
    throw std::runtime_error("handler failed");
  });
  EXPECT_FALSE(completed);
  EXPECT_EQ(main().projectname().text(), "Half Done");
  EXPECT_TRUE(hs->messages.empty()) << "nothing is shown";
  // The next event is handled as usual.
  main().clientname().setText("Jo");
  // The choice counts as handled even though it ends in a request for a name.
  EXPECT_TRUE(app().chooseMenu(kv::menu::FileSave));
  EXPECT_EQ(hs->messages, std::vector<std::string>{"You need to name this session, use save as."});
}

TEST_F(Startup, TheEightFileTypesAreRegisteredInOrder) {
  struct Row {
    const char* name;
    const char* creator;
    const char* type;
    std::vector<std::string> extensions;
  };
  // The position in the table is part of the check, and each extension list is compared exactly,
  // including its order and the repeated "readme".
  const std::vector<Row> rows = {
      {"KVAN", "kVaN", "TEXT", {"kvn"}},
      {"application/text", "text", "TEXT", {"1st", "nfo", "readme", "readme"}},
      {"image/x-pict", "ttxt", "PICT", {"mac", "pct", "pic"}},
      {"image/gif", "JVWR", "GIFf", {"gif"}},
      {"image/jpeg", "JVWR", "JPEG", {"jpe", "jpeg", "jpg"}},
      {"pbdata", "kVaN", "BINA", {"dat"}},
      {"image/tiff", "????", "TIFF", {"jfx", "tif", "tiff"}},
      {"image/x-bmp", "ogle", "BMPf", {"bmp"}},
  };
  startQuietly();
  const auto& types = registeredFileTypes();
  // A wrong count stops the test here, since the loop below indexes both lists by the same number.
  ASSERT_EQ(types.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(types[i].name, rows[i].name);
    EXPECT_EQ(types[i].creator, rows[i].creator);
    EXPECT_EQ(types[i].type, rows[i].type);
    EXPECT_EQ(types[i].extensions, rows[i].extensions);
  }
}

TEST_F(Startup, SessionDialogsOfferSessionFiles) {
  registerFileTypes();
  // Two registered types have the creator kVaN, the session type and pbdata. Just one may come
  // back, or a session dialog would offer dat files as well.
  const std::vector<FileType> session = fileTypesNamed("kVaN");
  ASSERT_EQ(session.size(), 1u);
  EXPECT_EQ(session[0].extensions, std::vector<std::string>{"kvn"});
  EXPECT_EQ(fileTypesNamed("text").size(), 1u);
  // The logo chooser's list names the picture types, "image/bmp" and "image/pict" among them.
  EXPECT_EQ(fileTypesNamed("image/gif;image/jpeg;image/tiff;image/bmp;image/pict").size(), 5u);
  EXPECT_TRUE(fileTypesNamed("application/unknown").empty());
  // PNG is known to the picture dialogs alone.
  EXPECT_TRUE(fileTypesNamed("image/png").empty());
}

// ------------------------------------------------------------------------------------------ splash

TEST_F(Startup, TheSplashIsBuiltToItsDesign) {
  startQuietly();
  auto& g = kv::greetings();
  expectWindow(g, {"Kestrovane - Greetings", Frame::ModalDialog, 460, 342, Color::hex(0x9896FF)});

  struct Row {
    const char* name;
    Kind kind;
    Rect r;
    const char* text;  // "" for the timer and the separators
    const char* font;
    int size;
    bool bold, italic;
    Align align;
    Color color;
  };
  const Color grey = Color::hex(0xE3E3E3), dark = Color::hex(0x8F8F8F);
  // The name and studio labels hold what the start put there; the status line what it said last.
  const std::vector<Row> rows = {
      {"StaticText1", Kind::StaticText, {13, 5, 434, 40}, "Kestrovane", "Times", 32, true, true, Align::Centre, grey},
      {"StaticText2", Kind::StaticText, {14, 44, 432, 21}, nullptr, "System", 10, false, false, Align::Centre, kBlack},
      {"StaticText3",
       Kind::StaticText,
       {73, 199, 326, 44},
       "Have a good one!",
       "Times",
       24,
       false,
       true,
       Align::Centre,
       kBlack},
      {"StaticText4", Kind::StaticText, {97, 139, 60, 41}, "Hi", "Times", 24, false, false, Align::Right, kBlack},
      {"StaticText5",
       Kind::StaticText,
       {276, 258, 60, 16},
       "Tavish...",
       "System",
       14,
       false,
       false,
       Align::Left,
       kBlack},
      {"studioname",
       Kind::StaticText,
       {13, 82, 435, 39},
       "your studio/business name here",
       "Times",
       22,
       false,
       false,
       Align::Centre,
       kBlack},
      {"name", Kind::StaticText, {165, 139, 163, 41}, "", "Times", 24, false, false, Align::Left, kBlack},
      {"Timer1", Kind::Timer, {0, 0, 0, 0}, nullptr, nullptr, 0, false, false, Align::Left, kBlack},
      {"StaticText6",
       Kind::StaticText,
       {27, 305, 74, 16},
       "Loading...",
       "System",
       14,
       false,
       false,
       Align::Left,
       kBlack},
      {"StaticText7",
       Kind::StaticText,
       {113, 305, 286, 16},
       "Prefs file...",
       "System",
       14,
       false,
       false,
       Align::Left,
       kBlack},
      {"StaticText8", Kind::StaticText, {14, 7, 434, 40}, "Kestrovane", "Times", 32, true, true, Align::Centre, dark},
      {"Separator1", Kind::Separator, {13, 66, 434, 11}, nullptr, nullptr, 0, false, false, Align::Left, kBlack},
      {"Separator2", Kind::Separator, {13, 287, 434, 11}, nullptr, nullptr, 0, false, false, Align::Left, kBlack},
  };
  ASSERT_EQ(g.controls().size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& e = rows[i];
    SCOPED_TRACE(e.name);
    const Control* c = g.controls()[i];
    // Comparing the control at this position with the one found by name ties the creation order to
    // the table's order.
    ASSERT_EQ(c, g.find(e.name, -1)) << "created out of order";
    EXPECT_EQ(c->kind(), e.kind);
    EXPECT_TRUE(c->visible());
    EXPECT_TRUE(c->enabled());
    // A timer has no place or font to compare, and the zeros and nulls in its row only fill the
    // fields.
    if (e.kind == Kind::Timer) continue;
    EXPECT_EQ(c->left(), e.r.left);
    EXPECT_EQ(c->top(), e.r.top);
    EXPECT_EQ(c->width(), e.r.width);
    EXPECT_EQ(c->height(), e.r.height);
    // The separators have a place but a null font in their rows. The comparison has to stop before
    // the font name, because a string must not be compared with a null pointer.
    if (e.kind != Kind::StaticText) continue;
    const auto* label = static_cast<const StaticText*>(c);
    // A null text leaves the caption unchecked here, as for StaticText2, which is only required to
    // be non-empty further down. An empty text is compared, so the name label must really be
    // empty.
    if (e.text) {
      EXPECT_EQ(label->caption(), e.text);
    }
    EXPECT_EQ(c->font().name, e.font);
    EXPECT_EQ(c->font().size, e.size);
    EXPECT_EQ(c->font().bold, e.bold);
    EXPECT_EQ(c->font().italic, e.italic);
    EXPECT_FALSE(c->font().underline);
    EXPECT_EQ(label->alignment(), e.align);
    // The colour is optional, and an unset one is not equal to black, so each label must have its
    // colour set outright.
    EXPECT_EQ(c->textColor(), std::optional<Color>(e.color));
  }
  EXPECT_FALSE(g.StaticText2().caption().empty()) << "a one-line credit";
  EXPECT_EQ(g.Timer1().mode(), Timer::Single) << "it fires once";
}

TEST_F(Startup, TheSplashGreetsByTheFirstWordOfTheName) {
  struct Case {
    const char* name;
    const char* greeting;
  };
  // The greeting runs up to and including the first space: "Mary Ann Smith" gives "Mary ". A name
  // without a space, such as "Cher", gives nothing, and one that begins with a space gives that
  // space alone.
  const std::vector<Case> cases = {
      {"Ann Example", "Ann "}, {"Mary Ann Smith", "Mary "}, {"Cher", ""}, {" lead blank", " "}, {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writePrefs([&c] {
      kv::prefswindow().myname().setText(c.name);
      kv::prefswindow().mystudioname().setText("Blue Room Studio");
    });
    start();
    auto& splash = kv::greetings();
    EXPECT_EQ(splash.name().caption(), c.greeting);
    EXPECT_EQ(splash.studioname().caption(), "Blue Room Studio");
    // The settings are the last store the start reads, so the status line still names them when
    // the splash is up.
    EXPECT_EQ(splash.StaticText7().caption(), "Prefs file...");
  }
}

TEST_F(Startup, WithoutSettingsTheSplashShowsThePreferencesAtCreation) {
  startQuietly();
  auto& splash = kv::greetings();
  EXPECT_EQ(splash.name().caption(), "");
  EXPECT_EQ(splash.studioname().caption(), "your studio/business name here");
  EXPECT_EQ(splash.Timer1().period(), win::greetings::kShowMilliseconds);
}

TEST_F(Startup, TheSplashGoesOnAClickEscapeOrItsTimerOnly) {
  struct Case {
    const char* how;
    std::function<void(win::greetings&)> act;
    bool hides;
  };
  const std::vector<Case> cases = {
      {"a click on the window", [](win::greetings& g) { g.click(20, 150); }, true},
      {"Escape",
       [](win::greetings& g) {
         app().setKeyDown(kKeyEscape, true);
         g.pressKey("\x1b");
         app().setKeyDown(kKeyEscape, false);
       },
       true},
      {"any key while Escape is down",
       [](win::greetings& g) {
         // The splash goes by whether Escape is held down, not by the character that arrives: "x"
         // hides it here, while the same "x" without Escape leaves it up.
         app().setKeyDown(kKeyEscape, true);
         g.pressKey("x");
         app().setKeyDown(kKeyEscape, false);
       },
       true},
      {"its timer", [](win::greetings& g) { g.Timer1().fire(); }, true},
      {"a letter", [](win::greetings& g) { g.pressKey("x"); }, false},
      {"Return", [](win::greetings& g) { g.pressKey("\r"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    fresh();
    // Both start as false. If the script below never ran, a case that hides the splash would still
    // seem to pass on shownAfter, but the check on timerRunning would fail.
    bool shownAfter = false;
    bool timerRunning = false;
    // The script has to be set before the start, because the splash is shown and answered inside
    // it.
    hs->onModal([&](Window& w) {
      auto& g = windowAs<win::greetings>(w);
      timerRunning = g.Timer1().mode() == Timer::Single;
      c.act(g);
      // The visibility is read before the hide below, which puts the splash away for the actions
      // that leave it up.
      shownAfter = g.visible();
      g.hide();
    });
    start();
    EXPECT_TRUE(timerRunning) << "counting from the moment it is shown";
    EXPECT_EQ(shownAfter, !c.hides);
    EXPECT_EQ(hs->modalShown, std::vector<std::string>{"greetings"});
    EXPECT_FALSE(kv::greetings().visible());
  }
}

}  // namespace
}  // namespace kv::testing
