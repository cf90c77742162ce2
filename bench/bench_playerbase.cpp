// The player base's sort by name followed by the refill of the pick lists, on a player base of 2,000
// musicians, against a plain std::stable_sort of the same records and building the same row texts, in the
// same run. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/module1.h"
#include "bench_support.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"
#include "people/popups.h"
#include "platform/application.h"
#include "platform/services.h"

namespace {

using kv::playerbase::Entry;

constexpr int kEntries = 2000;
constexpr int kPickers = 20;

// Musicians in no order, some names repeated, as a studio's directory grows.
std::vector<Entry> musicians() {
  static const char* kFirst[] = {"Ann", "bo", "Cy", "Dee", "Ed", "Flo", "Gus", "Hal", "Ida", "Jo", "Kim", "Lou"};
  static const char* kInst[] = {"Bass", "Drums", "Keys", "Guitar", "Vocals", "Sax", ""};
  std::mt19937 rng(12345);
  std::vector<Entry> t;
  for (int i = 0; i < kEntries; ++i) {
    Entry e;
    e[0] = std::string(kFirst[rng() % 12]) + " " + std::to_string(rng() % 700);
    e[1] = "12 Some Street\rSome Town\rPost Code";
    e[2] = kInst[rng() % 7];
    e[3] = "0113 555 " + std::to_string(1000 + i);
    e[4] = "player" + std::to_string(i) + "@example.org";
    t.push_back(std::move(e));
  }
  return t;
}

const std::vector<Entry>& source() {
  static const std::vector<Entry> t = musicians();
  return t;
}

void BM_SortAndPopups(benchmark::State& state) {
  for (auto _ : state) {
    kv::playerbase::replaceTable(source());
    kv::playerbase::sortByName(kv::Module1::peoplebase);
    kv::popups();
    benchmark::DoNotOptimize(kv::peoplewindow().Playup(19).rows().data());
  }
}
BENCHMARK(BM_SortAndPopups)->Unit(benchmark::kMicrosecond);

// The same records sorted plainly, then the list's rows and the twenty pickers' rows built as texts.
void BM_PlainStableSortAndRows(benchmark::State& state) {
  std::vector<std::string> list;
  std::vector<std::vector<std::string>> pickers(kPickers);
  for (auto _ : state) {
    std::vector<Entry> t = source();
    std::stable_sort(t.begin(), t.end(), [](const Entry& a, const Entry& b) { return a[0] < b[0]; });
    list.clear();
    for (std::size_t j = 0; j < t.size(); ++j) list.push_back(std::to_string(j) + " " + t[j][0] + "..." + t[j][2]);
    for (auto& p : pickers) {
      p.clear();
      for (const Entry& e : t) p.push_back(e[0] + "..." + e[2]);
    }
    benchmark::DoNotOptimize(pickers.back().data());
  }
}
BENCHMARK(BM_PlainStableSortAndRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  kv::app().setServices(std::make_unique<kv::HeadlessServices>());
  kv::Module1::reset();
  const auto t = kvbench::runBenchmarks(argc, argv);
  kvbench::printRatio(t, "sort+popups / plain stable_sort and rows", "BM_SortAndPopups", "BM_PlainStableSortAndRows");
  return 0;
}
