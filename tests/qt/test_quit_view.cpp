// Quitting on screen while the stores cannot be written: the "Quit anyway?" questions come one after
// another, and a Cancel at a later one keeps the program with every change, an earlier Quit's too.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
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
#include "platform/qt/qtinstance.h"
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

// The system ends the program while its quit shows the stock warnings: the quit wrote the stores before them, and
// now goes on to its end without waiting for an OK.
TEST_F(QuitView, ATerminateSignalDuringTheStockWarningsEndsTheQuit) {
  kv::Module1::sw = "yes";  // every item's stock at its warning level (none of either): five warnings
  kv::qt::EndingSignals ending;
  int warnings = 0;
  int roundsAfterSignal = 0;
  bool okClickedByTest = false;
  QTimer watching;
  watching.setInterval(10);
  QObject::connect(&watching, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (!box->property("counted").toBool()) {
      box->setProperty("counted", true);
      if (++warnings == 1) {
        EXPECT_NE(box->text().toStdString().find("getting low"), std::string::npos);
        std::raise(SIGTERM);
        return;
      }
    }
    // The signal's byte is there at once, for the loop's next round: a warning still up many rounds later
    // waits for its OK.
    if (++roundsAfterSignal < 100) return;
    okClickedByTest = true;
    box->button(QMessageBox::Ok)->click();
  });
  watching.start();
  QWidget* top = showActive(kv::kvwindow());
  kv::Module1::TextHasChanged = false;  // no session question
  ASSERT_TRUE(top);
  QTest::keyClick(top, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(kv::qt::QtServices::current()->quitting());
  EXPECT_FALSE(okClickedByTest) << "the warning waited for its OK after the signal";
  EXPECT_EQ(warnings, 1) << "a warning came after the signal";
}

// Started by nohup, which ignores SIGHUP: the terminal closing leaves the program running, and SIGTERM still
// ends it. The real program, in a child, started with the signal ignored as nohup starts it.
TEST_F(QuitView, ASignalIgnoredAtStartStaysIgnored) {
  // Settings, so that no first-start message holds the program up.
  const fs::path config = kv::services().prefsFolder();
  fs::copy_file(fs::path(KV_TEST_DATA) / "prefs" / "golden_notes3.kvn", config / "prefs.kvn",
                fs::copy_options::overwrite_existing);
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(home.path());
  program.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
  program.start(KV_PROGRAM, {});
  ASSERT_TRUE(program.waitForStarted(5000));
  struct Ending {
    QProcess& p;
    ~Ending() {
      if (p.state() == QProcess::NotRunning) return;
      p.kill();
      p.waitForFinished(5000);
    }
  } ending{program};

  // The program answers a launch once its loop runs, its signal handlers set long before.
  const kv::qt::InstancePlace place = kv::qt::instancePlace();
  const auto answers = [&] { return kv::qt::handToRunningCopy(place, {}).handing == kv::qt::Handing::Taken; };
  ASSERT_TRUE(QTest::qWaitFor(answers, 60000)) << program.readAllStandardError().toStdString();
  ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGHUP), 0);
  EXPECT_TRUE(answers()) << "the hang-up ended the program";

  program.terminate();
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

// The display gone: the platform ends the program with exit() from inside its event loop. What a quit writes
// without asking is written first, and the program ends with the platform's failure status rather than tearing
// its windows down. Run in a child, which the exit ends. The exit runs the hook before it destroys whatever was
// built before the loop started, and after whatever was built later: the windows and tables the person works
// in during the loop are kept by holders that stand before it, so the hook still finds them.
TEST_F(QuitView, ALostDisplayWritesThePlayerBaseAndDiaryAndEndsWithAFailure) {
  // What the terminate path touches stands before the loop: the services, the application object and the
  // holders of the windows and of their stores.
  ASSERT_NE(kv::qt::QtServices::current(), nullptr);
  ASSERT_TRUE(kv::app().applicationObject());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    kv::qt::setEventLoopRunning(true);
    // The person's work, in the loop: the player base and diary windows are made only now.
    addPlayerAndDiaryLine();
    std::exit(kv::PbwindowExists() && kv::DwindowExists() ? EXIT_FAILURE : 2);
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
