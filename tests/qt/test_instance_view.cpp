// One copy of the program at a time: a later launch hands its documents to the copy already running on the same
// folders and ends, so that no two copies write the same diary, player base and settings.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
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

// A launch of the real program as the desktop starts it, with the documents, in the session `session` makes of
// this process's environment (the scratch folders).
class Launch {
 public:
  explicit Launch(const std::vector<fs::path>& documents,
                  const std::function<void(QProcessEnvironment&)>& session = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (session) session(env);
    process_.setProcessEnvironment(env);
    QStringList arguments;
    for (const fs::path& d : documents) arguments << QFile::decodeName(d.c_str());
    process_.start(KV_PROGRAM, arguments);
    EXPECT_TRUE(process_.waitForStarted(5000));
  }
  ~Launch() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  bool ended() const { return process_.state() == QProcess::NotRunning; }
  // It ended on its own, its documents taken by the copy.
  bool taken() const { return ended() && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0; }
  // Everything it wrote to its error output so far.
  std::string said() {
    said_ += process_.readAllStandardError().toStdString();
    return said_;
  }
  void signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }

 private:
  QProcess process_;
  std::string said_;
};

// Whether some process holds the place's lock.
bool lockHeld(const kv::qt::InstancePlace& place) {
  const int fd = ::open(place.lock().c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// The socket files anywhere under the folder.
std::vector<fs::path> socketsUnder(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_socket(ec)) found.push_back(it->path());
  return found;
}

// Settings in the scratch home, so that no first-start message holds a copy started from the test up.
void withSettings(const fs::path& home) {
  fs::create_directories(home / "config" / "kestrovane");
  fs::copy_file(fs::path(KV_TEST_DATA) / "prefs" / "golden_notes3.kvn", home / "config" / "kestrovane" / "prefs.kvn",
                fs::copy_options::overwrite_existing);
}

class InstanceView : public ProgramAtHomeTest {
 protected:
  void SetUp() override {
    ProgramAtHomeTest::SetUp();
    startProgram({.session = true});
    // The start-up is over, as it is once the running copy's event loop has raised Open.
    kv::app().launched({});
    withApplicationObject();
  }

  // This process as the copy running on the folders, its main window on screen as a person has it.
  static std::unique_ptr<kv::qt::InstanceServer> runningCopy(bool shown = true) {
    const kv::qt::InstancePlace place = kv::qt::instancePlace();
    kv::qt::Handover handover = kv::qt::handToRunningCopy(place, {});
    EXPECT_EQ(handover.handing, kv::qt::Handing::ThisIsTheCopy) << "another copy holds the folders";
    auto copy = std::make_unique<kv::qt::InstanceServer>([]() -> kv::Window* { return &kv::kvwindow(); });
    EXPECT_TRUE(copy->listen(place, std::move(handover.lock)));
    if (shown) kv::kvwindow().show();
    return copy;
  }

  static void withApplicationObject() {
    kv::registerFileTypes();
    auto program = std::make_unique<kv::App>();
    kv::App& a = *program;
    kv::app().setApplicationObject(std::move(program));
    a.bindMenuHandlers();
  }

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

// The desktop opens a session while the program runs, from the same session or from any other (su, ssh, a
// second login: another runtime folder, none at all, or the same one reached through a link): the real program
// started with the file ends at once, and the file opens in the copy already running on the same folders.
TEST_F(InstanceView, ALaunchFromAnySessionOpensItsFileInTheRunningCopyAndEnds) {
  struct Session {
    const char* what;
    std::function<void(QProcessEnvironment&, const fs::path& home)> set;
  };
  const Session sessions[] = {
      {"the same session", [](QProcessEnvironment&, const fs::path&) {}},
      {"another runtime folder",
       [](QProcessEnvironment& env, const fs::path& home) {
         fs::create_directory(home / "other-run");
         fs::permissions(home / "other-run", fs::perms::owner_all);
         env.insert("XDG_RUNTIME_DIR", QFile::decodeName((home / "other-run").c_str()));
       }},
      {"no runtime folder",
       [](QProcessEnvironment& env, const fs::path& home) {
         fs::create_directory(home / "tmp");
         env.remove("XDG_RUNTIME_DIR");
         env.insert("TMPDIR", QFile::decodeName((home / "tmp").c_str()));
       }},
      {"the runtime folder through a link",
       [](QProcessEnvironment& env, const fs::path& home) {
         fs::create_directory_symlink(home, home / "run-link");
         env.insert("XDG_RUNTIME_DIR", QFile::decodeName((home / "run-link").c_str()));
       }},
  };
  for (const Session& session : sessions) {
    SCOPED_TRACE(session.what);
    ScratchFolders folders("instance");
    const fs::path file = savedSession(folders.home(), "Handed Over");
    auto server = runningCopy();

    Launch second({file}, [&](QProcessEnvironment& env) { session.set(env, folders.home()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.ended(); }, 30000)) << "the launch started a copy of its own";
    EXPECT_TRUE(second.taken()) << second.said();

    ASSERT_TRUE(QTest::qWaitFor([] { return kv::Module1::project.has_value(); }, 5000));
    EXPECT_EQ(*kv::Module1::project, file);
    EXPECT_EQ(kv::kvwindow().projectname().text(), "Handed Over");
    EXPECT_EQ(kv::app().front(), &kv::kvwindow());
    server.reset();
    kv::Module1::project.reset();
  }
}

// A launch that finds the folders' lock held but cannot reach the copy holding it (one that runs without a
// channel, or whose socket nobody listens on) never starts a second copy: it says so in a message window and
// waits there for the person, who can close it or end it.
TEST_F(InstanceView, ALaunchThatCannotReachTheCopyNeverStartsAnother) {
  const std::pair<const char*, std::string> copies[] = {
      {"a copy without a channel", ""},
      {"a copy whose socket nobody listens on", "gone.socket"},
  };
  for (const auto& [what, socket] : copies) {
    SCOPED_TRACE(what);
    ScratchFolders folders("instance");
    withSettings(folders.home());
    const fs::path file = savedSession(folders.home(), "Unreached");
    const kv::qt::InstancePlace place = kv::qt::instancePlace();
    // The copy: it holds the lock, and its note says where it listens.
    fs::create_directories(place.folder);
    fs::permissions(place.folder, fs::perms::owner_all);
    const int copy = ::open(place.lock().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(copy, 0);
    ASSERT_EQ(::flock(copy, LOCK_EX | LOCK_NB), 0);
    std::ofstream(place.note()) << (socket.empty() ? "" : (folders.home() / socket).string());

    Launch launch({file});
    ASSERT_TRUE(QTest::qWaitFor([&] { return launch.said().find("not answering") != std::string::npos; }, 60000))
        << launch.said();
    EXPECT_FALSE(launch.ended()) << "the message window did not wait for the person";
    // It became no copy: the note is the copy's own, and nothing listens anywhere in the home.
    EXPECT_TRUE(socketsUnder(folders.home()).empty());
    std::ifstream note(place.note());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(note), {}),
              socket.empty() ? "" : (folders.home() / socket).string());
    launch.signal(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 20000));
    EXPECT_FALSE(launch.taken());
    ::close(copy);
  }
}

