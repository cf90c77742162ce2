// Start-up: the program's own start, with a prefs file and (unless left out) a player base of 2,000
// musicians present (read at start and filled into the pick lists), up to the main window's first frame,
// against a bare Qt window of the same size holding 305 line edits and labels, started the same way. Each
// start is a process of its own (this program run again with --child), so both pay for loading and for
// the Qt application object; the medians of the runs are compared, for time and for peak resident memory,
// and the quickest starts for time too.
//
//   bench_startup [runs] [--no-playerbase]
//       runs each start `runs` times (default 9) and prints the ratios; with --no-playerbase the program
//       starts with the prefs file alone, as a studio does before its first musician is entered
//
// Run it by hand from the build folder; it starts the children on Qt's offscreen platform.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "people/playerbase.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtview.h"
#include "prefs/prefsfile.h"
#include "scratch_home.h"
#include "session/kvwindow.h"

namespace {

namespace fs = std::filesystem;

long peakResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Ends the process once the watched widget has painted its first frame, printing the peak memory.
class FirstFrame : public QObject {
 public:
  using Target = QWidget* (*)();
  explicit FirstFrame(Target target) : target_(target) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!done_ && e->type() == QEvent::Paint && o == target_()) {
      done_ = true;
      // After the paint has reached the backing store.
      QTimer::singleShot(0, [] {
        std::printf("%ld\n", peakResidentKb());
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  Target target_;
  bool done_ = false;
};

int runProgram(int argc, char** argv) {
  kv::qt::QtRuntime runtime(argc, argv);
  kv::startProgram();
  FirstFrame watch([] { return kv::qt::windowWidget(kv::kvwindow()); });
  qApp->installEventFilter(&watch);
  return runtime.exec();
}

QWidget* gBare = nullptr;

int runBare(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(800, 640);
  // The main window's own mix: about half fields, half labels, in rows across the window.
  for (int i = 0; i < 305; ++i) {
    const int x = 10 + (i % 8) * 98, y = 10 + (i / 8) * 16;
    QWidget* w = i % 2 ? static_cast<QWidget*>(new QLabel(QStringLiteral("Label %1").arg(i), &window))
                       : static_cast<QWidget*>(new QLineEdit(QStringLiteral("%1").arg(i), &window));
    w->setGeometry(x, y, 90, 15);
  }
  gBare = &window;
  FirstFrame watch([] { return gBare; });
  app.installEventFilter(&watch);
  window.show();
  return app.exec();
}

struct Sample {
  double ms = 0;
  long kb = 0;
};

// One start of this program as a child; an empty sample when it failed.
Sample start(const std::string& self, const char* which) {
  const std::string command = "'" + self + "' --child " + which;
  const auto begin = std::chrono::steady_clock::now();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  Sample s;
  if (std::fscanf(pipe, "%ld", &s.kb) != 1) s.kb = 0;
  const int status = ::pclose(pipe);
  s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  if (status != 0 || s.kb == 0) return {};
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A studio's directory of musicians, as large as a busy one grows.
std::string playerBaseFile() {
  std::vector<kv::playerbase::Entry> table(2000);
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = {"Player " + std::to_string(i), "12 Some Street\rSome Town", i % 3 ? "Bass" : "Drums",
                "0113 555 " + std::to_string(1000 + i), "player" + std::to_string(i) + "@example.org"};
  return kv::playerbase::compose(table);
}

// A scratch home whose settings folder holds a prefs file and whose data folder holds a player base, so that
// the program reads both as it starts; empty when it could not be made.
fs::path prepareHome(bool withPlayerBase) {
  const fs::path home = kvbench::scratchHome("kv-bench");
  if (home.empty()) return home;
  std::error_code ec;
  fs::create_directories(home / "config" / "kestrovane", ec);
  fs::create_directories(home / "data" / "kestrovane", ec);
  fs::copy_file(KV_BENCH_PREFS, home / "config" / "kestrovane" / kv::prefsfile::kFileName, ec);
  if (ec) {
    fs::remove_all(home, ec);
    return {};
  }
  if (withPlayerBase)
    std::ofstream(home / "data" / "kestrovane" / kv::playerbase::kFileName, std::ios::binary) << playerBaseFile();
  return home;
}

// Compares the two starts in the scratch home; false when a start failed.
bool compareStarts(int runs, bool withPlayerBase) {
  const std::string self = fs::canonical("/proc/self/exe").string();
  std::vector<double> programMs, bareMs, programKb, bareKb;
  // Alternating, so that whatever else the machine does falls on both alike.
  for (int i = 0; i < runs; ++i) {
    for (const char* which : {"program", "bare"}) {
      const Sample s = start(self, which);
      if (s.kb == 0) {
        std::fprintf(stderr, "the %s start failed\n", which);
        return false;
      }
      const bool program = std::strcmp(which, "program") == 0;
      (program ? programMs : bareMs).push_back(s.ms);
      (program ? programKb : bareKb).push_back(static_cast<double>(s.kb));
    }
  }
  const double pm = median(programMs), bm = median(bareMs), pk = median(programKb), bk = median(bareKb);
  std::printf("start to first frame (median of %d, %s): program %.1f ms, bare window %.1f ms, ratio %.2fx\n", runs,
              withPlayerBase ? "player base of 2,000" : "no player base", pm, bm, pm / bm);
  // A busy machine only ever adds to a start, so the quickest of each is the steadier figure of the two.
  const double pq = *std::min_element(programMs.begin(), programMs.end());
  const double bq = *std::min_element(bareMs.begin(), bareMs.end());
  std::printf("quickest start: program %.1f ms, bare window %.1f ms, ratio %.2fx\n", pq, bq, pq / bq);
  std::printf("peak resident memory: program %.0f KiB, bare window %.0f KiB, ratio %.2fx\n", pk, bk, pk / bk);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
    int childArgc = 1;
    if (std::strcmp(argv[2], "program") == 0) return runProgram(childArgc, argv);
    return runBare(childArgc, argv);
  }
  int runs = 9;
  bool withPlayerBase = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-playerbase") == 0)
      withPlayerBase = false;
    else
      runs = std::max(std::atoi(argv[i]), 1);
  }
  const fs::path home = prepareHome(withPlayerBase);
  if (home.empty()) {
    std::fprintf(stderr, "no scratch folder with a prefs file\n");
    return 1;
  }
  const bool compared = compareStarts(runs, withPlayerBase);
  std::error_code ec;
  fs::remove_all(home, ec);
  return compared ? 0 : 1;
}
