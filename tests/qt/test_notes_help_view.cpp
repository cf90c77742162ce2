// The note pad and the help viewer on screen: both render at their sizes, a person's resizing of the window
// moves and stretches the locked controls, the help's canvas draws the topic's picture scaled, the help
// text can be read but not typed into, and every picture of the shipped help shows beside its topic.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/module1.h"
#include "app_fixture.h"
#include "help_pictures.h"
#include "platform/qt/qtconvert.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/noteswindow.h"

namespace kvtest {
namespace {

namespace fs = std::filesystem;

QRect rectOf(const kv::Rect& r) { return {r.left, r.top, r.width, r.height}; }

// The control's widget stands where the control says.
void expectWidgetAt(const kv::Control& c, const kv::Rect& r) {
  SCOPED_TRACE(c.name());
  EXPECT_EQ(c.bounds(), r);
  ASSERT_NE(kv::qt::widgetOf(c), nullptr);
  EXPECT_EQ(kv::qt::widgetOf(c)->geometry(), rectOf(r));
}

// Resizes the window's frame as a person drags its corner; the window hears of it through the view.
void dragSizeTo(kv::Window& w, int width, int height) {
  QWidget* top = kv::qt::windowWidget(w);
  ASSERT_NE(top, nullptr);
  const int menuBar = top->height() - kv::qt::contentWidget(w)->height();
  top->resize(width, height + menuBar);
  QApplication::processEvents();
}

class NotePadView : public QtTest {
 protected:
  void SetUp() override { startProgram(); }
};

TEST_F(NotePadView, RendersAtItsSizeAndTheNoteFollowsAPersonsResizing) {
  auto& pad = kv::noteswindow();
  expectRendersAt(pad, 395, 243, "noteswindow.png");

  pad.show();
  kv::Module1::prefshavechanged = false;
  dragSizeTo(pad, 600, 450);
  EXPECT_EQ(pad.width(), 600);
  EXPECT_EQ(pad.height(), 450);
  EXPECT_TRUE(kv::Module1::prefshavechanged) << "the new size goes into the prefs file";
  // The note keeps its distance from every edge; Close keeps to the bottom left, Print to the bottom right.
  expectWidgetAt(pad.notefield(), {6, 6, 589, 405});
  expectWidgetAt(pad.closebutt(), {6, 418, 111, 25});
  expectWidgetAt(pad.printbutt(), {467, 418, 107, 25});
  const QImage big = kv::qt::renderWindow(pad);
  keepPicture(big, "noteswindow-resized.png");
  ASSERT_EQ(big.size(), QSize(600, 450));
  // The note's colour reaches the new bottom right corner of the field.
  EXPECT_EQ(big.pixelColor(585, 400), QColor(136, 181, 121));

  // No smaller than its minimum, however far the corner is dragged.
  dragSizeTo(pad, 100, 100);
  EXPECT_EQ(pad.width(), 250);
  EXPECT_EQ(pad.height(), 200);
  expectWidgetAt(pad.notefield(), {6, 6, 239, 155});
  expectWidgetAt(pad.printbutt(), {117, 168, 107, 25});
}

// Flat colours, so that every pixel away from an edge is exactly one of them after scaling.
const QColor kTopLeft(200, 30, 30), kTopRight(30, 160, 60), kBottomLeft(40, 60, 210), kBottomRight(240, 200, 20);

// A picture of four flat quarters.
QImage quarters(int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  QPainter p(&img);
  const int hw = width / 2, hh = height / 2;
  p.fillRect(0, 0, hw, hh, kTopLeft);
  p.fillRect(hw, 0, width - hw, hh, kTopRight);
  p.fillRect(0, hh, hw, height - hh, kBottomLeft);
  p.fillRect(hw, hh, width - hw, height - hh, kBottomRight);
  return img;
}

// The help viewer with its data folder, which it searches first, in a scratch home.
class HelpFolderView : public QtTest {
 protected:
  void SetUp() override {
    startProgram();
    ASSERT_TRUE(home.isValid());
    oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    // The window takes the main window's back colour when it comes to the front.
    back = kv::qt::toQColor(*kv::kvwindow().backColor());
  }
  void TearDown() override {
    QtTest::TearDown();
    oldDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldDataHome);
  }