// A launch waiting for a busy copy that is told to end (SIGTERM, or SIGHUP from the terminal it was started in)
// ends, and its files do not open in the copy once it is free.
TEST_F(InstanceView, ALaunchWaitingForABusyCopyEndsOnASignalAndItsFilesDoNotOpen) {
  for (const int number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    ScratchFolders folders("instance");
    const fs::path file = savedSession(folders.home(), "Unwanted");
    const auto server = runningCopy();

    // Busy: a question is being answered.
    kv::app().enterModal();
    Launch launch({file});
    // The launch has handed its file over and waits: its notice is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return launch.said().find("is busy") != std::string::npos; }, 60000))
        << launch.said();
    ASSERT_FALSE(launch.ended()) << launch.said();
    launch.signal(number);
    ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 20000)) << "the launch ignored the signal";
    EXPECT_FALSE(launch.taken());
    kv::app().leaveModal();
    QTest::qWait(1000);
    EXPECT_FALSE(kv::Module1::project.has_value()) << "the file of a launch that was ended opened";
  }
}

// A link planted where the lock's folder or the lock lies (pointing at another user's folder, or at a file of
// the program's that is not there yet) is never followed: nothing is made through it, and the launch starts no
// copy whose lock could not be had safely, but says why and waits for the person.
TEST_F(InstanceView, NothingIsMadeThroughALinkPlantedAtTheLock) {
  for (const bool atTheFolder : {true, false}) {
    SCOPED_TRACE(atTheFolder ? "a link for the lock's folder" : "a link for the lock");
    ScratchFolders folders("instance");
    withSettings(folders.home());
    const kv::qt::InstancePlace place = kv::qt::instancePlace();
    const fs::path target = atTheFolder ? folders.home() / "everyones" : place.folder.parent_path() / "pb.dat";
    fs::create_directories(place.folder.parent_path());
    if (atTheFolder) {
      fs::create_directory(target);
      fs::permissions(target, fs::perms::all);
      fs::create_directory_symlink(target, place.folder);
    } else {
      fs::create_directory(place.folder);
      fs::permissions(place.folder, fs::perms::owner_all);
      fs::create_symlink(target, place.lock());
    }

    Launch launch({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return launch.said().find("cannot make sure") != std::string::npos; }, 30000))
        << launch.said();
    EXPECT_FALSE(launch.ended());
    EXPECT_TRUE(atTheFolder ? fs::is_empty(target) : !fs::exists(target)) << "made through the link";
    EXPECT_TRUE(socketsUnder(folders.home()).empty()) << "the launch started a copy";
    launch.signal(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 20000));
    EXPECT_TRUE(atTheFolder ? fs::is_empty(target) : !fs::exists(target)) << "made through the link";
  }
}

