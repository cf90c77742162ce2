// One copy of the program at a time: a later launch hands its documents to the copy already running on the same
// folders and ends, so that no two copies write the same diary, player base and settings.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/filetypes.h"
#include "app/module1.h"
#include "app/sessionfile.h"
#include "app_fixture.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "platform/qt/qtinstance.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"

namespace kvtest {
namespace {

namespace fs = std::filesystem;

// The program's folders, and the runtime folder its channel lies in, in a scratch home for the length of the
// test; a program started from the test inherits them.
class ScratchFolders {
 public:
  explicit ScratchFolders(const std::string& what) : home_(kv::testing::makeScratchDir(what)) {
    set("HOME", home_);
    set("XDG_CONFIG_HOME", home_ / "config");
    set("XDG_DATA_HOME", home_ / "data");
    set("XDG_RUNTIME_DIR", home_);
  }
  ~ScratchFolders() {
    for (auto& [name, value] : saved_) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;
  const fs::path& home() const { return home_; }

 private:
  void set(const char* name, const fs::path& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name, value.c_str(), 1);
  }
  fs::path home_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class InstanceView : public ProgramAtHomeTest {
 protected:
  void SetUp() override {
    ProgramAtHomeTest::SetUp();
    startProgram({.session = true});
    // The start-up is over, as it is once the running copy's event loop has raised Open.
    kv::app().launched({});
    withApplicationObject();
  }

  // This process as the copy running on the channel, its main window on screen as a person has it.
  static std::unique_ptr<kv::qt::InstanceServer> runningCopy(const QString& channel) {
    auto copy = std::make_unique<kv::qt::InstanceServer>([]() -> kv::Window* { return &kv::kvwindow(); });
    EXPECT_TRUE(copy->listen(channel)) << "another copy holds the channel";
    kv::kvwindow().show();
    return copy;
  }

  static void withApplicationObject() {
    kv::registerFileTypes();
    auto program = std::make_unique<kv::App>();
    kv::App& a = *program;
    kv::app().setApplicationObject(std::move(program));
    a.bindMenuHandlers();
  }

  // Hands the documents over as a later launch does, beside this thread's event loop, which the running
  // copy's end of the channel needs to answer.
  struct Launch {
    explicit Launch(const QString& channel, std::vector<fs::path> documents)
        : thread([this, channel, documents] {
            taken = kv::qt::handToRunningCopy(channel, documents) == kv::qt::Handing::Taken;
            ended = true;
          }) {}
    ~Launch() { thread.join(); }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;
    std::atomic<bool> taken = false;
    std::atomic<bool> ended = false;
    std::thread thread;
  };

  // Closes every message box and modal window that comes up, once `mayClose` says so.
  struct Answerer {
    explicit Answerer(std::function<bool()> mayClose) {
      QObject::connect(&timer, &QTimer::timeout, [this, mayClose] {
        if (QWidget* box = QApplication::activeModalWidget()) {
          ++seen;
          if (mayClose()) box->close();
        }
      });
      timer.start(20);
    }
    QTimer timer;
    int seen = 0;
  };

  // A session file under `folder` whose project is named `name`, and a session with nothing to save.
  static fs::path savedSession(const fs::path& folder, const std::string& name) {
    auto& main = kv::kvwindow();
    main.projectname().setText(name);
    const fs::path file = folder / (name + ".kvn");
    EXPECT_TRUE(kv::savefile(file));
    main.projectname().setText("");
    kv::Module1::project.reset();
    kv::Module1::TextHasChanged = false;
    return file;
  }
};

// The desktop opens a session while the program runs: the real program started with the file ends at once,
// and the file opens in the copy already running.
TEST_F(InstanceView, ASecondLaunchOpensItsFileInTheRunningCopyAndEnds) {
  ScratchFolders folders("instance");
  const fs::path file = savedSession(folders.home(), "Handed Over");
  const auto server = runningCopy(kv::qt::instanceChannelName());

  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(env);
  second.setWorkingDirectory(QString::fromStdString(folders.home().string()));
  second.start(KV_PROGRAM, {QStringLiteral("Handed Over.kvn")});
  ASSERT_TRUE(second.waitForStarted(5000));
  const bool ended = QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000);
  if (!ended) second.kill();
  second.waitForFinished(1000);
  ASSERT_TRUE(ended) << "the second launch started a copy of its own";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