  QTemporaryDir home;
  QByteArray oldDataHome;
  QColor back;
};

// A help folder of three topics: a tall picture, a wide one and none.
class HelpView : public HelpFolderView {
 protected:
  void SetUp() override {
    HelpFolderView::SetUp();
    const fs::path help = kv::services().appFolder() / "Fixture Help.dmfd";
    fs::create_directories(help);
    write(help / "Topic List", "Tall\nWide\nPlain\n");
    write(help / "Tall", "The tall picture\nand a second line");
    write(help / "Wide", "The wide picture");
    write(help / "Plain", "No picture here");
    // PNG content under the help's own name for pictures.
    ASSERT_TRUE(quarters(408, 614).save(QFile::decodeName((help / "Tall.dmgr").c_str()), "PNG"));
    ASSERT_TRUE(quarters(400, 100).save(QFile::decodeName((help / "Wide.dmgr").c_str()), "PNG"));
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

  // The picture's four quarters stand in the rectangle: each quarter's middle shows its colour.
  static void expectQuartersIn(const QImage& img, const QRect& r) {
    const int qx = r.width() / 4, qy = r.height() / 4;
    EXPECT_EQ(img.pixelColor(r.left() + qx, r.top() + qy), kTopLeft);
    EXPECT_EQ(img.pixelColor(r.left() + 3 * qx, r.top() + qy), kTopRight);
    EXPECT_EQ(img.pixelColor(r.left() + qx, r.top() + 3 * qy), kBottomLeft);
    EXPECT_EQ(img.pixelColor(r.left() + 3 * qx, r.top() + 3 * qy), kBottomRight);
  }
  static bool holdsPictureColour(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        for (const QColor& c : {kTopLeft, kTopRight, kBottomLeft, kBottomRight})
          if (img.pixelColor(x, y) == c) return true;
    return false;
  }
};

TEST_F(HelpView, TheCanvasDrawsTheTopicsPictureScaledAndNothingForATopicWithout) {
  auto& w = kv::DMDisplayWindow();
  expectRendersAt(w, 570, 361, "dmdisplaywindow.png");
  w.show();
  ASSERT_EQ(w.PopupMenu1().text(), "Tall");

  // 408 x 614 in half: the whole picture box.
  QImage img = kv::qt::renderWindow(w);
  keepPicture(img, "dmdisplaywindow-tall.png");
  expectQuartersIn(img, {13, 40, 204, 307});
  EXPECT_EQ(img.pixelColor(222, 200), back) << "between the picture and the text";
  EXPECT_EQ(img.pixelColor(547, 200), QColor(Qt::white)) << "two lines need no scroll bar";

  // 400 x 100 to the box's width: 204 x 51, and below it the window's back colour.
  w.PopupMenu1().setListIndex(1);
  img = kv::qt::renderWindow(w);
  keepPicture(img, "dmdisplaywindow-wide.png");
  expectQuartersIn(img, {13, 40, 204, 51});
  EXPECT_FALSE(holdsPictureColour(img, {13, 40 + 51 + 1, 204, 307 - 52}));
  EXPECT_EQ(img.pixelColor(113, 200), back);

  // No picture: the text takes the place, and nothing of the last picture is left.
  w.PopupMenu1().setListIndex(2);
  img = kv::qt::renderWindow(w);
  keepPicture(img, "dmdisplaywindow-plain.png");
  EXPECT_FALSE(holdsPictureColour(img, {0, 0, 570, 361}));
  EXPECT_EQ(img.pixelColor(113, 200), QColor(Qt::white)) << "the text pane's paper";
  EXPECT_EQ(img.pixelColor(5, 200), back);
}

TEST_F(HelpView, APersonsResizingStretchesTheTextAndKeepsTheButtonsRight) {
  auto& w = kv::DMDisplayWindow();
  w.show();
  expectWidgetAt(w.EditField1(), {230, 40, 325, 307});
  dragSizeTo(w, 800, 500);
  EXPECT_EQ(w.width(), 800);
  EXPECT_EQ(w.height(), 500);
  expectWidgetAt(w.EditField1(), {230, 40, 555, 446});
  expectWidgetAt(w.PushButton2(), {717, 10, 69, 20});
  expectWidgetAt(w.PushButton1(), {635, 10, 69, 20});
  expectWidgetAt(w.Canvas2(), {13, 40, 204, 307});
  const QImage img = kv::qt::renderWindow(w);
  keepPicture(img, "dmdisplaywindow-resized.png");
  expectQuartersIn(img, {13, 40, 204, 307});
  EXPECT_EQ(img.pixelColor(780, 480), QColor(Qt::white));

  // A topic chosen after the resizing lays out for the new width.
  w.PopupMenu1().setListIndex(2);
  expectWidgetAt(w.EditField1(), {15, 40, 770, 446});

  dragSizeTo(w, 300, 200);
  EXPECT_EQ(w.width(), 570);
  EXPECT_EQ(w.height(), 361);
}

TEST_F(HelpView, TheTextShowsTheTopicAndCannotBeTypedInto) {
  auto& w = kv::DMDisplayWindow();
  w.show();
  auto* pane = widget<QPlainTextEdit>(w.EditField1());
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->isReadOnly());
  EXPECT_EQ(pane->toPlainText(), "The tall picture\nand a second line");