// A data folder that cannot be written (a read-only disk, a folder of another's): no lock can be made there, and
// the launch says why in the system's words rather than blaming something planted, and starts no copy.
TEST_F(InstanceView, ALaunchWhoseLockCannotBeMadeSaysWhy) {
  ScratchFolders folders("instance");
  withSettings(folders.home());
  const fs::path data = kv::qt::instancePlace().folder.parent_path();
  fs::create_directories(data);
  struct Mount {
    fs::path at;
    ~Mount() {
      if (!at.empty()) ::umount(at.c_str());
    }
  } mount;
  if (::getuid() == 0) {
    if (::mount("tmpfs", data.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
      GTEST_SKIP() << "no read-only disk can be mounted here";
    mount.at = data;
  } else {
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  }

  Launch launch({});
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.said().find("cannot make the lock") != std::string::npos; }, 30000))
      << launch.said();
  EXPECT_NE(launch.said().find(std::strerror(::getuid() == 0 ? EROFS : EACCES)), std::string::npos) << launch.said();
  EXPECT_TRUE(socketsUnder(folders.home()).empty()) << "the launch started a copy";
  launch.signal(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 20000));
  if (::getuid() != 0) fs::permissions(data, fs::perms::owner_all);
}

// Without a private folder for its socket anywhere (a runtime folder too deep for a socket's address, a data
// folder as deep, and the temporary folder's own one another user's link), the copy runs without a channel: it
// says so once, not over and over, and a later launch starts no second copy but says the copy does not answer.
TEST_F(InstanceView, WithNoPrivateFolderForItsChannelTheCopyRunsAloneAndSaysSoOnce) {
  ScratchFolders folders("instance");
  const fs::path deep = folders.home() / std::string(80, 'd');
  fs::create_directories(deep / "config" / "kestrovane");
  fs::copy_file(fs::path(KV_TEST_DATA) / "prefs" / "golden_notes3.kvn", deep / "config" / "kestrovane" / "prefs.kvn");
  fs::create_directories(deep / "run");
  fs::permissions(deep / "run", fs::perms::owner_all);
  const fs::path tmp = folders.home() / "tmp";
  fs::create_directories(tmp / "everyones");
  fs::permissions(tmp / "everyones", fs::perms::all);
  fs::create_directory_symlink(tmp / "everyones", tmp / ("kestrovane-" + std::to_string(::getuid())));
  const auto session = [&](QProcessEnvironment& env) {
    env.insert("XDG_CONFIG_HOME", QFile::decodeName((deep / "config").c_str()));
    env.insert("XDG_DATA_HOME", QFile::decodeName((deep / "data").c_str()));
    env.insert("XDG_RUNTIME_DIR", QFile::decodeName((deep / "run").c_str()));
    env.insert("TMPDIR", QFile::decodeName(tmp.c_str()));
  };

  Launch copy({}, session);
  const auto warnings = [&] {
    const std::string said = copy.said();
    std::size_t n = 0;
    for (std::size_t at = 0; (at = said.find("later launches cannot reach", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return warnings() > 0; }, 30000)) << copy.said();
  // The copy looks again every second.
  QTest::qWait(3500);
  EXPECT_EQ(warnings(), 1u) << copy.said();
  EXPECT_FALSE(copy.ended()) << copy.said();
  EXPECT_TRUE(socketsUnder(folders.home()).empty());
  EXPECT_TRUE(fs::is_empty(tmp / "everyones")) << "made in another user's folder";

  Launch later({}, session);
  ASSERT_TRUE(QTest::qWaitFor([&] { return later.said().find("not answering") != std::string::npos; }, 30000))
      << later.said();
  later.signal(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return later.ended(); }, 20000));
  EXPECT_FALSE(copy.ended());
}