  ASSERT_TRUE(QTest::qWaitFor([] { return kv::Module1::project.has_value(); }, 5000));
  EXPECT_EQ(*kv::Module1::project, file);
  EXPECT_EQ(kv::kvwindow().projectname().text(), "Handed Over");
  EXPECT_EQ(kv::app().front(), &kv::kvwindow());
}

// With no copy running, a launch starts one: nobody takes its documents, and a socket that a copy left when
// it ended badly is taken over; a copy that answers keeps its channel.
TEST_F(InstanceView, ALaunchStartsItsOwnCopyOnlyWhenNoneAnswers) {
  ScratchFolders folders("instance");
  const QString channel = kv::qt::instanceChannelName();
  EXPECT_EQ(kv::qt::handToRunningCopy(channel, {"a.kvn"}), kv::qt::Handing::NoCopy);

  // What a copy that crashed leaves: the socket's file, with nobody listening on it.
  const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(left, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = channel.toLocal8Bit();
  ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(left);
  ASSERT_TRUE(fs::exists(path.toStdString()));
  EXPECT_EQ(kv::qt::handToRunningCopy(channel, {"a.kvn"}), kv::qt::Handing::NoCopy);

  kv::qt::InstanceServer first([]() -> kv::Window* { return nullptr; });
  EXPECT_TRUE(first.listen(channel));
  kv::qt::InstanceServer second([]() -> kv::Window* { return nullptr; });
  EXPECT_FALSE(second.listen(channel));

  // Other folders are another studio's program: their launches never meet this one.
  EXPECT_NE(kv::qt::instanceChannelName(folders.home() / "a", folders.home() / "b"),
            kv::qt::instanceChannelName(folders.home() / "a", folders.home() / "c"));
}

// A file handed over while a question is being answered waits for the answer before it opens, and then
// opens over the main window.
TEST_F(InstanceView, HandedOverFilesWaitForTheModalWindowToEnd) {
  ScratchFolders folders("instance");
  const fs::path first = savedSession(folders.home(), "First");
  const fs::path second = savedSession(folders.home(), "Second");
  const QString channel = kv::qt::instanceChannelName();
  const auto server = runningCopy(channel);

  kv::app().enterModal();
  Launch launch(channel, {first, second});
  QTest::qWait(700);
  EXPECT_FALSE(kv::Module1::project.has_value()) << "a file opened under a modal window";
  // The launch is not told its files are taken while they cannot open: if the program ended now, it would
  // open them itself.
  EXPECT_FALSE(launch.ended);

  kv::app().leaveModal();
  // Both open in turn, as the desktop hands them at launch; the last one stays.
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == second; }, 5000));
  EXPECT_EQ(kv::kvwindow().projectname().text(), "Second");
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended.load(); }, 5000));
  EXPECT_TRUE(launch.taken);
}

// A launch that hands over a file the copy cannot open ends as soon as it is told the file is taken, while
// the copy's message about the file is still up. The copy goes on unharmed, and takes the next launch's file.
TEST_F(InstanceView, ALaunchThatEndsWhileItsFilesMessageIsUpDoesNoHarm) {
  ScratchFolders folders("instance");
  const fs::path good = savedSession(folders.home(), "Good");
  const fs::path notes = folders.home() / "notes.txt";
  std::ofstream(notes) << "Not a session at all\n";
  const QString channel = kv::qt::instanceChannelName();
  const auto server = runningCopy(channel);

  {
    auto launch = std::make_unique<Launch>(channel, std::vector<fs::path>{notes});
    // The message stays up until the launch has ended and its end of the channel is gone.
    QElapsedTimer sinceEnded;
    Answerer answer([&] {
      if (!launch->ended) return false;
      if (!sinceEnded.isValid()) sinceEnded.start();
      return sinceEnded.elapsed() > 300;
    });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return launch->ended && answer.seen > 0 && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_TRUE(launch->taken);
    launch.reset();
    QTest::qWait(100);
  }
  EXPECT_FALSE(kv::Module1::project.has_value());

  Launch next(channel, {good});
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == good; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return next.ended.load(); }, 5000));
  EXPECT_TRUE(next.taken);
}

