// The open dialogs as a person sees them: the choices of files they offer, and a file chosen through the
// choice that shows it.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/app.h"
#include "app/filetypes.h"
#include "app/module1.h"
#include "app/savechanges.h"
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

// Open session over a changed session: the chosen file is read first, so a file that is no session is
// only reported; a session file brings the save question, titled with the open session's name, and
// replaces the session only once it is answered so. A save that fails tells the system's reason.
TEST_F(FileDialogsView, OpenSessionReadsTheFileFirstThenAsksAboutTheNamedSessionThenReplacesIt) {
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  auto& main = kv::kvwindow();
  main.projectname().setText("Other Album");
  ASSERT_TRUE(kv::savefile(folder / "other.kvn"));
  main.projectname().setText("My Album");
  const std::filesystem::path mine = folder / "mine.kvn";
  kv::Module1::project = mine;
  kv::Module1::Title = "mine.kvn";
  ASSERT_TRUE(kv::savefile(mine));
  {
    QFile letter(dir.path() + "/letter.kvn");
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    letter.write("Dear Sam,\nthe mix is ready.\n");
  }
  showActive(main);
  main.projectname().setText("Unsaved Work");
  ASSERT_TRUE(kv::Module1::TextHasChanged);

  // Each window that comes up is noted and answered: the file dialog with the file asked for (again on each
  // tick until it has gone), a message with OK, the save question with the next answer.
  QString file;
  std::vector<QString> seen;
  std::vector<kv::PushButton& (kv::win::SaveChanges::*)()> answers;
  QPointer<QWidget> noted;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    if (auto* d = qobject_cast<QFileDialog*>(m)) {
      if (noted != m) seen.push_back("file dialog");
      noted = m;
      // As a person would: the file's folder, then its name typed into the name field, then Open.
      d->setDirectory(QFileInfo(file).absolutePath());
      if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
        name->setText(QFileInfo(file).fileName());
      else
        d->selectFile(file);
      static_cast<QDialog*>(d)->accept();
    } else if (auto* b = qobject_cast<QMessageBox*>(m)) {
      seen.push_back("message: " + b->text());
      b->accept();
    } else if (kv::Window* front = kv::app().front();
               front && front->className() == "SaveChanges" && !answers.empty()) {
      seen.push_back("question: " + m->windowTitle());
      QTest::mouseClick(widget((kv::SaveChanges().*answers.front())()), Qt::LeftButton);
      answers.erase(answers.begin());
    }
  });
  answerer.start(20);
  guard.start(20000);
  auto open = [&](const char* name) {
    file = dir.path() + "/" + name;
    seen.clear();
    ASSERT_TRUE(kv::app().chooseMenu("FileOpen"));
    QCoreApplication::processEvents();
  };

  open("letter.kvn");
  EXPECT_EQ(seen, (std::vector<QString>{"file dialog", "message: Sorry, this is not a Kestrovane file..."}));
  EXPECT_EQ(main.projectname().text(), "Unsaved Work");
  EXPECT_TRUE(kv::Module1::TextHasChanged);

  answers = {&kv::win::SaveChanges::PushButton1};  // Oops!
  open("other.kvn");
  EXPECT_EQ(seen, (std::vector<QString>{"file dialog", "question: mine.kvn"}));
  EXPECT_EQ(main.projectname().text(), "Unsaved Work");
  EXPECT_EQ(kv::Module1::project, mine);

  // Save, to a folder that has gone: the reason is on a line of its own, and the session stays.
  kv::Module1::project = folder / "gone" / "mine.kvn";
  answers = {&kv::win::SaveChanges::Save};
  open("other.kvn");
  EXPECT_EQ(seen, (std::vector<QString>{"file dialog", "question: mine.kvn",
                                        "message: mine.kvn Was nil in savefile. Please report this to me. Thanks, "
                                        "Tavish.\nNo such file or directory"}));
  EXPECT_EQ(main.projectname().text(), "Unsaved Work");

  answers = {&kv::win::SaveChanges::DontSave};
  open("other.kvn");
  EXPECT_EQ(seen, (std::vector<QString>{"file dialog", "question: mine.kvn"}));
  EXPECT_EQ(main.projectname().text(), "Other Album");
  EXPECT_EQ(main.title(), "other.kvn");
  EXPECT_FALSE(kv::Module1::TextHasChanged);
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