// A cleaner of temporary folders removes the running copy's socket, or something else takes its name: the
// copy notices and listens again, and a later launch still hands its file over rather than waiting on nobody.
TEST_F(InstanceView, TheCopyListensAgainWhenItsSocketIsRemovedOrReplaced) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    ScratchFolders folders("instance");
    withSettings(folders.home());
    Launch copy({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !socketsUnder(folders.home()).empty(); }, 30000)) << copy.said();
    QTest::qWait(500);
    for (const fs::path& socket : socketsUnder(folders.home())) {
      fs::remove(socket);
      if (replaced) std::ofstream(socket) << "not a socket";
    }
    Launch later({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.ended(); }, 60000)) << "the launch found nobody";
    EXPECT_TRUE(later.taken()) << later.said();
    EXPECT_FALSE(copy.ended());
  }
}

// With no copy running, a launch becomes the copy, holding the folders' lock from its first try until the copy
// ends: a later launch meanwhile (while the copy is still starting) neither starts a copy of its own nor gives
// up, and hands its file over once the copy listens. A socket that a copy which ended badly left is taken over.
TEST_F(InstanceView, TheLaunchThatBecomesTheCopyHoldsTheLockUntilTheCopyEnds) {
  ScratchFolders folders("instance");
  const fs::path file = savedSession(folders.home(), "Waited");
  const kv::qt::InstancePlace place = kv::qt::instancePlace();

  // What a copy that crashed leaves: its socket's file with nobody listening on it, and its note.
  fs::create_directories(place.folder);
  fs::permissions(place.folder, fs::perms::owner_all);
  const fs::path left = folders.home() / (place.name + ".socket");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(left.native().size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, left.c_str(), left.native().size());
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(socket);
  std::ofstream(place.note()) << left.string();

  kv::qt::Handover handover = kv::qt::handToRunningCopy(place, {"a.kvn"});
  ASSERT_EQ(handover.handing, kv::qt::Handing::ThisIsTheCopy);
  EXPECT_TRUE(lockHeld(place));
  EXPECT_FALSE(fs::exists(place.note())) << "the crashed copy's note still speaks for the folders";

  // The copy is still starting: a launch now waits for it.
  Launch launch({file});
  QTest::qWait(1500);
  EXPECT_FALSE(launch.ended()) << "the launch did not wait for a copy that is starting";
  kv::qt::InstanceServer copy([]() -> kv::Window* { return &kv::kvwindow(); });
  ASSERT_TRUE(copy.listen(place, std::move(handover.lock)));
  EXPECT_EQ(copy.channel(), QFile::decodeName(left.c_str())) << "the left socket's place was not taken over";
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 30000));
  EXPECT_TRUE(launch.taken()) << launch.said();
  EXPECT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 30000));
  EXPECT_TRUE(lockHeld(place));

  // Other folders are another studio's program: their launches never meet this one.
  EXPECT_NE(kv::qt::instancePlace(folders.home() / "a", folders.home() / "b").name,
            kv::qt::instancePlace(folders.home() / "a", folders.home() / "c").name);
}

// A file handed over while a question is being answered waits for the answer before it opens, and then
// opens over the main window.
TEST_F(InstanceView, HandedOverFilesWaitForTheModalWindowToEnd) {
  ScratchFolders folders("instance");
  const fs::path first = savedSession(folders.home(), "First");
  const fs::path second = savedSession(folders.home(), "Second");
  const auto server = runningCopy();

  kv::app().enterModal();
  Launch launch({first, second});
  QTest::qWait(1500);
  EXPECT_FALSE(kv::Module1::project.has_value()) << "a file opened under a modal window";
  // The launch is not told its files are taken while they cannot open: if the program ended now, it would
  // open them itself.
  EXPECT_FALSE(launch.ended());

  kv::app().leaveModal();
  // Both open in turn, as the desktop hands them at launch; the last one stays.
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == second; }, 30000));
  EXPECT_EQ(kv::kvwindow().projectname().text(), "Second");
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 30000));
  EXPECT_TRUE(launch.taken()) << launch.said();
}