// A launch's file that reaches the copy while the copy is still starting opens once the start-up is over:
// the start-up empties the song tables, and must not empty those of a session already open.
TEST_F(InstanceView, AFileHandedOverDuringTheStartUpOpensAfterIt) {
  ScratchFolders folders("instance");
  kv::kvwindow().songtitle(0).setText("Harbour Lights");
  kv::Module1::td[0][0] = "Kick";
  kv::Module1::sqt[0][0] = "Intro";
  const fs::path file = savedSession(folders.home(), "Early");
  // The copy as it stands before its event loop has raised Open.
  startProgram({});
  withApplicationObject();
  const QString channel = kv::qt::instanceChannelName();
  kv::qt::InstanceServer server([]() -> kv::Window* { return &kv::kvwindow(); });
  ASSERT_TRUE(server.listen(channel));

  Launch launch(channel, {file});
  QTest::qWait(700);
  EXPECT_FALSE(kv::Module1::project.has_value()) << "opened before the start-up was over";

  // The start-up: the tables filled afresh and the splash, which the answerer closes.
  Answerer answer([] { return true; });
  kv::app().launched({});
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 5000));
  EXPECT_EQ(kv::kvwindow().songtitle(0).text(), "Harbour Lights");
  EXPECT_EQ(kv::Module1::td[0][0], "Kick");
  EXPECT_EQ(kv::Module1::sqt[0][0], "Intro");
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended.load(); }, 5000));
  EXPECT_TRUE(launch.taken);
}

// A file handed over while the program is asking whether to quit: when the quit goes ahead, the launch is
// not left believing its file was taken, and opens it in a copy of its own.
TEST_F(InstanceView, AFileHandedOverDuringAQuitIsLeftToItsLaunchWhenTheQuitGoesAhead) {
  ScratchFolders folders("instance");
  const fs::path file = savedSession(folders.home(), "Late");
  const QString channel = kv::qt::instanceChannelName();
  auto server = runningCopy(channel);

  // The quit's question is up.
  kv::app().enterModal();
  Launch launch(channel, {file});
  QTest::qWait(700);
  EXPECT_FALSE(launch.ended) << "the launch was told its file was taken while the quit was being asked";
  // Don't Save: the quit goes ahead, and the copy ends.
  kv::qt::QtServices::current()->quit();
  kv::app().leaveModal();
  QTest::qWait(300);
  server.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended.load(); }, 10000));
  EXPECT_FALSE(launch.taken) << "the launch would not start a copy of its own";
  EXPECT_FALSE(kv::Module1::project.has_value());
}

// The channel is made from where the folders really are: a separator at the end or a home reached through a
// link is the same home, and its launches meet the same copy.
TEST_F(InstanceView, TheChannelIsTheSameHoweverTheFoldersAreSpelled) {
  ScratchFolders folders("instance");
  const fs::path home = folders.home();
  fs::create_directories(home / "config");
  fs::create_directories(home / "data");
  fs::create_directory_symlink(home, home / "link");
  const QString channel = kv::qt::instanceChannelName(home / "config", home / "data");
  EXPECT_EQ(kv::qt::instanceChannelName(home / "config/", home / "data/"), channel);
  EXPECT_EQ(kv::qt::instanceChannelName(home / "link" / "config", home / "link" / "data" / "."), channel);
  EXPECT_EQ(kv::qt::instanceChannelName(home / "config" / ".." / "config", home / "data"), channel);
}