  pane->setFocus();
  QTest::keyClicks(pane, "typed");
  QTest::keyClick(pane, Qt::Key_Backspace);
  QTest::keyClick(pane, Qt::Key_Return);
  QGuiApplication::clipboard()->setText("pasted");
  QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
  // The editor's paste however it is reached, not only through the keys Qt guards itself.
  pane->paste();
  pane->selectAll();
  pane->cut();
  EXPECT_EQ(pane->toPlainText(), "The tall picture\nand a second line");
  EXPECT_EQ(w.EditField1().text(), "The tall picture\rand a second line");

  w.PopupMenu1().setListIndex(2);
  EXPECT_EQ(pane->toPlainText(), "No picture here");
  EXPECT_TRUE(pane->isReadOnly());
}

// The help as the program ships it, in the data folder.
class ShippedHelpView : public HelpFolderView {
 protected:
  void SetUp() override {
    HelpFolderView::SetUp();
    fs::copy(source, kv::services().appFolder() / source.filename(), fs::copy_options::recursive);
  }
  const fs::path source = fs::path(KV_SOURCE_DATA) / "Kestrovane Help.dmfd";
};

TEST_F(ShippedHelpView, EveryPictureLoadsAndShowsBesideItsListedTopic) {
  auto& w = kv::DMDisplayWindow();
  w.show();
  const std::vector<std::string> topics = w.PopupMenu1().rows();
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(source)) {
    const fs::path& file = entry.path();
    if (file.extension() != kv::help::kPictureSuffix) continue;
    ++pictures;
    const std::string topic = file.stem().string();
    SCOPED_TRACE(topic);
    const auto picture = kv::services().openPicture(file);
    ASSERT_NE(picture, nullptr) << "not a picture";
    const auto listed = std::find(topics.begin(), topics.end(), topic);
    ASSERT_NE(listed, topics.end()) << "no topic of the list has this picture";
    w.PopupMenu1().setListIndex(static_cast<int>(listed - topics.begin()));
    EXPECT_TRUE(w.Canvas2().visible());
    const kv::Size shown = kv::help::fittedSize(picture->width(), picture->height(), 204, 307);
    EXPECT_EQ(w.Canvas2().bounds(), (kv::Rect{13, 40, shown.width, shown.height}));
    // The part of the window the topic speaks of, drawn near its own size, so that its captions read.
    EXPECT_GE(static_cast<double>(shown.width) / picture->width(), kv::testing::kHelpPictureLeastScale)
        << "drawn too small to read";
    EXPECT_FALSE(w.EditField1().text().empty());
    keepPicture(kv::qt::renderWindow(w), "help-" + topic + ".png");
  }
  EXPECT_GT(pictures, 0) << "the help ships pictures";
}

// The help's pictures as build/tools/help_pictures draws them, from the windows filled as it fills them.
class HelpPicturesView : public QtTest {
 protected:
  void SetUp() override { startProgram({.session = true, .tracks = "24"}); }
};

bool cutsNone(const kv::Window& w, const kv::Rect& part, std::string& names) {
  for (const kv::Control* c : kv::testing::controlsCut(w, part)) names += c->name() + " ";
  return names.empty();
}

