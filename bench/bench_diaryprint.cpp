// The diary window's Print Year for a full diary (every one of its 5,952 lines filled), printed to a PDF
// file, against a bare QPdfWriter and QPainter drawing what the print draws in the same run: the same strings,
// fonts, rules and pages.
// Prints the ratio of the two and both page counts (read back with poppler's pdfinfo).
#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/module1.h"
#include "bare_pdf.h"
#include "bench_support.h"
#include "full_diary.h"
#include "pdf_support.h"
#include "platform/application.h"
#include "platform/qt/qtpage.h"
#include "platform/services.h"
#include "prefs/prefswindow.h"
#include "tools/dwindow.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;
kv::HeadlessServices* gServices = nullptr;

const fs::path& programPdf() {
  static const fs::path file = gDir / "year.pdf";
  return file;
}
const fs::path& barePdf() {
  static const fs::path file = gDir / "bare.pdf";
  return file;
}

void BM_DiaryYearToPdf(benchmark::State& state) {
  auto& w = kv::Dwindow();
  for (auto _ : state) {
    auto page = kv::qt::pdfPage(programPdf());
    if (!page) {
      state.SkipWithError("the PDF file cannot be written");
      break;
    }
    gServices->printAnswers.push_back(std::move(page));
    w.printbutt(2).click();
  }
}
BENCHMARK(BM_DiaryYearToPdf)->Unit(benchmark::kMillisecond);

// The year print's own drawing, recorded once, replayed straight onto a QPdfWriter: the same lines on the same
// pages.
std::shared_ptr<kv::RecordingPage> gYear;

void BM_BarePdfWriter(benchmark::State& state) {
  for (auto _ : state) kvbench::drawBare(*gYear, barePdf());
  state.counters["pages"] = gYear->page;
}
BENCHMARK(BM_BarePdfWriter)->Unit(benchmark::kMillisecond);

// A PDF's page count from pdfinfo, or 0 when it cannot be read.
int pageCount(const fs::path& pdf) {
  std::error_code ec;
  if (!fs::exists(pdf, ec)) return 0;
  const std::string info = kvtest::commandOutput("pdfinfo '" + pdf.string() + "'");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication qt(argc, argv);
  kvbench::freshProgram();
  gServices = dynamic_cast<kv::HeadlessServices*>(&kv::services());
  gDir = kvbench::scratchFolder();
  if (!gServices || gDir.empty()) return 1;
  gServices->appDir = gServices->prefsDir = gDir;
  kv::prefswindow().mystudioname().setText("The Blue Room Studios");
  kv::Module1::yr = 2026;
  kv::Module1::mnth = 3;
  kv::Module1::da = 2;
  kvbench::fillFullDiary();
  kv::Dwindow().show();
  // Once before the timing, for the bare drawing to repeat.
  gYear = std::make_shared<kv::RecordingPage>();
  gServices->printAnswers.push_back(gYear);
  kv::Dwindow().printbutt(2).click();

  const auto t = kvbench::runBenchmarks(argc, argv);
  const int pages = pageCount(programPdf()), bare = pageCount(barePdf());
  kvbench::printRatio(t, "diary year print to PDF / bare QPdfWriter", "BM_DiaryYearToPdf", "BM_BarePdfWriter");
  std::cout << "pages: the year print " << pages << ", the bare drawing " << bare << "\n";
  std::error_code ec;
  fs::remove_all(gDir, ec);
  kv::app().reset();
  return 0;
}
