// The help viewer: finding the help folder, the topic list, the picture layout and the shipped help.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printed_pages.h"
#include "tools/calwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/twindow.h"
#include "tools_fixture.h"

namespace kv::testing {
namespace {

// These tests build a help folder in the scratch data folder, open the help viewer on it, and read
// back what its controls hold. The topic list file supplies the popup's rows, and choosing a row
// loads that topic's text and, where there is one, its picture beside it. The tests write the
// files before they open the window, because showing it is what looks for the folder and selects
// the first row. Those that need the help found elsewhere remove the fixture's folder first, since
// the data folder comes first in the search.
class HelpViewer : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    help = dir / "Test Help.dmfd";
    fs::create_directory(help);
  }
  void topic(const std::string& name, const std::string& text) { writeAll(help / name, text); }
  void picture(const std::string& topicName, int w, int h) {
    const fs::path p = help / (topicName + ".dmgr");
    // The file's contents do not matter: the size comes from the entry under the same path in
    // pictureFiles. The path must therefore be the topic's name with .dmgr added, as in
    // "Tall.dmgr", or the viewer finds no picture for it.
    writeAll(p, "picture");
    hs->pictureFiles[p] = {w, h};
  }
  win::DMDisplayWindow& open() {
    auto& w = kv::DMDisplayWindow();
    w.show();
    return w;
  }
  fs::path help;
};

TEST_F(HelpViewer, PicturesAreFittedIntoTheBoxAndNeverEnlarged) {
  struct Case {
    int w, h, shownW, shownH;
  };
  // The tighter side sets the scale. 408x614 is twice the box and is halved; 400x100 is held by
  // its width, 100 x 204 / 400 = 51; 50x614 by its height, which leaves a width of 25. At 205x307
  // one point too many in width brings the height to 305.5 and a little more, shown as 306.
  // 100x100 fits already and keeps its size.
  for (const Case c : std::vector<Case>{{408, 614, 204, 307},
                                        {100, 100, 100, 100},
                                        {400, 100, 204, 51},
                                        {50, 614, 25, 307},
                                        {205, 307, 204, 306},
                                        {204, 307, 204, 307}}) {
    const Size s = help::fittedSize(c.w, c.h, 204, 307);
    EXPECT_EQ(s.width, c.shownW) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, c.shownH) << c.w << "x" << c.h;
  }
}