// Each picture's edges fall between controls, never through one: no word, field or button shows in half. Its
// part is small enough that the viewer draws it near its own size, and whatever part a window is asked for,
// the one on whole controls lies inside it and cuts nothing.
TEST_F(HelpPicturesView, EveryPictureShowsWholeControls) {
  const std::vector<kv::testing::HelpPicture> pictures = kv::testing::setUpHelpPictures();
  ASSERT_FALSE(pictures.empty());
  for (const kv::testing::HelpPicture& picture : pictures) {
    SCOPED_TRACE(picture.topic);
    const kv::Rect& r = picture.part;
    std::string cut;
    EXPECT_TRUE(cutsNone(picture.window, r, cut)) << "its edges cut " << cut;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= picture.window.width() &&
                r.top + r.height <= picture.window.height());
    const kv::Size shown = kv::help::fittedSize(r.width, r.height, kv::testing::kHelpPictureBox.width,
                                                kv::testing::kHelpPictureBox.height);
    EXPECT_GE(static_cast<double>(shown.width) / r.width, kv::testing::kHelpPictureLeastScale);
    EXPECT_EQ(kv::testing::onWholeControls(picture.window, r), r);

    // Parts of the window's size asked for at each corner of it.
    const int w = picture.window.width(), h = picture.window.height(), pw = std::min(w, 240), ph = std::min(h, 360);
    for (const kv::Rect wanted : {kv::Rect{0, 0, pw, ph}, kv::Rect{w - pw, 0, pw, ph}, kv::Rect{0, h - ph, pw, ph},
                                  kv::Rect{w - pw, h - ph, pw, ph}}) {
      const kv::Rect part = kv::testing::onWholeControls(picture.window, wanted);
      SCOPED_TRACE("asked for " + std::to_string(wanted.left) + "," + std::to_string(wanted.top));
      std::string names;
      EXPECT_TRUE(cutsNone(picture.window, part, names)) << names;
      EXPECT_TRUE(part.width > 0 && part.height > 0 && part.left >= wanted.left && part.top >= wanted.top &&
                  part.left + part.width <= wanted.left + wanted.width &&
                  part.top + part.height <= wanted.top + wanted.height);
    }
  }
}

// How wide the ink of the row's text is as the open list draws it in the row's place: the columns of the row
// that hold any pixel other than the row's own back colour, from the first to the last.
int inkWidthOfRow(QComboBox* box, int row) {
  QAbstractItemView* list = box->view();
  const QModelIndex index = list->model()->index(row, 0);
  QStyleOptionViewItem opt;
  opt.initFrom(list->viewport());
  opt.rect = QRect(0, 0, list->viewport()->width(), list->visualRect(index).height());
  QImage img(opt.rect.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  list->itemDelegate()->paint(&p, opt, index);
  p.end();
  const QRgb back = img.pixel(img.width() - 1, img.height() / 2);
  int first = img.width(), last = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixel(x, y) != back) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last - first + 1;
}

// The topics' list, open, draws every row at the popup's design size, whichever topic is chosen: the longest
// name, fitted smaller in the closed popup, takes none of the others down with it, nor is drawn small itself.
TEST_F(ShippedHelpView, EveryTopicInTheOpenListIsDrawnAtTheDesignSize) {
  auto& w = kv::DMDisplayWindow();
  w.show();
  auto* box = widget<QComboBox>(w.PopupMenu1());
  ASSERT_NE(box, nullptr);
  const std::vector<std::string> topics = w.PopupMenu1().rows();
  const QFontMetrics design(kv::qt::qtFont(w.PopupMenu1().font()));
  const auto longest = std::max_element(topics.begin(), topics.end(), [&](const auto& a, const auto& b) {
    return design.horizontalAdvance(QString::fromStdString(a)) < design.horizontalAdvance(QString::fromStdString(b));
  });
  ASSERT_NE(longest, topics.end());
  for (const int chosen : {0, static_cast<int>(longest - topics.begin())}) {
    w.PopupMenu1().setListIndex(chosen);
    SCOPED_TRACE("with " + topics[chosen] + " chosen");
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box->view()->window()));
    keepPicture(box->view()->window()->grab().toImage(), "help-topics-open-" + std::to_string(chosen) + ".png");
    for (int row = 0; row < static_cast<int>(topics.size()); ++row) {
      const int advance = design.horizontalAdvance(QString::fromStdString(topics[row]));
      // The ink of a text is its advance less the side bearings of its first and last letters.
      EXPECT_NEAR(inkWidthOfRow(box, row), advance, 3) << topics[row];
    }
    box->hidePopup();
  }
}

}  // namespace
}  // namespace kvtest
