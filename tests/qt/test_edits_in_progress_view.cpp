// Typing a person has not finished on screen (a grid cell whose editor is still open, a field not yet left)
// is part of the session for a save, a quit and a switch to another window.
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>

#include "app/module1.h"
#include "app/savechanges.h"
#include "app/sessionfile.h"
#include "app_fixture.h"
#include "platform/qt/qtservices.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "songs/midiwindow.h"

namespace kvtest {
namespace {

using kv::Module1::fxdata;
using kv::Module1::mididata;

class EditsInProgressView : public ProgramAtHomeTest {
 protected:
  void SetUp() override {
    ProgramAtHomeTest::SetUp();
    startWithMenus({.session = true, .tracks = "16"});
    file = std::filesystem::path(home.path().toStdString()) / "night.kvn";
    kv::Module1::project = file;
  }

  static QTableWidget* table(kv::ListBox& grid) { return widget<QTableWidget>(grid); }

  // A person clicks a cell once and types, leaving the editor open; returns the editor.
  static QLineEdit* typeIntoCell(kv::ListBox& grid, int row, int column, const QString& text) {
    QTableWidget* t = table(grid);
    if (!t) return nullptr;
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, column)).center());
    return typeIntoCurrentCell(t, text);
  }

  // A person clicks into an empty field and types, without leaving it.
  static QWidget* typeIntoField(kv::EditField& f, const QString& text) {
    QWidget* editor = kv::qt::widgetOf(f);
    if (!editor) return nullptr;
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClicks(editor, text);
    return editor;
  }

  std::filesystem::path file;
};

TEST_F(EditsInProgressView, ASessionTypedIntoEveryWindowComesBackWholeAfterSaveAndQuitAsksAboutTheRest) {
  auto& main = kv::kvwindow();
  auto& sheet = kv::lbwindow();
  auto& midi = kv::Midiwindow();
  showActive(main);
  kv::Module1::sid = 0;

  // The track sheet: an effects cell finished with Return, a track name typed.
  showActive(sheet);
  QLineEdit* cell = typeIntoCell(sheet.Box(), 1, 1, "Hall");
  ASSERT_NE(cell, nullptr);
  QTest::keyClick(cell, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_NE(typeIntoField(sheet.t(0), "Kick"), nullptr);
  sheet.hide();
  showActive(main);

  // The main window: a song title typed and not left; the MIDI window coming to the front finishes it.
  ASSERT_NE(typeIntoField(main.songtitle(0), "my first song"), nullptr);
  showActive(midi);
  EXPECT_EQ(main.songtitle(0).text(), "My First Song");

  // The MIDI window: a cell typed into and not finished, then Ctrl+S.
  cell = typeIntoCell(midi.Box(), 2, 1, "Piano");
  ASSERT_NE(cell, nullptr);
  QTest::keyClick(cell, Qt::Key_S, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_FALSE(midi.Box().editing());
  EXPECT_FALSE(kv::Module1::TextHasChanged);

  // Reopened, the session is whole.
  mididata[2][1][0] = fxdata[1][1][0] = kv::Module1::td[0][0] = "";
  main.songtitle(0).setText("");
  kv::loadafile(file);
  EXPECT_EQ(mididata[2][1][0], "Piano");
  EXPECT_EQ(fxdata[1][1][0], "Hall");
  EXPECT_EQ(kv::Module1::td[0][0], "Kick");
  EXPECT_EQ(main.songtitle(0).text(), "My First Song");

  // Another cell left open, then Ctrl+Q: the question comes, and Oops! keeps the program and the cell.
  showActive(midi);
  cell = typeIntoCell(midi.Box(), 3, 1, "Strings");
  ASSERT_NE(cell, nullptr);
  bool asked = false;
  QTimer::singleShot(0, qApp, [&asked] {
    kv::Window* front = kv::app().front();
    if (!front || front->className() != "SaveChanges") return;
    asked = true;
    QTest::mouseClick(kv::qt::widgetOf(kv::SaveChanges().PushButton1()), Qt::LeftButton);
  });
  QTest::keyClick(cell, Qt::Key_Q, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(kv::qt::QtServices::current()->quitting());
  EXPECT_EQ(mididata[3][1][0], "Strings");
  EXPECT_TRUE(kv::Module1::TextHasChanged);
}

}  // namespace
}  // namespace kvtest
