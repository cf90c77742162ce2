// The invoice of a fully filled session (twenty dated rows with notes, five stock items, tax and the
// counterfoil) printed to a PDF file, against drawing the same strings, lines and pages with a bare
// QPdfWriter and QPainter in the same run. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/module1.h"
#include "bare_pdf.h"
#include "bench_support.h"
#include "platform/application.h"
#include "platform/graphics.h"
#include "platform/qt/qtpage.h"
#include "platform/services.h"
#include "prefs/prefswindow.h"
#include "printing/invoice.h"
#include "session/kvwindow.h"

namespace {

namespace fs = std::filesystem;
fs::path gDir;

void populate() {
  using namespace kv;
  auto& w = kv::kvwindow();
  auto& p = kv::prefswindow();
  p.mystudioname().setText("The Blue Room Studios");
  p.mystreet().setText("1 Mill Lane");
  p.mycity().setText("Leeds");
  p.addtaxfield().setText("17.5");
  Module1::piin = Module1::addtax = Module1::cut = Module1::cid = "yes";
  Module1::cs = "£";
  for (int i = 0; i < 20; ++i) {
    w.date1(i).setText(std::to_string(i + 1) + "/11/26");
    w.starttime1(i).setText("10.00");
    w.stoptime1(i).setText("12.30");
    Module1::inf[static_cast<std::size_t>(i)] = "Overdubs and a rough mix of song " + std::to_string(i + 1) +
                                                ", with a note long enough to be cut at eighty characters";
  }
  for (int item = 0; item < win::kvwindow::kStockItems; ++item) {
    w.stockCost(item).setText("012.50");
    w.stockCount(item).setText(std::to_string(item + 1));
  }
  w.projectname().setText("The Blue Album Sessions");
  w.companyname().setText("Acme Records");
  w.clientname().setText("Ann Example");
  w.clientstreet().setText("2 High Street");
  w.flatfee().setText("50.00");
}

void BM_InvoiceToPdf(benchmark::State& state) {
  for (auto _ : state) {
    auto page = kv::qt::pdfPage(gDir / "invoice.pdf");
    kv::printing::PageLayout layout;
    kv::printoutinvoice(page.get(), layout);
  }
}
BENCHMARK(BM_InvoiceToPdf)->Unit(benchmark::kMillisecond);

// The invoice's own drawing, replayed with nothing between it and QPainter.
void BM_BarePdfPainter(benchmark::State& state) {
  kv::RecordingPage recorded;
  kv::printing::PageLayout layout;
  kv::printoutinvoice(&recorded, layout);
  for (auto _ : state) kvbench::drawBare(recorded, gDir / "bare.pdf");
}
BENCHMARK(BM_BarePdfPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication qt(argc, argv);
  kvbench::freshProgram();
  populate();
  gDir = kvbench::scratchFolder();
  if (gDir.empty()) return 1;

  const auto t = kvbench::runBenchmarks(argc, argv);
  kvbench::printRatio(t, "invoice to PDF / bare QPdfWriter", "BM_InvoiceToPdf", "BM_BarePdfPainter");
  std::error_code ec;
  fs::remove_all(gDir, ec);
  return 0;
}
