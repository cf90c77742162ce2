// On screen (offscreen Qt), with player bases of musicians named in Latin letters ("latin"), in Latin letters
// with combining accents ("accents"), and in Hebrew, Arabic and Japanese, which need shaping:
//
// - BM_FirstShow/<names>/<count>: with the player base read before the people window is first shown, as when a
//   studio's player base is read at start-up, the window's first show; BM_ListOpening and BM_ListReopening: a
//   picker's list opened after that, and opened again. Each the CPU time of one round, the program started
//   afresh for each, at 2,000 and at 50,000 musicians; the ratio of the larger to the smaller is printed at the
//   end, and beside each opening ("measured") how many rows it measured whole to find its widest. Japanese
//   names are drawn as boxes where no font on the machine has their letters, and measured all the same.
// - BM_EditSortAndRefill/<names>/50000: a name edited in the player base window and its sort, which refills the
//   player base window's list and every picker, with both windows on screen and a picker's list opened once.
// - BM_FirstFill, BM_PopupsOnScreen and BM_PlainAddItems: the first filling of the pick lists with both windows on
//   screen, a refill, and twenty plain QComboBoxes and one QListWidget filled with the same row texts, one
//   addItems call each, from a player base of 2,000 Latin names (KV_BENCH_ENTRIES asks for another number); the
//   ratio of the last two is printed at the end.
//
// --benchmark_filter selects what runs (for instance --benchmark_filter=/arabic/), and the program's own peak
// memory is printed last, so that it is the peak of what was selected.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPixmapCache>
#include <QStringList>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/module1.h"
#include "bench_support.h"
#include "musician_names.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"
#include "people/popups.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtview.h"