// A launch that hands over a file the copy cannot open ends as soon as it is told the file is taken, while
// the copy's message about the file is still up. The copy goes on unharmed, and takes the next launch's file.
TEST_F(InstanceView, ALaunchThatEndsWhileItsFilesMessageIsUpDoesNoHarm) {
  ScratchFolders folders("instance");
  const fs::path good = savedSession(folders.home(), "Good");
  const fs::path notes = folders.home() / "notes.txt";
  std::ofstream(notes) << "Not a session at all\n";
  const auto server = runningCopy();

  {
    auto launch = std::make_unique<Launch>(std::vector<fs::path>{notes});
    // The message stays up until the launch has ended and its end of the channel is gone.
    QElapsedTimer sinceEnded;
    Answerer answer([&] {
      if (!launch->ended()) return false;
      if (!sinceEnded.isValid()) sinceEnded.start();
      return sinceEnded.elapsed() > 300;
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return launch->ended() && answer.seen > 0 && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_TRUE(launch->taken()) << launch->said();
    launch.reset();
    QTest::qWait(100);
  }
  EXPECT_FALSE(kv::Module1::project.has_value());

  Launch next({good});
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == good; }, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return next.ended(); }, 30000));
  EXPECT_TRUE(next.taken()) << next.said();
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
  const auto server = runningCopy(false);

  Launch launch({file});
  QTest::qWait(1500);
  EXPECT_FALSE(kv::Module1::project.has_value()) << "opened before the start-up was over";

  // The start-up: the tables filled afresh and the splash, which the answerer closes.
  Answerer answer([] { return true; });
  kv::app().launched({});
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 30000));
  EXPECT_EQ(kv::kvwindow().songtitle(0).text(), "Harbour Lights");
  EXPECT_EQ(kv::Module1::td[0][0], "Kick");
  EXPECT_EQ(kv::Module1::sqt[0][0], "Intro");
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 30000));
  EXPECT_TRUE(launch.taken()) << launch.said();
}

// A file handed over while the program is asking whether to quit: when the quit goes ahead, the launch is
// not left believing its file was taken; it takes the folders' lock and becomes the copy itself.
TEST_F(InstanceView, AFileHandedOverDuringAQuitIsLeftToItsLaunchWhenTheQuitGoesAhead) {
  ScratchFolders folders("instance");
  withSettings(folders.home());
  const fs::path file = savedSession(folders.home(), "Late");
  auto server = runningCopy();

  // The quit's question is up.
  kv::app().enterModal();
  Launch launch({file});
  QTest::qWait(1500);
  EXPECT_FALSE(launch.ended()) << "the launch was told its file was taken while the quit was being asked";
  // Don't Save: the quit goes ahead, and the copy ends.
  kv::qt::QtServices::current()->quit();
  kv::app().leaveModal();
  QTest::qWait(300);
  server.reset();
  // The launch is the copy now: it holds the lock and listens.
  const kv::qt::InstancePlace place = kv::qt::instancePlace();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lockHeld(place) && !socketsUnder(folders.home()).empty(); }, 30000))
      << launch.said();
  EXPECT_FALSE(launch.ended());
  EXPECT_FALSE(kv::Module1::project.has_value());
}

// The place is found from where the folders really are: a separator at the end or a home reached through a
// link is the same home, and its launches meet the same copy.
TEST_F(InstanceView, ThePlaceIsTheSameHoweverTheFoldersAreSpelled) {
  ScratchFolders folders("instance");
  const fs::path home = folders.home();
  fs::create_directories(home / "config");
  fs::create_directories(home / "data");
  fs::create_directory_symlink(home, home / "link");
  const kv::qt::InstancePlace place = kv::qt::instancePlace(home / "config", home / "data");
  EXPECT_EQ(place.folder, fs::canonical(home / "data") / "run");
  for (const auto& [settings, data] :
       {std::pair{home / "config/", home / "data/"}, std::pair{home / "link" / "config", home / "link" / "data" / "."},
        std::pair{home / "config" / ".." / "config", home / "data"}}) {
    const kv::qt::InstancePlace spelled = kv::qt::instancePlace(settings, data);
    EXPECT_EQ(spelled.folder, place.folder) << settings << " " << data;
    EXPECT_EQ(spelled.name, place.name) << settings << " " << data;
  }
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
  const auto server = runningCopy();

  Launch launch({file});
  // Busy: this thread hears nothing for seven seconds, past the time the launch's notice comes up.
  std::this_thread::sleep_for(std::chrono::seconds(7));
  EXPECT_FALSE(launch.ended()) << "the launch gave up on a busy copy";
  ASSERT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 30000));
  EXPECT_TRUE(launch.taken()) << launch.said();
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
  const auto server = runningCopy();
  const QString channel = server->channel();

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

  Launch launch({file});
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 45000));
  EXPECT_TRUE(launch.taken()) << launch.said();
  EXPECT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 30000));
  for (int fd : silent) ::close(fd);
}

