// The open dialogs as a person sees them: the choices of files they offer, and a file chosen through the
// choice that shows it.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/app.h"
#include "app/filetypes.h"
#include "app/module1.h"
#include "app/sessionfile.h"
#include "app_fixture.h"
#include "platform/application.h"
#include "printing/cuswindow.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace kvtest {
namespace {

class FileDialogsView : public QtTest {
 protected:
  void SetUp() override {
    startProgram();
    kv::registerFileTypes();
    auto program = std::make_unique<kv::App>();
    kv::App& a = *program;
    kv::app().setApplicationObject(std::move(program));
    a.bindMenuHandlers();
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
  }

  // Closes a dialog left open after a while, so that a failing test fails instead of hanging. It goes
  // with its test, so it never closes a later test's dialog.
  QTimer guard;

  // What the file dialog offered once it came up; `choose` then picks the file to open, through the
  // dialog's choice at `filter`, with the guard watching.
  struct Offered {
    QStringList filters;
    QString selected;
  };
  void answerFileDialog(Offered& offered, const QString& file, int filter, const char* screenshot) {
    QTimer::singleShot(0, qApp, [&offered, file, filter, screenshot] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      offered.filters = d->nameFilters();
      offered.selected = d->selectedNameFilter();
      d->setDirectory(QFileInfo(file).absolutePath());
      d->selectNameFilter(offered.filters.value(filter));
      keepPicture(d->grab().toImage(), screenshot);
      d->selectFile(file);
      static_cast<QDialog*>(d)->accept();
    });
    guard.start(5000);
  }
};

// A session saved under a bare name, as Save as keeps it, or a file from classic Mac OS has no extension:
// the dialog's second choice shows it.
TEST_F(FileDialogsView, OpenSessionOffersSessionFilesFirstAndAllFilesBesideThem) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/sess1";
  auto& main = kv::kvwindow();
  main.projectname().setText("Bare Name");
  ASSERT_TRUE(kv::savefile(std::filesystem::path(file.toStdString())));
  main.projectname().setText("");
  // Nothing to save, so the file simply replaces the session.
  kv::Module1::TextHasChanged = false;
  main.show();

  QMenuBar* bar = qobject_cast<QMenuBar*>(kv::qt::windowWidget(main)->layout()->menuBar());
  ASSERT_NE(bar, nullptr);
  QMenu* fileMenu = bar->actions().at(0)->menu();
  emit fileMenu->aboutToShow();
  QAction* open = nullptr;
  for (QAction* a : fileMenu->actions())
    if (a->text() == "Open session") open = a;
  ASSERT_NE(open, nullptr);

  Offered offered;
  answerFileDialog(offered, file, 1, "open-session-dialog.png");
  open->trigger();
  EXPECT_EQ(offered.filters, QStringList({"Kestrovane sessions (*.kvn)", "All files (*)"}));
  EXPECT_EQ(offered.selected, "Kestrovane sessions (*.kvn)");
  EXPECT_EQ(main.projectname().text(), "Bare Name");
}

// Every kind of picture the program reads, PNG among them, together as the first choice; PICT, which it
// cannot read, nowhere.
TEST_F(FileDialogsView, TheLogoChooserOffersAllPicturesFirstThenEachReadableKind) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/logo.png";
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(file));
  auto& c = kv::cuswindow();
  showActive(c);

  Offered offered;
  answerFileDialog(offered, file, 0, "logo-dialog.png");
  QTest::mouseClick(widget(c.impbutt()), Qt::LeftButton);
  EXPECT_EQ(offered.filters,
            QStringList({"All pictures (*.gif *.jpe *.jpeg *.jpg *.png *.jfx *.tif *.tiff *.bmp)",
                         "GIF picture (*.gif)", "JPEG picture (*.jpe *.jpeg *.jpg)", "PNG picture (*.png)",
                         "TIFF picture (*.jfx *.tif *.tiff)", "BMP picture (*.bmp)"}));
  EXPECT_EQ(offered.selected, offered.filters.value(0));
  EXPECT_EQ(c.thepath().text(), file.toStdString());
  ASSERT_NE(c.logo, nullptr);
  EXPECT_EQ(c.logo->width(), 40);
}

}  // namespace
}  // namespace kvtest
