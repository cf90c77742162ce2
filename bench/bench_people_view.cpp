// On screen (offscreen Qt): refilling the player base window's list and the people window's twenty pickers
// from a player base of 2,000 musicians (KV_BENCH_ENTRIES asks for another number), against filling twenty
// plain QComboBoxes and one QListWidget with the same row texts, one addItems call each, in the same run.
// Prints the ratio of the two at the end, and first the time of the first filling.
//
// Before that, with the player base filled before the people window is first shown, as when a studio's
// player base is read at start-up: the window's first show and the opening of a picker's list, each the
// median CPU time of a few rounds, at 2,000 and at 50,000 musicians, and the ratio of the larger to the
// smaller.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/module1.h"
#include "bench_support.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"
#include "people/popups.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtview.h"

namespace {

using kv::playerbase::Entry;

constexpr int kPickers = 20;

// 2,000 musicians, or as many as KV_BENCH_ENTRIES asks for.
int entries() {
  const char* asked = std::getenv("KV_BENCH_ENTRIES");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 2000;
}

std::vector<Entry> musicians(int count = entries()) {
  std::vector<Entry> t;
  for (int i = 0; i < count; ++i) {
    Entry e;
    e[0] = "Player " + std::to_string(i);
    e[2] = i % 3 ? "Bass" : "Drums";
    t.push_back(std::move(e));
  }
  return t;
}

void BM_PopupsOnScreen(benchmark::State& state) {
  for (auto _ : state) {
    kv::popups();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PopupsOnScreen)->Unit(benchmark::kMillisecond);

// A name edited in the player base window, then its sort, which refills every pick list.
void BM_EditSortAndRefill(benchmark::State& state) {
  auto& w = kv::Pbwindow();
  int edits = 0;
  for (auto _ : state) {
    kv::Module1::current = 0;
    w.pbdisplay();
    w.pbField(0).setText("Player edited " + std::to_string(++edits));
    w.sort();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_EditSortAndRefill)->Unit(benchmark::kMillisecond);

// The same texts into plain widgets shown the same way: one addItems per list.
void BM_PlainAddItems(benchmark::State& state) {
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
}
BENCHMARK(BM_PlainAddItems)->Unit(benchmark::kMillisecond);

// The CPU time `run` takes: the shared machine's other work does not count.
template <class F>
double cpuSeconds(F&& run) {
  timespec a{}, b{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
  run();
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
  return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Opening {
  double firstShow = 0;  // the people window's first show, its pickers filled
  double listOpen = 0;   // a picker's list opened on screen
  double reopen = 0;     // the same list opened again
};

// The program started afresh with `count` musicians in its player base and the pick lists filled, then the
// people window shown for the first time, then one picker's list opened, closed and opened again; each
// figure the median of a few such rounds.
Opening openWith(int count) {
  constexpr int kRounds = 5;
  std::vector<double> shows, opens, reopens;
  for (int round = 0; round < kRounds; ++round) {
    kv::app().reset();
    QCoreApplication::processEvents();
    kv::Module1::reset();
    kv::Module1::cr = "\r";
    kv::playerbase::replaceTable(musicians(count));
    kv::popups();
    shows.push_back(cpuSeconds([] {
      kv::peoplewindow().show();
      QCoreApplication::processEvents();
    }));
    auto* box = qobject_cast<QComboBox*>(kv::qt::widgetOf(kv::peoplewindow().Playup(round % kPickers)));
    if (!box) return {};
    for (auto* times : {&opens, &reopens}) {
      times->push_back(cpuSeconds([box] {
        box->showPopup();
        QCoreApplication::processEvents();
      }));
      box->hidePopup();
      QCoreApplication::processEvents();
    }
  }
  kv::app().reset();
  QCoreApplication::processEvents();
  return {median(shows), median(opens), median(reopens)};
}

void printOpenings() {
  const Opening small = openWith(2000), large = openWith(50000);
  const auto ms = [](double s) { return s * 1000; };
  std::cout << "people window first show, 2,000 musicians: " << ms(small.firstShow)
            << " ms CPU; 50,000: " << ms(large.firstShow) << " ms CPU; ratio " << large.firstShow / small.firstShow
            << "x" << (large.firstShow <= 2 * small.firstShow ? ", within" : ", OVER") << " the 2x bound\n";
  std::cout << "picker's list opening, 2,000 musicians: " << ms(small.listOpen)
            << " ms CPU; 50,000: " << ms(large.listOpen) << " ms CPU; ratio " << large.listOpen / small.listOpen << "x"
            << (large.listOpen <= 2 * small.listOpen ? ", within" : ", OVER") << " the 2x bound\n";
  std::cout << "picker's list opened again, 2,000 musicians: " << ms(small.reopen)
            << " ms CPU; 50,000: " << ms(large.reopen) << " ms CPU; ratio " << large.reopen / small.reopen << "x\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kv::qt::QtRuntime qt(argc, argv);
  printOpenings();
  kv::Module1::reset();
  kv::Module1::cr = "\r";
  kv::playerbase::replaceTable(musicians());
  // Both windows on screen, as when the people window is opened over the player base window.
  kv::Pbwindow().show();
  kv::peoplewindow().show();
  const auto start = std::chrono::steady_clock::now();
  kv::popups();
  QCoreApplication::processEvents();
  std::cout << "first fill: " << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
            << " s\n";

  const auto t = kvbench::runBenchmarks(argc, argv);
  kvbench::printRatio(t, "popups on screen / plain addItems", "BM_PopupsOnScreen", "BM_PlainAddItems");
  return 0;
}