// Taking a connection fails when the copy has no descriptor left, and the server closes: it listens again, and
// a later launch still reaches the copy rather than starting one of its own.
TEST_F(InstanceView, TheCopyListensAgainAfterItsChannelFailed) {
  ScratchFolders folders("instance");
  const fs::path file = savedSession(folders.home(), "Again");
  const auto server = runningCopy();
  const QString channel = server->channel();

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

  Launch launch({file});
  ASSERT_TRUE(QTest::qWaitFor([&] { return launch.ended(); }, 30000));
  EXPECT_TRUE(launch.taken()) << "the launch found no copy: " << launch.said();
  EXPECT_TRUE(QTest::qWaitFor([&] { return kv::Module1::project == file; }, 30000));
}

// Without a private runtime folder (none set and the shared fallback taken by another user, one others may enter,
// or one reached through a link someone planted), the channel lies in a folder of the user's own and nothing is
// made in the other; and a folder so deep that the socket's path would not fit its address gives a shorter one
// that does.
TEST_F(InstanceView, TheChannelLiesInAPrivateFolderWhoseSocketPathFits) {
  ScratchFolders folders("instance");
  const fs::path shared = folders.home() / "tmp";
  fs::create_directories(shared);
  // What another user's folder of that name means to Qt: it cannot make its own.
  std::ofstream(
      shared /
      ("runtime-" + QStandardPaths::writableLocation(QStandardPaths::HomeLocation).section('/', -1).toStdString()));
  const fs::path everyones = folders.home() / "everyones";
  fs::create_directories(everyones);
  fs::permissions(everyones, fs::perms::all);
  fs::create_directory_symlink(fs::path("..") / "everyones", shared / "planted");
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

  const fs::path deep = folders.home() / std::string(60, 'r') / std::string(60, 'u');
  fs::create_directories(deep);
  fs::permissions(deep, fs::perms::owner_all);
  // Another user's own folder, where this one is root and can make one.
  const fs::path theirs = folders.home() / "theirs";
  fs::create_directories(theirs);
  fs::permissions(theirs, fs::perms::owner_all);
  const bool root = ::getuid() == 0 && ::chown(theirs.c_str(), 65534, 65534) == 0;
  const std::pair<const char*, std::optional<fs::path>> runtimes[] = {
      {"none", std::nullopt}, {"one others may enter", everyones}, {"one through a planted link", shared / "planted"},
      {"one too deep", deep}, {"another user's", theirs},
  };
  for (const auto& [what, runtime] : runtimes) {
    SCOPED_TRACE(what);
    if (runtime == theirs && !root) continue;
    runtime ? qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(runtime->string())))
            : qunsetenv("XDG_RUNTIME_DIR");
    const kv::qt::InstancePlace place = kv::qt::instancePlace();
    kv::qt::Handover handover = kv::qt::handToRunningCopy(place, {});
    ASSERT_EQ(handover.handing, kv::qt::Handing::ThisIsTheCopy);
    kv::qt::InstanceServer server([]() -> kv::Window* { return nullptr; });
    EXPECT_TRUE(server.listen(place, std::move(handover.lock)));
    const fs::path socket = QFile::encodeName(server.channel()).toStdString();
    ASSERT_TRUE(socket.is_absolute()) << socket;
    EXPECT_LE(socket.native().size(), 100u) << socket;
    struct stat st {};
    ASSERT_EQ(::lstat(socket.parent_path().c_str(), &st), 0) << socket;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 077, 0u) << "a folder others can enter";
    EXPECT_NE(realPathOf(socket.parent_path()), realPathOf(shared));
    EXPECT_TRUE(fs::is_empty(everyones)) << "made in a folder others may enter";
    EXPECT_TRUE(fs::is_empty(theirs)) << "made in another user's folder";
    EXPECT_TRUE(fs::exists(socket)) << "nobody listens on the channel";
  }
}

}  // namespace
}  // namespace kvtest