// Launches that find no copy at the same moment: only the one that takes the channel becomes the copy. Another
// that finds the channel taken but not yet listened on (the copy is still starting) neither listens itself nor
// gives up: it waits, and becomes the copy only once the first has gone.
TEST_F(InstanceView, OnlyTheLaunchThatTakesTheChannelBecomesTheCopy) {
  ScratchFolders folders("instance");
  const QString channel = kv::qt::instanceChannelName();
  // A copy that has taken the channel and is still starting.
  const int starting = ::open((channel.toStdString() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(starting, 0);
  ASSERT_EQ(::flock(starting, LOCK_EX | LOCK_NB), 0);

  kv::qt::InstanceServer second([]() -> kv::Window* { return nullptr; });
  EXPECT_FALSE(second.listen(channel)) << "a second copy listens beside one that is starting";
  std::atomic<int> handing = -1;
  std::thread launch([&] { handing = static_cast<int>(kv::qt::handToRunningCopy(channel, {"a.kvn"})); });
  QTest::qWait(1500);
  EXPECT_EQ(handing, -1) << "the launch gave up on a copy that is starting";
  ::close(starting);
  launch.join();
  EXPECT_EQ(handing, static_cast<int>(kv::qt::Handing::NoCopy));
  EXPECT_TRUE(second.listen(channel));
}

// The real program started three times at once with no copy running: one copy stays, and the other launches
// hand their files to it and end once it has opened them.
TEST_F(InstanceView, LaunchesAtTheSameMomentLeaveOneCopy) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    ScratchFolders folders("instance");
    // Settings, so that no first-start message holds the copy up.
    fs::create_directories(folders.home() / "config" / "kestrovane");
    fs::copy_file(fs::path(KV_TEST_DATA) / "prefs" / "golden_notes3.kvn",
                  folders.home() / "config" / "kestrovane" / "prefs.kvn");
    std::vector<std::unique_ptr<QProcess>> launches;
    for (const char* name : {"a", "b", "c"}) {
      savedSession(folders.home(), name);
      auto p = std::make_unique<QProcess>();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      p->setProcessEnvironment(env);
      p->setWorkingDirectory(QString::fromStdString(folders.home().string()));
      p->start(KV_PROGRAM, {QString::fromLatin1(name) + ".kvn"});
      launches.push_back(std::move(p));
    }
    for (auto& p : launches) ASSERT_TRUE(p->waitForStarted(5000));
    const auto running = [&] {
      return std::count_if(launches.begin(), launches.end(),
                           [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    // A slow machine under the sanitizers takes several seconds to start each copy.
    EXPECT_TRUE(QTest::qWaitFor([&] { return running() <= 1; }, 60000));
    QTest::qWait(300);
    EXPECT_EQ(running(), 1);
    for (auto& p : launches) {
      if (p->state() == QProcess::NotRunning) {
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        continue;
      }
      p->kill();
      p->waitForFinished(3000);
    }
  }
}

// A copy too busy to answer for longer than a launch used to wait: the launch waits on, and its file opens in
// that copy once it is free, never in a copy of its own.
TEST_F(InstanceView, ALaunchWaitsForABusyCopyAndItsFileOpensThere) {
  ScratchFolders folders("instance");
  const fs::path file = savedSession(folders.home(), "Busy");
  const QString channel = kv::qt::instanceChannelName();
  const auto server = runningCopy(channel);

  Launch launch(channel, {file});
  // Busy: this thread hears nothing for seven seconds.
  std::this_thread::sleep_for(std::chrono::seconds(7));
  EXPECT_FALSE(launch.ended) << "the launch gave up on a busy copy";
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended.load(); }, 5000));
  EXPECT_TRUE(launch.taken);
}

namespace {

// A connection to the channel that says nothing, as something other than a launch might hold it.
int silentConnection(const QString& channel) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(channel);
  std::memcpy(address.sun_path, path.constData(), std::min(sizeof address.sun_path - 1, std::size_t(path.size())));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  return fd;
}

fs::path realPathOf(const fs::path& p) {
  std::error_code ec;
  return fs::weakly_canonical(p, ec);
}

int openDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

}  // namespace

