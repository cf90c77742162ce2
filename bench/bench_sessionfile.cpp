// The session file's writer and reader on a fully populated session, against writing and reading the same
// lines plainly, one by one, in the same run. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/module1.h"
#include "app/sessionfile.h"
#include "platform/application.h"
#include "platform/services.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "ratio_reporter.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;

std::string value(const char* what, int a, int b = 0, int c = 0) {
  return std::string(what) + " " + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
}

// Every field, caption and table element of the session holds a text of its own.
void populate() {
  using namespace kv;
  auto& w = kv::kvwindow();
  for (int i = 0; i < 20; ++i) {
    w.songtitle(i).setText("A Song Title Number " + std::to_string(i));
    w.songlen(i).setText("03.2" + std::to_string(i % 10));
    w.date1(i).setText(std::to_string(i + 1) + "/11/2026");
    w.starttime1(i).setText("10.00");
    w.stoptime1(i).setText("12.30");
    w.total1(i).setText("02.30");
  }
  for (Control* c : w.controls())
    if (auto* f = dynamic_cast<EditField*>(c); f && f->index() < 0 && f->text().empty()) f->setText("12.50");
  w.projectname().setText("The Blue Album Sessions");
  w.clientname().setText("Ann Example");
  for (StaticText* c : {&w.adatname(), &w.datname(), &w.cassname(), &w.cdname(), &w.zipname(), &w.companyartist(),
                        &w.countystate(), &w.codezip()})
    c->setCaption("Caption text");
  for (int s = 0; s < 20; ++s) {
    for (int c = 0; c < 10; ++c) {
      Module1::sqc[c][s] = "01.2" + std::to_string(c);
      Module1::sqt[c][s] = value("cue", c, s);
    }
    for (int f = 0; f < 4; ++f) Module1::si[f][s] = value("fact", f, s);
    for (int k = 0; k < 32; ++k) Module1::td[k][s] = value("track", k, s);
    Module1::ct[s] = "comment" + Chr(177) + "second line";
    Module1::lyrics[s] = "first verse line\rsecond verse line\r\rchorus line\rlast line";
    Module1::inf[s] = value("note", s);
    for (int p = 0; p < 20; ++p) {
      Module1::playerdata[p][s] = value("player", p, s);
      Module1::instdata[p][s] = "Bass Guitar";
      Module1::hourdata[p][s] = "3.5";
      Module1::datedata[p][s] = "12/11/2026";
    }
    for (int r = 0; r < 3; ++r) Module1::workers[r][s] = value("crew", r, s);
  }
  for (int x = 0; x < 10; ++x)
    for (int g = 0; g < 12; ++g)
      for (int s = 0; s < 20; ++s) Module1::fxdata[x][g][s] = value("fx", x, g, s);
  for (int m = 0; m < 20; ++m)
    for (int g = 0; g < 12; ++g)
      for (int s = 0; s < 20; ++s) Module1::mididata[m][g][s] = value("midi", m, g, s);
  // Empty, so that the file has its 10,204 lines and no more.
  notepad::text.clear();
  w.paidfield().setText("100.00");
  w.orbutt().setValue(true);
}

void BM_SessionSaveAndOpen(benchmark::State& state) {
  const fs::path file = gDir / "session.kvn";
  for (auto _ : state) {
    kv::savefile(file);
    kv::loadafile(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_SessionSaveAndOpen)->Unit(benchmark::kMillisecond);

// The same 10,204 lines written one by one with an ofstream and read back one by one with getline.
void BM_PlainLineWriteAndRead(benchmark::State& state) {
  const fs::path file = gDir / "plain.txt";
  kv::savefile(gDir / "source.kvn");
  const std::vector<std::string> lines = kv::splitLines(*kv::readFileBytes(gDir / "source.kvn", 1 << 30));
  std::vector<std::string> back;
  for (auto _ : state) {
    {
      std::ofstream out(file, std::ios::trunc);
      for (const auto& l : lines) out << l << '\n';
    }
    back.clear();
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) back.push_back(std::move(l));
    benchmark::DoNotOptimize(back.data());
  }
  if (back != lines) state.SkipWithError("plain lines did not come back");
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PlainLineWriteAndRead)->Unit(benchmark::kMillisecond);

// The writer's and reader's own work without the disk: compose the text, then check it and put it back.
void BM_SessionComposeAndApply(benchmark::State& state) {
  const fs::path file = gDir / "memory.kvn";
  for (auto _ : state) {
    const std::string text = kv::sessionfile::compose();
    kv::sessionfile::loadBytes(text, file);
  }
}
BENCHMARK(BM_SessionComposeAndApply)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto services = std::make_unique<kv::HeadlessServices>();
  kv::app().setServices(std::move(services));
  kv::Module1::reset();
  kv::Module1::cr = "\r";
  kv::Module1::arrayfill();
  populate();

  std::string tmpl = (fs::temp_directory_path() / "kv-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return 1;
  gDir = tmpl;
  std::cout << "files in " << gDir << "\n";

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto& t = reporter.seconds;
  if (t.count("BM_SessionSaveAndOpen") && t.count("BM_PlainLineWriteAndRead"))
    std::cout << "save+open / plain line I/O: " << t.at("BM_SessionSaveAndOpen") / t.at("BM_PlainLineWriteAndRead")
              << "x\n";
  if (t.count("BM_SessionComposeAndApply") && t.count("BM_PlainLineWriteAndRead"))
    std::cout << "compose+apply (no disk) / plain line I/O: "
              << t.at("BM_SessionComposeAndApply") / t.at("BM_PlainLineWriteAndRead") << "x\n";
  std::error_code ec;
  fs::remove_all(gDir, ec);
  return 0;
}
