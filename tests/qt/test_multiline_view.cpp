// The multi-line field, file drops and the little arrows on screen: what a person does in the widgets
// reaches the controls in the platform's form ("\r" line breaks, characters counted, refused characters
// left out), and what code does shows.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include "qt_fixture.h"

namespace kvtest {
namespace {

// The tests send synthetic pastes, keys, drops and clicks to real Qt widgets, or call the controls
// from code, then compare the control with its widget. The MultiLineView fixture shows a window,
// keeps the QPlainTextEdit behind its notes control and counts that control's TextChange events.
// The arrows get a small window of their own, built from a single design row.
class ArrowsWindow : public kv::Window {
 public:
  ArrowsWindow() : Window("arrowswindow") {
    kv::WindowDesign d;
    d.title = "Arrows";
    d.width = d.minWidth = d.maxWidth = 120;
    d.height = d.minHeight = d.maxHeight = 60;
    kv::applyDesign(*this, d);
    kv::build(*this, {kv::designRow(kv::Kind::LittleArrows, "arrows", {20, 10, 13, 23})});
  }
  kv::LittleArrows& arrows() const { return get<kv::LittleArrows>("arrows"); }
};

class MultiLineView : public QtTest {
 protected:
  // The counter is hooked up before the window shows, so changes from then on are counted. A null
  // editor fails here, and the test body, which uses the pointer unchecked, does not run.
  void SetUp() override {
    w.notes().TextChange = [this] { ++changes; };
    w.show();
    editor = widget<QPlainTextEdit>(w.notes());
    ASSERT_NE(editor, nullptr);
  }

  // Drags the files over the field and lets go, as a file manager does.
  bool dropFiles(const QStringList& files) {
    // The drag events only borrow the data, so it must outlive both of them and is deleted here by
    // hand.
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    mime->setUrls(urls);
    // A scroll area gets its drag and drop events through its viewport.
    QWidget* target = editor->viewport();
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    const bool accepted = enter.isAccepted();
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // The drop is sent even after a refused enter, so a refusing field is also shown to ignore the
    // drop itself.
    QApplication::sendEvent(target, &drop);
    delete mime;
    return accepted;
  }

  TestWindow w;
  QPlainTextEdit* editor = nullptr;
  int changes = 0;
};

TEST_F(MultiLineView, PastedLineBreaksReachTheModelAsCr) {
  w.notes().setLimit(0);
  struct Case {
    const char* what;
    QString clip;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"LF and CRLF", QStringLiteral("a\nb\r\nc"), "a\rb\rc"},
      {"lone CR and blank lines", QStringLiteral("a\r\rb"), "a\r\rb"},
      {"non-ASCII and a no-break space", QStringLiteral("é\u00A0ü\nß😀"), "é\u00A0ü\rß😀"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A paste goes in at the cursor, so text left from the previous case would mix into this one.
    w.notes().setText("");
    QGuiApplication::clipboard()->setText(c.clip);
    editor->setFocus();
    editor->paste();
    EXPECT_EQ(w.notes().text(), c.want);
  }
}

TEST_F(MultiLineView, RefusedCharactersAreLeftOutOfAPasteAndRefusedWhenTyped) {
  w.notes().setLimit(0);
  w.notes().setRefused("*");
  QGuiApplication::clipboard()->setText("a*b\n*c");
  // Only the two asterisks are lost; the rest of the paste and its line break go in.
  editor->paste();
  EXPECT_EQ(w.notes().text(), "ab\rc");
  EXPECT_EQ(editor->toPlainText(), "ab\nc");
  QTest::keyClicks(editor, "*d");
  EXPECT_EQ(w.notes().text(), "ab\rcd");
}

// The return counts as one character: "ab", the break and "cdefg" make eight, so "hij" is refused.
// Text set by code, here thirteen characters, goes in whole.
TEST_F(MultiLineView, ReturnTypesCrAndTheLimitStopsTypingOnly) {
  QTest::keyClicks(editor, "ab");
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, "cdefghij");
  EXPECT_EQ(w.notes().text(), "ab\rcdefg");
  w.notes().setText("one\rtwo\rthree");
  EXPECT_EQ(editor->toPlainText(), "one\ntwo\nthree");
}

TEST_F(MultiLineView, AFileDropReachesTheModelOnlyWhileTheFieldTakesDrops) {
  // No FileDropped handler is set yet, and that alone separates this drop from the accepted one
  // below.
  EXPECT_FALSE(dropFiles({"/tmp/lyrics.txt"}));
  EXPECT_EQ(w.notes().text(), "");

  std::vector<std::filesystem::path> dropped;
  w.notes().FileDropped = [&](const std::filesystem::path& p) { dropped.push_back(p); };
  EXPECT_TRUE(dropFiles({"/tmp/lyrics.txt"}));
  EXPECT_EQ(dropped, std::vector<std::filesystem::path>{"/tmp/lyrics.txt"});
  // The drop itself puts nothing into the field; the file's path is not pasted as text.
  EXPECT_EQ(w.notes().text(), "");
  EXPECT_EQ(changes, 0);
}

TEST_F(MultiLineView, TextSizeAndScrollToTopShow) {
  w.notes().setLimit(0);
  w.notes().setTextSize(24);
  EXPECT_EQ(editor->font().pixelSize(), 24);
  std::string many;
  for (int i = 0; i < 60; ++i) many += "line\r";
  w.notes().setText(many);
  QApplication::processEvents();
  // Without room to scroll, the value would be zero anyway and the last check would prove nothing.
  ASSERT_GT(editor->verticalScrollBar()->maximum(), 0);
  editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
  w.notes().scrollToTop();
  EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
}

TEST_F(MultiLineView, LittleArrowsClicksReachTheirEvents) {
  ArrowsWindow a;
  std::vector<std::string> log;
  a.arrows().Up = [&] { log.push_back("up"); };
  a.arrows().Down = [&] { log.push_back("down"); };
  a.show();
  const auto buttons = kv::qt::widgetOf(a.arrows())->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // The buttons are told apart by their arrows, not by the order in which they are found.
  QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
  QToolButton* down = up == buttons[0] ? buttons[1] : buttons[0];
  QTest::mouseClick(up, Qt::LeftButton);
  QTest::mouseClick(down, Qt::LeftButton);
  // One click up against two down makes swapped events show in the log.
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "down"}));
  a.arrows().setEnabled(false);
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace kvtest
