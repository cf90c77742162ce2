// On screen (offscreen Qt): refilling the player base window's list and the people window's twenty pickers
// from a player base of 2,000 musicians (KV_BENCH_ENTRIES asks for another number), against filling twenty
// plain QComboBoxes and one QListWidget with the same row texts, one addItems call each, in the same run.
// Prints the ratio of the two at the end, and first the time of the first filling.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <chrono>
#include <cstdlib>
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

namespace {

using kv::playerbase::Entry;

constexpr int kPickers = 20;

// 2,000 musicians, or as many as KV_BENCH_ENTRIES asks for.
int entries() {
  const char* asked = std::getenv("KV_BENCH_ENTRIES");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 2000;
}

std::vector<Entry> musicians() {
  std::vector<Entry> t;
  for (int i = 0; i < entries(); ++i) {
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

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kv::qt::QtRuntime qt(argc, argv);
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
