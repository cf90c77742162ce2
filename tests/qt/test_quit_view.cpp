// Quitting on screen while the stores cannot be written: the "Quit anyway?" questions come one after
// another, and a Cancel at a later one keeps the program with every change, an earlier Quit's too.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/menunames.h"
#include "app/module1.h"
#include "app/surewindow.h"
#include "app_fixture.h"
#include "fixture_support.h"
#include "people/pbwindow.h"
#include "platform/qt/qtending.h"
#include "platform/qt/qtservices.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "tools/dwindow.h"

namespace kvtest {
namespace {

namespace fs = std::filesystem;

class QuitView : public ProgramAtHomeTest {
 public:
  // A player added in the player base and a diary line typed, as a person does; the line is still in its
  // field.
  static void addPlayerAndDiaryLine() {
    auto& base = kv::Pbwindow();
    showActive(base);
    QTest::mouseClick(kv::qt::widgetOf(base.newguy()), Qt::LeftButton);
    QTest::keyClicks(kv::qt::widgetOf(base.pbField(0)), "Nina Vale");
    QTest::mouseClick(kv::qt::widgetOf(base.newguy()), Qt::LeftButton);
    ASSERT_TRUE(kv::Module1::playerbasehaschanged);
    // The diary opens at today, as the program's start set it.
    kv::Module1::mnth = 3;
    kv::Module1::yr = 2026;
    kv::Module1::da = 4;
    auto& diary = kv::Dwindow();
    showActive(diary);
    QWidget* line = kv::qt::widgetOf(diary.textfield(0));
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClicks(line, "Mix day");
  }

 protected:
  void SetUp() override {
    ProgramAtHomeTest::SetUp();
    startWithMenus({.session = true});
    data = kv::services().appFolder();
    ASSERT_FALSE(data.empty());
  }

  // Ctrl+Q in the main window, with each question that comes answered in turn by a click on Quit (true) or
  // Cancel; returns the questions asked.
  std::vector<std::string> quitAnswering(std::vector<bool> answers) {
    std::vector<std::string> asked;
    QTimer answering;
    answering.setInterval(10);
    QObject::connect(&answering, &QTimer::timeout, [this, &asked, &answers] {
      // The failures' messages, read and closed.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
        return;
      }
      kv::Window* front = kv::app().front();
      if (!front || front->className() != "surewindow" || answers.empty()) return;
      auto& sure = kv::surewindow();
      asked.push_back(sure.StaticText1().caption());
      const bool quit = answers.front();
      answers.erase(answers.begin());
      QTest::mouseClick(kv::qt::widgetOf(quit ? sure.PushButton2() : sure.PushButton1()), Qt::LeftButton);
    });
    answering.start();
    QWidget* top = showActive(kv::kvwindow());
    kv::Module1::TextHasChanged = false;  // no session question
    if (top) QTest::keyClick(top, Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();
    return asked;
  }

  fs::path data;
  std::vector<std::string> messages;
};

TEST_F(QuitView, CancelAtTheDiarysQuestionKeepsThePlayerAddedBeforeAndTheMendedQuitWritesBoth) {
  addPlayerAndDiaryLine();
  ASSERT_TRUE(kv::Module1::dihaschanged);

  // Folders in the files' places: no one can write them.
  for (const char* file : {"pb.dat", "diary.dat"}) fs::create_directories(data / file / "inside");
  EXPECT_EQ(quitAnswering({true, false}), (std::vector<std::string>{
                                              "Quit anyway? The changes to the player base will be lost.",
                                              "Quit anyway? The changes to the diary will be lost.",
                                          }));
  EXPECT_EQ(messages.size(), 2u) << "each failed write says why";
  EXPECT_FALSE(kv::qt::QtServices::current()->quitting());
  EXPECT_TRUE(kv::Module1::playerbasehaschanged);
  EXPECT_TRUE(kv::Module1::dihaschanged);
  EXPECT_TRUE(std::any_of(kv::Module1::peoplebase.begin(), kv::Module1::peoplebase.end(),
                          [](const auto& e) { return e[0] == "Nina Vale"; }));

  // Mended, the next quit asks nothing and writes both.
  for (const char* file : {"pb.dat", "diary.dat"}) fs::remove_all(data / file);
  messages.clear();
  EXPECT_TRUE(quitAnswering({}).empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(kv::qt::QtServices::current()->quitting());
  EXPECT_NE(kv::testing::readAll(data / "pb.dat").find("Nina Vale"), std::string::npos);
  EXPECT_NE(kv::testing::readAll(data / "diary.dat").find("Mix day"), std::string::npos);
}

// The system ends the program with a terminate signal (a desktop ending its session, a shutdown): what a quit
// writes without asking is written, the diary line still in its field among it, and the session is left as it
// is; nothing waits for an answer.
TEST_F(QuitView, ATerminateSignalWritesTheSettingsPlayerBaseAndDiary) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    startWithMenus({.session = true});
    for (const char* file : {"pb.dat", "diary.dat"}) fs::remove(data / file);
    fs::remove(kv::services().prefsFolder() / "prefs.kvn");
    addPlayerAndDiaryLine();
    kv::app().chooseMenu(kv::menu::ColoursGreen);
    ASSERT_TRUE(kv::Module1::prefshavechanged);
    kv::kvwindow().projectname().setText("Unsaved Session");

    kv::qt::EndingSignals ending;
    std::raise(signal);
    EXPECT_TRUE(QTest::qWaitFor([] { return kv::qt::QtServices::current()->quitting(); }, 5000));
    EXPECT_NE(kv::testing::readAll(data / "pb.dat").find("Nina Vale"), std::string::npos);
    EXPECT_NE(kv::testing::readAll(data / "diary.dat").find("Mix day"), std::string::npos);
    EXPECT_TRUE(fs::exists(kv::services().prefsFolder() / "prefs.kvn")) << "the scheme picked is lost";
    EXPECT_FALSE(kv::Module1::prefshavechanged);
    EXPECT_TRUE(kv::Module1::TextHasChanged) << "the session is left as it is";
    TearDown();
    SetUp();
  }
}

// The display gone: the platform ends the program with exit() from inside its event loop. What a quit writes
// without asking is written first, and the program ends with the platform's failure status rather than tearing
// its windows down. Run in a child, which the exit ends.
TEST_F(QuitView, ALostDisplayWritesThePlayerBaseAndDiaryAndEndsWithAFailure) {
  addPlayerAndDiaryLine();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    kv::qt::setEventLoopRunning(true);
    std::exit(EXIT_FAILURE);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the program crashed on its way out";
  EXPECT_EQ(WEXITSTATUS(status), EXIT_FAILURE);
  EXPECT_NE(kv::testing::readAll(data / "pb.dat").find("Nina Vale"), std::string::npos);
  EXPECT_NE(kv::testing::readAll(data / "diary.dat").find("Mix day"), std::string::npos);
}

}  // namespace
}  // namespace kvtest