TEST_F(HelpViewer, TopicsComeInTheListsOrderAndNeverReachOutsideTheFolder) {
  // Both line endings split the list, and the newline at the end adds no fourth topic. Empty text
  // is different: it still yields one topic with an empty name.
  EXPECT_EQ(help::topicsOf("One\nTwo\r\nThree\n"), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(help::topicsOf(""), std::vector<std::string>{""});
  // A name with a slash in it is dropped, even the harmless looking "sub/file", and so are the
  // bare "." and "..".
  EXPECT_EQ(help::topicsOf("A\n../secret\n..\n.\nsub/file\nB"), (std::vector<std::string>{"A", "B"}));

  // The file really exists where "../secret" leads from the help folder, so a row for it would
  // have had something to show.
  writeAll(dir / "secret", "outside the help");
  writeAll(help / "Topic List", "First\n../secret\nSecond\n");
  topic("First", "first text\nsecond line");
  topic("Second", "second topic");
  auto& w = open();
  // Dropped names leave no gap in the popup, so "Second" is row 1 although it is the third line of
  // the list.
  EXPECT_EQ(w.PopupMenu1().rows(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(w.PopupMenu1().listIndex(), 0);
  // The field parts its lines with a carriage return, so the newline of the file is converted on
  // loading.
  EXPECT_EQ(w.EditField1().text(), "first text\rsecond line");
  EXPECT_EQ(w.theTopic, "First");
  w.PopupMenu1().setListIndex(1);
  EXPECT_EQ(w.EditField1().text(), "second topic");
}

TEST_F(HelpViewer, APictureTakesItsPlaceBesideTheText) {
  writeAll(help / "Topic List", "Tall\nWide\nPlain\n");
  topic("Tall", "tall");
  topic("Wide", "wide");
  topic("Plain", "plain");
  picture("Tall", 408, 614);
  picture("Wide", 400, 100);
  auto& w = open();
  // The text field's width follows the window's, so the figures below hold for a window 700 wide.
  w.setWidth(700);
  EXPECT_EQ(w.Canvas2().bounds(), (Rect{13, 40, 204, 307}));
  EXPECT_TRUE(w.Canvas2().visible());
  w.PopupMenu1().setListIndex(1);
  EXPECT_EQ(w.Canvas2().bounds(), (Rect{13, 40, 204, 51}));
  // The text starts 13 points to the right of the picture, 13 + 204 + 13 = 230, and ends 15 short
  // of the window's edge, 700 - 230 - 15 = 455.
  EXPECT_EQ(w.EditField1().left(), 230);
  EXPECT_EQ(w.EditField1().width(), 455);
  w.PopupMenu1().setListIndex(2);
  EXPECT_FALSE(w.Canvas2().visible());
  // Without a picture the text takes that room back, with 15 points free on both sides: 700 - 30 =
  // 670.
  EXPECT_EQ(w.EditField1().left(), 15);
  EXPECT_EQ(w.EditField1().width(), 670);
}

TEST_F(HelpViewer, WithoutAFolderOrAListNothingIsShownAndExitStartsAfresh) {
  fs::remove_all(help);
  auto& w = open();
  EXPECT_EQ(w.PopupMenu1().listCount(), 0);
  // No topic has been laid out, so the field stands at left 13 and not at the 15 that a topic
  // without a picture gets.
  EXPECT_EQ(w.EditField1().bounds(), (Rect{13, 40, 543, 307}));
  w.PushButton1().click();
  EXPECT_TRUE(w.isClosed());

  // The folder appears only after the first window was closed, so the second opening must search
  // again and not rely on the earlier result.
  fs::create_directory(help);
  writeAll(help / "Topic List", "Missing\n");
  auto& again = open();
  EXPECT_EQ(again.PopupMenu1().rows(), std::vector<std::string>{"Missing"});
  EXPECT_EQ(again.EditField1().text(), "");
  EXPECT_EQ(again.theTopic, "") << "a topic whose file is missing is not recorded";
}

TEST_F(HelpViewer, TheFolderIsLookedForInTheDataFolderThenInstalledThenBesideTheProgram) {
  fs::remove_all(help);
  const fs::path installed = dir / "share", beside = dir / "bin";
  hs->installedDataDir = installed;
  hs->executableDir = beside;
  // The text of the single topic names the place it lies in, so the field tells which folder was
  // taken.
  const auto helpIn = [](const fs::path& folder, const std::string& name, const std::string& text) {
    fs::create_directories(folder / name);
    writeAll(folder / name / "Topic List", "Where\n");
    writeAll(folder / name / "Where", text);
  };
  // The places are filled from the last one searched to the first. Each new folder has to win over
  // those already there, which proves the order and not merely that a place is searched.
  helpIn(beside, "Kestrovane Help.dmfd", "beside");
  EXPECT_EQ(open().EditField1().text(), "beside");
  open().PushButton1().click();

  helpIn(installed, "Kestrovane Help.dmfd", "installed");
  EXPECT_EQ(open().EditField1().text(), "installed");
  open().PushButton1().click();

  // Two in one folder: the later by name, the same choice on every machine.
  helpIn(dir, "A Help.dmfd", "data folder, first");
  // The ending counts in capitals too: this folder is taken over "A Help.dmfd" because B sorts
  // after A.
  helpIn(dir, "B Help.DMFD", "data folder, last");
  EXPECT_EQ(open().EditField1().text(), "data folder, last");
  open().PushButton1().click();

  // A file with the ending is taken all the same, and shows no topics.
  writeAll(dir / "C.dmfd", "not a folder");
  // "C.dmfd" sorts last in the data folder and ends the search, so the viewer does not fall back
  // to the real help folders still present.
  EXPECT_EQ(open().PopupMenu1().listCount(), 0);
}

TEST_F(HelpViewer, PrintsTheTopicsNameAboveEachBlockOfItsText) {
  // Geneva 12 lines are 15 points high on the recording page: 43 of them fill a block of 648 points.
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\n";
  writeAll(help / "Topic List", "Long topic\nEmpty\n");
  topic("Long topic", text);
  topic("Empty", "");
  auto& w = open();
  // The answer to the print dialog must be in place before the click; the returned recording then
  // holds what was drawn.
  auto print = hs->answerPrint();
  w.PushButton2().click();
  const auto pages = printedPages(*print);
  ASSERT_EQ(pages.size(), 2u);
  for (const PrintedPage& p : pages) {
    EXPECT_EQ(p.footers, 0);
    ASSERT_GE(p.texts.size(), 2u);
    EXPECT_EQ(p.texts[0].text, "Long topic");
    EXPECT_EQ(std::pair(p.texts[0].x, p.texts[0].y), std::pair(50, 50));
    EXPECT_EQ(p.texts[1].x, 50);
    EXPECT_GT(p.texts[1].y, 60);
    EXPECT_LE(p.texts.back().y, 60 + 648);
  }
  EXPECT_EQ(pages[0].texts[1].text, "line 1");
  EXPECT_EQ(pages[1].texts[1].text, "line 44");
  EXPECT_EQ(pages[1].texts.back().text, "line 60");

  // An empty topic has no page to draw.
  w.PopupMenu1().setListIndex(1);
  print = hs->answerPrint();
  w.PushButton2().click();
  EXPECT_TRUE(print->entries.empty());
}

TEST_F(HelpViewer, TheShippedHelpHasATextForEveryTopic) {
  fs::remove_all(help);
  hs->executableDir = KV_SOURCE_DATA;
  auto& w = open();
  // Without a lower bound the loop would pass over an empty list and prove nothing.
  ASSERT_GT(w.PopupMenu1().listCount(), 10);
  for (int i = 0; i < w.PopupMenu1().listCount(); ++i) {
    SCOPED_TRACE(w.PopupMenu1().list(i));
    w.PopupMenu1().setListIndex(i);
    EXPECT_FALSE(w.EditField1().text().empty());
    // A topic whose file is missing is not recorded, so this fails for a list row without a file.
    EXPECT_EQ(w.theTopic, w.PopupMenu1().list(i));
  }
}

// The tool windows' topics tell the keys those windows answer to and name the switches and buttons by the
// captions the windows show, in either state; the export's topic says where its figures come from.
TEST_F(HelpViewer, TheShippedToolTopicsTellTheirKeysAndCaptions) {
  const auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
  auto& c = kv::Calwindow();
  // The captions are read from the live windows, so a caption changed there must be changed in the
  // help text as well.
  std::vector<std::string> calculator = {"* multiply",
                                         "/ divide",
                                         "keypad Enter",
                                         "Num Lock",
                                         "Space clears",
                                         "Escape",
                                         "Page Up",
                                         "Page Down",
                                         "Home",
                                         "%",
                                         c.clearentry().caption(),
                                         c.barsbutt().caption(),
                                         c.timebutt().caption(),
                                         c.calctempo().caption(),
                                         c.calctime().caption(),
                                         quoted(c.label(4).caption())};
  // A click turns the switch to its other state, and the caption is taken before and after it, so
  // the help has to name both.
  for (BevelButton* b : {&c.useequals(), &c.decimal2()}) {
    calculator.push_back(quoted(b->caption()));
    b->click();
    calculator.push_back(quoted(b->caption()));
  }
  auto& t = kv::twindow();
  std::vector<std::string> tuner = {"Space plays the marked tone",
                                    "Down arrow",
                                    "Up arrow",
                                    "Right arrow",
                                    "Left arrow",
                                    "Page Up",
                                    "Page Down",
                                    "Home",
                                    "End",
                                    "The t key",
                                    "0 to 6",
                                    "Escape",
                                    t.obutt(0).caption() + " to " + t.obutt(6).caption(),
                                    t.selbut().caption()};
  t.selbut().click();
  tuner.push_back(t.selbut().caption());

  struct Case {
    std::string topic;
    std::vector<std::string> phrases;
  };
  const std::vector<Case> cases = {
      {"Calculator and tempo panel", calculator},
      {"Tuner", tuner},
      {"Export",
       {"Export Invoice (Ctrl+E)", "worked out afresh from the session's rows", "in whole cents",
        "match the printed invoice"}},
  };
  fs::remove_all(help);
  hs->executableDir = KV_SOURCE_DATA;
  auto& w = open();
  const std::vector<std::string> topics = w.PopupMenu1().rows();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.topic);
    const auto listed = std::find(topics.begin(), topics.end(), k.topic);
    // The search must have succeeded before its distance from the start is used as a row number.
    ASSERT_NE(listed, topics.end());
    w.PopupMenu1().setListIndex(static_cast<int>(listed - topics.begin()));
    const std::string text = w.EditField1().text();
    // The phrase must stand in the text letter for letter, so one that is broken over two lines is
    // not found.
    for (const std::string& phrase : k.phrases) EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
  }
}

}  // namespace
}  // namespace kv::testing
