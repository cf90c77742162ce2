// The session file's writer and reader on a fully populated session, against writing and reading the same
// lines plainly, one by one, in the same run. Prints the ratio of the two at the end, and first the peak
// resident memory of opening a 50 MiB session file, first over a short session and then over a long one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/module1.h"
#include "app/sessionfile.h"
#include "bench_support.h"
#include "platform/application.h"
#include "platform/services.h"
#include "platform/strings.h"
#include "platform/textfile.h"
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

// Argument 1 puts a 10 MB song title into the session (a damaged file or a paste can bring one), argument 0
// the title populate() gave it. Either way the writer and the reader must stay within a few times plain I/O.
void withLongValue(const benchmark::State& state) {
  static const std::string kLong = [] {
    std::string s;
    while (s.size() < (std::size_t{10} << 20)) s += "Crème brûlée à la Ørsted, take ";
    return s;
  }();
  kv::kvwindow().songtitle(0).setText(state.range(0) ? kLong : "A Song Title Number 0");
}

void BM_SessionSaveAndOpen(benchmark::State& state) {
  withLongValue(state);
  const fs::path file = gDir / "session.kvn";
  for (auto _ : state) {
    kv::savefile(file);
    kv::loadafile(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_SessionSaveAndOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same 10,204 lines written one by one with an ofstream and read back one by one with getline; with
// `flushed`, the file and its folder are flushed to disk before the reading, as the program's save does.
void plainLineWriteAndRead(benchmark::State& state, bool flushed) {
  withLongValue(state);
  const fs::path file = gDir / "plain.txt";
  kv::savefile(gDir / "source.kvn");
  const std::vector<std::string> lines = kv::splitLines(*kv::readFileBytes(gDir / "source.kvn", 1 << 30));
  std::vector<std::string> back;
  for (auto _ : state) {
    {
      std::ofstream out(file, std::ios::trunc);
      for (const auto& l : lines) out << l << '\n';
    }
    if (flushed)
      for (const fs::path& p : {file, gDir}) {
        const int fd = ::open(p.c_str(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
      }
    back.clear();
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) back.push_back(std::move(l));
    benchmark::DoNotOptimize(back.data());
  }
  if (back != lines) state.SkipWithError("plain lines did not come back");
  state.counters["lines"] = static_cast<double>(lines.size());
}
void BM_PlainLineWriteAndRead(benchmark::State& state) { plainLineWriteAndRead(state, false); }
BENCHMARK(BM_PlainLineWriteAndRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
void BM_PlainLineWriteFlushAndRead(benchmark::State& state) { plainLineWriteAndRead(state, true); }
BENCHMARK(BM_PlainLineWriteFlushAndRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The writer's and reader's own work without the disk: compose the text, then check it and put it back.
void BM_SessionComposeAndApply(benchmark::State& state) {
  withLongValue(state);
  const fs::path file = gDir / "memory.kvn";
  for (auto _ : state) {
    const std::string text = kv::sessionfile::compose();
    kv::sessionfile::loadBytes(text, file);
  }
}
BENCHMARK(BM_SessionComposeAndApply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A session whose first song title is the argument's number of MiB long, opened and saved on its own. The time
// per MiB at 50 MiB against that at 5 tells whether the reader and the writer keep in step with the file.
void withTitleOfMiB(const benchmark::State& state) {
  std::string title;
  const std::string piece = "Crème brûlée à la Ørsted, take ";
  const auto size = static_cast<std::size_t>(state.range(0)) << 20;
  title.reserve(size);
  while (title.size() + piece.size() <= size) title += piece;
  title.resize(size, ' ');
  kv::kvwindow().songtitle(0).setText(std::move(title));
}

void BM_OpenLongTitle(benchmark::State& state) {
  withTitleOfMiB(state);
  const fs::path file = gDir / "long title.kvn";
  kv::savefile(file);
  for (auto _ : state) {
    state.PauseTiming();
    kv::kvwindow().songtitle(0).setText("");
    state.ResumeTiming();
    kv::loadafile(file);
  }
}
BENCHMARK(BM_OpenLongTitle)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_SaveLongTitle(benchmark::State& state) {
  withTitleOfMiB(state);
  const fs::path file = gDir / "long title.kvn";
  for (auto _ : state) kv::savefile(file);
}
BENCHMARK(BM_SaveLongTitle)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// The process's resident memory now, and at its peak since the peak was last reset, in bytes.
long long residentBytes(const char* which) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(which, 0) == 0) return std::atoll(line.c_str() + std::string(which).size()) * 1024;
  return -1;
}

// Starts the peak of resident memory afresh from what is resident now (Linux 4.0 and later).
bool resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// The peak of resident memory an opening of the 50 MiB long-title file reaches above what the program held
// with a session of short values, as a multiple of the file's size: opened first over a short session, then
// over the same long session already open, as when a person opens a second long session.
void printOpeningPeaks() {
  const fs::path first = gDir / "peak first.kvn", second = gDir / "peak second.kvn";
  {
    std::string title;
    const std::string piece = "Crème brûlée à la Ørsted, take ";
    while (title.size() + piece.size() <= (std::size_t{50} << 20)) title += piece;
    kv::kvwindow().songtitle(0).setText(std::move(title));
  }
  kv::savefile(first);
  std::error_code ec;
  fs::copy_file(first, second, fs::copy_options::overwrite_existing, ec);
  kv::kvwindow().songtitle(0).setText("");
  ::malloc_trim(0);
  const auto size = static_cast<double>(fs::file_size(first));
  const long long base = residentBytes("VmRSS:");
  if (ec || base < 0 || !resetPeak()) {
    std::cout << "peak memory: not measured here\n";
    return;
  }
  kv::loadafile(first);
  const double firstOpen = static_cast<double>(residentBytes("VmHWM:") - base) / size;
  resetPeak();
  kv::loadafile(second);
  const double overOpen = static_cast<double>(residentBytes("VmHWM:") - base) / size;
  std::cout << "peak memory of opening a 50 MiB session, above a short session, in file sizes: first " << firstOpen
            << "x, over an open one " << overOpen << "x" << (overOpen <= 3 ? ", within" : ", OVER")
            << " the 3x bound\n";
  kv::kvwindow().songtitle(0).setText("A Song Title Number 0");
}

}  // namespace

int main(int argc, char** argv) {
  kvbench::freshProgram();
  populate();
  gDir = kvbench::scratchFolder();
  if (gDir.empty()) return 1;
  std::cout << "files in " << gDir << "\n";
  printOpeningPeaks();

  const auto t = kvbench::runBenchmarks(argc, argv);
  for (const char* arg : {"/0", "/1"}) {
    const std::string plain = std::string("BM_PlainLineWriteAndRead") + arg;
    if (kvbench::timeOf(t, plain) <= 0) continue;
    std::cout << (arg[1] == '1' ? "with a 10 MB value:\n" : "populated session:\n");
    for (const char* job : {"BM_SessionSaveAndOpen", "BM_SessionComposeAndApply"}) {
      const std::string name = std::string(job) + arg;
      kvbench::printRatio(t, std::string("  ") + job + " / plain line I/O", name, plain);
    }
    kvbench::printRatio(t, "  BM_SessionSaveAndOpen / plain line I/O flushed",
                        std::string("BM_SessionSaveAndOpen") + arg, std::string("BM_PlainLineWriteFlushAndRead") + arg);
  }
  for (const char* job : {"BM_OpenLongTitle", "BM_SaveLongTitle"}) {
    const double small = kvbench::timeOf(t, std::string(job) + "/5"),
                 large = kvbench::timeOf(t, std::string(job) + "/50");
    if (small <= 0 || large <= 0) continue;
    const double ratio = (large / 50) / (small / 5);
    std::cout << job << ": time per MiB at 50 MiB / at 5 MiB: " << ratio << "x"
              << (ratio <= 1.5 ? ", within the 1.5x bound\n" : ", OVER the 1.5x bound\n");
  }
  std::error_code ec;
  fs::remove_all(gDir, ec);
  return 0;
}