// Connections that say nothing take only so many of the copy's descriptors at once and are let go after a
// while; a launch then still gets its file through.
TEST_F(InstanceView, SilentConnectionsAreCappedAndLetGo) {
  ScratchFolders folders("instance");
  const fs::path file = savedSession(folders.home(), "Through");
  const QString channel = kv::qt::instanceChannelName();
  const auto server = runningCopy(channel);

  const int before = openDescriptors();
  std::vector<int> silent;
  for (int i = 0; i < 100; ++i) {
    if (const int fd = silentConnection(channel); fd >= 0) silent.push_back(fd);
    // The copy takes them as they come, as it would from launches one after another.
    if (i % 10 == 9) QTest::qWait(20);
  }
  QTest::qWait(500);
  const int taken = openDescriptors() - before - static_cast<int>(silent.size());
  ASSERT_GE(silent.size(), 90u);
  EXPECT_LE(taken, 70) << "the copy holds every connection it is offered";

  Launch launch(channel, {file});
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended.load(); }, 45000));
  EXPECT_TRUE(launch.taken);
  EXPECT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 5000));
  for (int fd : silent) ::close(fd);
}

// Taking a connection fails when the copy has no descriptor left, and the server closes: it listens again, and
// a later launch still reaches the copy rather than starting one of its own.
TEST_F(InstanceView, TheCopyListensAgainAfterItsChannelFailed) {
  ScratchFolders folders("instance");
  const fs::path file = savedSession(folders.home(), "Again");
  const QString channel = kv::qt::instanceChannelName();
  const auto server = runningCopy(channel);

  // No descriptor left for a while: connections from another process fail to be taken.
  const pid_t child = ::fork();
  if (child == 0) {
    ::usleep(300000);
    for (int i = 0; i < 5; ++i) silentConnection(channel);
    ::sleep(2);
    ::_exit(0);
  }
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  // Every descriptor below the limit is in use.
  const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit tight = old;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  QTest::qWait(700);
  ::setrlimit(RLIMIT_NOFILE, &old);
  int status = 0;
  ::waitpid(child, &status, 0);

  Launch launch(channel, {file});
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended.load(); }, 20000));
  EXPECT_TRUE(launch.taken) << "the launch found no copy";
  EXPECT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 5000));
}

// Without a private runtime folder (none set, and the shared fallback taken by another user), the channel lies in
// a folder of the user's own rather than in the shared temporary folder; and a folder so deep that the socket's
// path would not fit its address gives a shorter one that does.
TEST_F(InstanceView, TheChannelLiesInAPrivateFolderWhoseSocketPathFits) {
  ScratchFolders folders("instance");
  const fs::path shared = folders.home() / "tmp";
  fs::create_directories(shared);
  // What another user's folder of that name means to Qt: it cannot make its own.
  std::ofstream(
      shared /
      ("runtime-" + QStandardPaths::writableLocation(QStandardPaths::HomeLocation).section('/', -1).toStdString()));
  const QByteArray oldTmp = qgetenv("TMPDIR");
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(QString::fromStdString(shared.string())));
  struct Restore {
    QByteArray tmp, runtime;
    ~Restore() {
      tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
      runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    }
  } restore{oldTmp, oldRuntime};

  auto expectPrivate = [&](const QString& channel) {
    const fs::path socket = QFile::encodeName(channel).toStdString();
    ASSERT_TRUE(socket.is_absolute()) << socket;
    EXPECT_LE(socket.native().size(), 100u) << socket;
    struct stat st {};
    ASSERT_EQ(::lstat(socket.parent_path().c_str(), &st), 0) << socket;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 077, 0u) << "a folder others can enter";
    EXPECT_NE(realPathOf(socket.parent_path()), realPathOf(shared));
    kv::qt::InstanceServer server([]() -> kv::Window* { return nullptr; });
    EXPECT_TRUE(server.listen(channel));
    EXPECT_TRUE(fs::exists(socket)) << "nobody listens on the channel";
  };

  qunsetenv("XDG_RUNTIME_DIR");
  expectPrivate(kv::qt::instanceChannelName());

  const fs::path deep = folders.home() / std::string(60, 'r') / std::string(60, 'u');
  fs::create_directories(deep);
  fs::permissions(deep, fs::perms::owner_all);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(deep.string())));
  expectPrivate(kv::qt::instanceChannelName());
}

}  // namespace
}  // namespace kvtest
