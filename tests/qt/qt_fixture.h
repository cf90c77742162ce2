#pragma once
// The Qt view's tests run on the offscreen platform with the program's own runtime (the application
// object, the on-screen services and the key tracker), built once for the whole test binary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/application.h"
#include "platform/design.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtrender.h"
#include "platform/qt/qtview.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvtest {

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // No test reaches the machine's loudspeakers: the sound output finds no sound server to play through.
    ::setenv("PULSE_SERVER", "unix:/nonexistent/kestrovane-tests", 1);
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    runtime_ = std::make_unique<kv::qt::QtRuntime>(argc, argv);
  }
  void TearDown() override { runtime_.reset(); }
  kv::qt::QtRuntime& runtime() { return *runtime_; }

 private:
  std::unique_ptr<kv::qt::QtRuntime> runtime_;
};

// A small fixed-size window with one control of most kinds, built from a design table like the program's
// windows. It records the keys and clicks that reach it.
class TestWindow : public kv::Window {
 public:
  static constexpr int kWidth = 320, kHeight = 220;
  static constexpr kv::Color kBack = kv::Color::rgb(0xDD, 0xEE, 0xFF);
  static constexpr kv::Color kFill = kv::Color::rgb(0x20, 0x80, 0x40);

  explicit TestWindow(kv::Frame frame = kv::Frame::Document, std::string className = "testwindow")
      : Window(std::move(className)) {
    kv::WindowDesign d;
    d.title = "Test window";
    d.frame = frame;
    d.left = 60;
    d.top = 80;
    d.width = d.minWidth = d.maxWidth = kWidth;
    d.height = d.minHeight = d.maxHeight = kHeight;
    d.backColor = kBack;
    kv::applyDesign(*this, d);

    std::vector<kv::ControlDesign> rows;
    rows.push_back(kv::designRow(kv::Kind::EditField, "name", {10, 10, 140, 22}));
    rows.back().limit = 5;
    rows.push_back(kv::designRow(kv::Kind::EditField, "notes", {10, 40, 200, 60}));
    rows.back().multiline = true;
    rows.back().limit = 8;
    rows.push_back(kv::designRow(kv::Kind::EditField, "other", {160, 10, 140, 22}));
    rows.push_back(kv::designRow(kv::Kind::StaticText, "label", {10, 110, 120, 18}, "Tom && Jerry"));
    rows.push_back(kv::designRow(kv::Kind::CheckBox, "flag", {10, 135, 120, 18}, "Flag"));
    rows.push_back(kv::designRow(kv::Kind::RadioButton, "one", {140, 135, 80, 18}, "One"));
    rows.back().value = true;
    rows.push_back(kv::designRow(kv::Kind::RadioButton, "two", {220, 135, 80, 18}, "Two"));
    // Created after the check box it frames, so its widget lies over the check box's.
    rows.push_back(kv::designRow(kv::Kind::GroupBox, "group", {5, 128, 130, 30}));
    rows.push_back(kv::designRow(kv::Kind::PopupMenu, "choice", {10, 160, 120, 22}));
    rows.push_back(kv::designRow(kv::Kind::Rectangle, "swatch", {250, 40, 50, 50}));
    rows.back().fill = kFill;
    rows.back().borderWidth = 0;
    rows.push_back(kv::designRow(kv::Kind::PushButton, "cancel", {140, 190, 80, 22}, "Cancel"));
    rows.back().isCancel = true;
    rows.push_back(kv::designRow(kv::Kind::PushButton, "ok", {230, 190, 80, 22}, "O&K"));
    rows.back().isDefault = true;
    kv::build(*this, rows);
    flag().setParent(&group());
    for (const char* r : {"Red", "Green", "Blue"}) popup().addRow(r);
  }

  kv::EditField& name() const { return get<kv::EditField>("name"); }
  kv::EditField& notes() const { return get<kv::EditField>("notes"); }
  kv::EditField& other() const { return get<kv::EditField>("other"); }
  kv::StaticText& label() const { return get<kv::StaticText>("label"); }
  kv::CheckBox& flag() const { return get<kv::CheckBox>("flag"); }
  kv::RadioButton& one() const { return get<kv::RadioButton>("one"); }
  kv::RadioButton& two() const { return get<kv::RadioButton>("two"); }
  kv::PopupMenu& popup() const { return get<kv::PopupMenu>("choice"); }
  kv::PushButton& ok() const { return get<kv::PushButton>("ok"); }
  kv::PushButton& cancel() const { return get<kv::PushButton>("cancel"); }
  kv::GroupBox& group() const { return get<kv::GroupBox>("group"); }

  std::vector<std::string> keys;
  bool KeyDown(const std::string& key) override {
    keys.push_back(key);
    return false;
  }
  std::vector<std::pair<int, int>> clicks;
  bool MouseDown(int x, int y) override {
    clicks.emplace_back(x, y);
    return true;
  }
};

QtEnvironment& environment();

// The cell editor open in the table, if any.
inline QLineEdit* openCellEditor(QTableWidget* t) {
  // An editor closed earlier may still wait for its deletion.
  for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) return e;
  return nullptr;
}

// A person types into a list's current cell as into a spreadsheet: the first key opens the cell's editor
// (unless a click already has) and goes into it, the rest follow it there. Returns the editor, still open;
// null when none opened.
inline QLineEdit* typeIntoCurrentCell(QTableWidget* t, const QString& text) {
  if (!t || text.isEmpty()) return nullptr;
  if (QLineEdit* open = openCellEditor(t)) {
    QTest::keyClicks(open, text);
    return open;
  }
  QTest::keyClicks(t, text.left(1));
  QLineEdit* editor = openCellEditor(t);
  if (editor) QTest::keyClicks(editor, text.mid(1));
  return editor;
}

// Where a picture the tests render is kept for a person to look at: in the folder KV_SCREENSHOT_DIR names,
// or else in the test build's folder, never in the folder the tests happen to run from.
inline std::filesystem::path pictureFile(const std::string& name) {
  const char* chosen = std::getenv("KV_SCREENSHOT_DIR");
  const std::filesystem::path folder = chosen && *chosen ? chosen : KV_TEST_PICTURES;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder / name;
}

inline bool keepPicture(const QImage& img, const std::string& name) {
  return img.save(QString::fromStdString(pictureFile(name).string()), "PNG");
}

// Each test starts with no windows, no keys held and the view's leftovers deleted.
class QtTest : public testing::Test {
 protected:
  void TearDown() override {
    kv::Application::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <class T = QWidget>
  static T* widget(const kv::Control& c) {
    return dynamic_cast<T*>(kv::qt::widgetOf(c));
  }

  // Shows the window, renders it at its design size and keeps the picture (pictureFile); then hides it
  // again.
  static void expectRendersAt(kv::Window& w, int width, int height, const std::string& png) {
    SCOPED_TRACE(png);
    w.show();
    const QImage img = kv::qt::renderWindow(w);
    EXPECT_EQ(img.width(), width);
    EXPECT_EQ(img.height(), height);
    EXPECT_TRUE(kv::qt::saveWindowImage(w, pictureFile(png)));
    w.hide();
  }

  // Shows the window and waits until it has the keyboard, as a person's window would.
  static QWidget* showActive(kv::Window& w) {
    w.show();
    QWidget* top = kv::qt::windowWidget(w);
    if (!top) return nullptr;
    top->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    return top;
  }
};

}  // namespace kvtest
