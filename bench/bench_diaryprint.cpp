// The diary window's Print Year for a full diary (every one of its 5,952 lines filled), printed to a PDF
// file, against a bare QPdfWriter and QPainter drawing the same text lines in the same run: the same font
// and size, one line per text line, a new page when the body is full, each page with a title and a footer.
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

// The year's text as the print gathers it, drawn line by line.
void BM_BarePdfWriter(benchmark::State& state) {
  const QStringList lines = QString::fromStdString(kv::diaryYearText()).split(QLatin1Char('\r'));
  const QFont body = kv::qt::pinnedFont({"System", 12});
  QFont title = kv::qt::pinnedFont({"System", 24, true, true});
  QFont footer = kv::qt::pinnedFont({"System", 8});
  const QString titleText = QString::fromStdString(kv::prefswindow().mystudioname().text() + " - Diary- whole year");
  const double lineHeight = QFontMetricsF(body).height();
  // Where the program's heading (no address, no project) ends and where its footer begins.
  constexpr double kTop = 170, kEnd = 760;
  for (auto _ : state) {
    QPdfWriter writer(QString::fromStdString(barePdf().string()));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    writer.setResolution(72);
    QPainter painter(&writer);
    auto pageFrame = [&] {
      painter.setFont(title);
      painter.drawText(QPointF(50, 40), titleText);
      painter.drawLine(QPointF(50, 160), QPointF(500, 160));
      painter.drawLine(QPointF(10, 770), QPointF(576, 770));
      painter.setFont(footer);
      painter.drawText(QPointF(10, 780), QStringLiteral("Kestrovane software - by Tavish Vesk"));
      painter.setFont(body);
    };
    pageFrame();
    double y = kTop;
    for (const QString& line : lines) {
      if (y + lineHeight > kEnd) {
        writer.newPage();
        pageFrame();
        y = kTop;
      }
      painter.drawText(QPointF(50, y + QFontMetricsF(body).ascent()), line);
      y += lineHeight;
    }
  }
  state.counters["lines"] = static_cast<double>(lines.size());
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
  // Once before the timing, so that the bare drawing has the year's text to draw.
  gServices->printAnswers.push_back(std::make_shared<kv::RecordingPage>());
  kv::Dwindow().printbutt(2).click();

  const auto t = kvbench::runBenchmarks(argc, argv);
  const int pages = pageCount(programPdf()), bare = pageCount(barePdf());
  const double program = kvbench::timeOf(t, "BM_DiaryYearToPdf"), plain = kvbench::timeOf(t, "BM_BarePdfWriter");
  if (program > 0 && plain > 0) std::cout << "diary year print to PDF / bare QPdfWriter: " << program / plain << "x\n";
  std::cout << "pages: the year print " << pages << ", the bare drawing " << bare << "\n";
  std::error_code ec;
  fs::remove_all(gDir, ec);
  kv::app().reset();
  return 0;
}
