// The print selector with All on, for a session whose every table is filled, printed to a PDF file,
// against a bare QPdfWriter and QPainter drawing the same strings, lines, boxes and pages in the same run.
// Prints the ratio of the two and the page count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bare_pdf.h"
#include "bench_support.h"
#include "full_session.h"
#include "platform/application.h"
#include "platform/graphics.h"
#include "platform/qt/qtpage.h"
#include "platform/services.h"
#include "printing/printselect.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;
kv::HeadlessServices* gServices = nullptr;
std::shared_ptr<kv::RecordingPage> gJob;  // what the selector draws, for the bare drawing to repeat

void printAll(std::shared_ptr<kv::Graphics> page) {
  gServices->printAnswers.push_back(std::move(page));
  gServices->onModal([](kv::Window& w) {
    auto& sel = static_cast<kv::win::PrintSelect&>(w);
    sel.allbutt().click();
    sel.goprintbutton().click();
  });
  kv::PrintSelect().showModal();
}

void BM_SelectorAllToPdf(benchmark::State& state) {
  for (auto _ : state) printAll(kv::qt::pdfPage(gDir / "all.pdf"));
  state.counters["pages"] = gJob->page;
}
BENCHMARK(BM_SelectorAllToPdf)->Unit(benchmark::kMillisecond);

// The same drawing straight onto a QPdfWriter.
void BM_BarePdfWriter(benchmark::State& state) {
  for (auto _ : state) kvbench::drawBare(*gJob, gDir / "bare.pdf");
  state.counters["pages"] = gJob->page;
}
BENCHMARK(BM_BarePdfWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  auto services = std::make_unique<kv::HeadlessServices>();
  gServices = services.get();
  kv::app().setServices(std::move(services));
  kv::Module1::reset();
  kv::testing::fillWholeSession();

  gDir = kvbench::scratchFolder();
  if (gDir.empty()) return 1;
  gServices->prefsDir = gServices->appDir = gDir;

  // The job once on a recording page: the operations the bare drawing repeats.
  gJob = std::make_shared<kv::RecordingPage>();
  printAll(gJob);

  const auto t = kvbench::runBenchmarks(argc, argv);
  kvbench::printRatio(t, "selector All to PDF / bare QPdfWriter", "BM_SelectorAllToPdf", "BM_BarePdfWriter");
  std::cout << gJob->page << " pages\n";
  std::error_code ec;
  fs::remove_all(gDir, ec);
  kv::app().reset();
  return 0;
}