namespace {

using kv::playerbase::Entry;

constexpr int kPickers = 20;
constexpr int kFew = 2000, kMany = 50000;

// 2,000 musicians, or as many as KV_BENCH_ENTRIES asks for.
int entries() {
  const char* asked = std::getenv("KV_BENCH_ENTRIES");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : kFew;
}

std::vector<Entry> musicians(const std::string& script, int count) {
  std::vector<Entry> t;
  t.reserve(static_cast<std::size_t>(count));  // the benchmark's own copy, grown in one step
  int i = 0;
  for (std::string& name : kvbench::musicianNames(script, count)) {
    Entry e;
    e[0] = std::move(name);
    e[2] = i++ % 3 ? "Bass" : "Drums";
    t.push_back(std::move(e));
  }
  return t;
}

// The CPU time `run` takes: the shared machine's other work does not count.
template <class F>
double cpuSeconds(F&& run) {
  timespec a{}, b{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
  run();
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
  return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9;
}

// No windows, their widgets deleted: the benchmark runs no event loop that would delete them. The style's
// cache of drawn controls, which every window's size and state add to, is emptied too, so that each round
// starts as a program started afresh would and the peak printed at the end is that of one program.
void closeAll() {
  kv::app().reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QPixmapCache::clear();
}

// The program started afresh with these musicians in its player base and the pick lists filled.
void startWith(const std::string& n, int count) {
  closeAll();
  kv::Module1::reset();
  kv::Module1::cr = "\r";
  kv::playerbase::replaceTable(musicians(n, count));
  kv::popups();
}

QComboBox* picker(int p) { return qobject_cast<QComboBox*>(kv::qt::widgetOf(kv::peoplewindow().Playup(p))); }

double openList(QComboBox* box) {
  const double s = cpuSeconds([box] {
    box->showPopup();
    QCoreApplication::processEvents();
  });
  box->hidePopup();
  QCoreApplication::processEvents();
  return s;
}

void showPeople() {
  kv::peoplewindow().show();
  QCoreApplication::processEvents();
}

enum class Step { FirstShow, ListOpening, ListReopening };

// One round for each iteration: the program started afresh, the people window shown for the first time, then
// one picker's list opened, closed and opened again; the step asked for is timed.
void BM_Opening(benchmark::State& state, const std::string* n, int count, Step step) {
  int round = 0;
  for (auto _ : state) {
    startWith(*n, count);
    const double shown = cpuSeconds(showPeople);
    QComboBox* box = picker(round++ % kPickers);
    if (!box) return state.SkipWithError("no picker");
    const std::size_t before = kv::qt::popupRowsMeasured();
    const double opened = openList(box);
    state.counters["measured"] = static_cast<double>(kv::qt::popupRowsMeasured() - before);
    const double reopened = openList(box);
    state.SetIterationTime(step == Step::FirstShow ? shown : step == Step::ListOpening ? opened : reopened);
  }
  closeAll();
}

// Both windows on screen, as when the people window is opened over the player base window.
void showBoth(const std::string& n, int count) {
  startWith(n, count);
  kv::Pbwindow().show();
  showPeople();
}

// A name edited in the player base window, then its sort, which refills every pick list, once a picker's list
// has been opened.
void BM_EditSortAndRefill(benchmark::State& state, const std::string* n, int count) {
  showBoth(*n, count);
  if (QComboBox* box = picker(0)) openList(box);
  auto& w = kv::Pbwindow();
  int edits = 0;
  for (auto _ : state) {
    kv::Module1::current = 0;
    w.pbdisplay();
    w.pbField(0).setText(kvbench::musicianNames(*n, 1).front() + " " + std::to_string(++edits));
    w.sort();
    QCoreApplication::processEvents();
  }
  closeAll();
}

void BM_FirstFill(benchmark::State& state) {
  for (auto _ : state) {
    showBoth("latin", 0);
    kv::playerbase::replaceTable(musicians("latin", entries()));
    state.SetIterationTime(cpuSeconds([] {
      kv::popups();
      QCoreApplication::processEvents();
    }));
  }
  closeAll();
}
BENCHMARK(BM_FirstFill)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PopupsOnScreen(benchmark::State& state) {
  showBoth("latin", entries());
  for (auto _ : state) {
    kv::popups();
    QCoreApplication::processEvents();
  }
  closeAll();
}
BENCHMARK(BM_PopupsOnScreen)->Unit(benchmark::kMillisecond);

// The same texts into plain widgets shown the same way: one addItems per list.
void BM_PlainAddItems(benchmark::State& state) {
  startWith("latin", entries());
  const auto& t = kv::Module1::peoplebase;
  QWidget top;
  std::vector<QComboBox*> combos;
  for (int p = 0; p < kPickers; ++p) combos.push_back(new QComboBox(&top));
  auto* list = new QListWidget(&top);
  top.resize(800, 640);
  top.show();
  for (auto _ : state) {
    QStringList names, picks;
    for (std::size_t j = 0; j < t.size(); ++j) {
      const std::string pick = t[j][0] + "..." + t[j][2];
      picks.append(QString::fromStdString(pick));
      names.append(QString::fromStdString(std::to_string(j) + " " + pick));
    }
    list->clear();
    list->addItems(names);
    for (QComboBox* c : combos) {
      c->clear();
      c->addItems(picks);
    }
    QCoreApplication::processEvents();
  }
  closeAll();
}
BENCHMARK(BM_PlainAddItems)->Unit(benchmark::kMillisecond);

std::string nameOf(const char* bm, const std::string& n, int count) {
  return std::string(bm) + "/" + n + "/" + std::to_string(count);
}

void registerByScript() {
  const struct {
    const char* name;
    Step step;
  } steps[] = {{"BM_FirstShow", Step::FirstShow},
               {"BM_ListOpening", Step::ListOpening},
               {"BM_ListReopening", Step::ListReopening}};
  for (const std::string& n : kvbench::nameScripts()) {
    for (const auto& s : steps)
      for (int count : {kFew, kMany})
        benchmark::RegisterBenchmark(nameOf(s.name, n, count).c_str(), BM_Opening, &n, count, s.step)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(nameOf("BM_EditSortAndRefill", n, kMany).c_str(), BM_EditSortAndRefill, &n, kMany)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  }
}

void printBounds(const std::map<std::string, double>& t) {
  for (const std::string& n : kvbench::nameScripts()) {
    const auto at = [&](const char* bm, int count) { return nameOf(bm, n, count) + "/iterations:5/manual_time"; };
    kvbench::printRatio(t, std::string("first show, 50,000 / 2,000 ") + n + " names", at("BM_FirstShow", kMany),
                        at("BM_FirstShow", kFew), 2);
    kvbench::printRatio(t, std::string("list opening, 50,000 / 2,000 ") + n + " names", at("BM_ListOpening", kMany),
                        at("BM_ListOpening", kFew), 2);
    // In the benchmark's unit, milliseconds.
    const double editMs = kvbench::timeOf(t, nameOf("BM_EditSortAndRefill", n, kMany) + "/iterations:5");
    if (editMs > 0)
      std::cout << "edit, sort and refill, 50,000 " << n << " names: " << editMs << " ms"
                << (editMs <= 300 ? ", within" : ", OVER") << " the 0.3 s bound\n";
  }
  kvbench::printRatio(t, "popups on screen / plain addItems", "BM_PopupsOnScreen", "BM_PlainAddItems");
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes
  std::cout << "peak memory: " << peakMb << " MB" << (peakMb <= 120 ? ", within" : ", OVER") << " the 120 MB bound\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kv::qt::QtRuntime qt(argc, argv);
  registerByScript();
  printBounds(kvbench::runBenchmarks(argc, argv));
  return 0;
}
