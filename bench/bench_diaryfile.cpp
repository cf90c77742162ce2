// A full diary (every one of its 5,952 lines filled) saved to "diary.dat" and read back through the
// program's own savediary and loaddiary, against writing the same bytes to a file and reading them back with
// plain binary I/O in the same run. Prints the ratio and whether it is within 3x.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/module1.h"
#include "bench_support.h"
#include "full_diary.h"
#include "platform/application.h"
#include "platform/services.h"
#include "tools/diaryfile.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;
kv::HeadlessServices* gServices = nullptr;
// The filled grid, to check that what was read back is what was written.
std::unique_ptr<kv::diaryfile::Grid> gFilled;

void BM_DiarySaveAndLoad(benchmark::State& state) {
  for (auto _ : state) {
    kv::savediary();
    kv::loaddiary();
  }
  if (kv::Module1::diary != *gFilled || !gServices->messages.empty())
    state.SkipWithError("the diary did not come back as it was saved");
  const auto size = fs::file_size(gDir / kv::diaryfile::kFileName);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_DiarySaveAndLoad)->Unit(benchmark::kMicrosecond);

// The whole file with one ifstream read, into a buffer kept from one run to the next.
void readBack(const fs::path& file, std::string& back) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  back.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(back.data(), static_cast<std::streamsize>(back.size()));
  benchmark::DoNotOptimize(back.data());
}

// The same bytes written with one ofstream write and read back with one ifstream read.
void BM_PlainBinaryWriteAndRead(benchmark::State& state) {
  const std::string bytes = kv::diaryfile::compose(*gFilled);
  const fs::path file = gDir / "plain.dat";
  std::string back;
  for (auto _ : state) {
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    readBack(file, back);
  }
  if (back != bytes) state.SkipWithError("the plain bytes did not come back");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainBinaryWriteAndRead)->Unit(benchmark::kMicrosecond);

// The same, with the written file flushed to disk before it is read, as the diary's own writing does: on a
// disk (not tmpfs) the flush is most of the time either side takes.
void BM_PlainBinaryWriteSyncAndRead(benchmark::State& state) {
  const std::string bytes = kv::diaryfile::compose(*gFilled);
  const fs::path file = gDir / "synced.dat";
  std::string back;
  for (auto _ : state) {
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fflush(out);
      ::fsync(::fileno(out));
      std::fclose(out);
    }
    readBack(file, back);
  }
  if (back != bytes) state.SkipWithError("the plain bytes did not come back");
}
BENCHMARK(BM_PlainBinaryWriteSyncAndRead)->Unit(benchmark::kMicrosecond);

// The writer's and reader's own work without the disk: the grid to bytes and back into a grid, as the
// program reads a file over the diary it holds.
void BM_DiaryComposeAndRead(benchmark::State& state) {
  auto grid = std::make_unique<kv::diaryfile::Grid>(*gFilled);
  for (auto _ : state) {
    const std::string bytes = kv::diaryfile::compose(*gFilled);
    if (!kv::diaryfile::read(bytes, *grid)) state.SkipWithError("the bytes were refused");
    benchmark::DoNotOptimize(grid.get());
  }
}
BENCHMARK(BM_DiaryComposeAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  kvbench::freshProgram();
  gServices = dynamic_cast<kv::HeadlessServices*>(&kv::services());
  gDir = kvbench::scratchFolder();
  if (!gServices || gDir.empty()) return 1;
  gServices->appDir = gDir;
  kvbench::fillFullDiary();
  gFilled = std::make_unique<kv::diaryfile::Grid>(kv::Module1::diary);
  std::cout << "files in " << gDir << ", " << kv::diaryfile::compose(*gFilled).size() << " bytes a diary\n";

  const auto t = kvbench::runBenchmarks(argc, argv);
  kvbench::printRatio(t, "diary save + load / plain binary I/O", "BM_DiarySaveAndLoad", "BM_PlainBinaryWriteAndRead",
                      3);
  kvbench::printRatio(t, "diary save + load / plain binary I/O with the file flushed", "BM_DiarySaveAndLoad",
                      "BM_PlainBinaryWriteSyncAndRead");
  std::error_code ec;
  fs::remove_all(gDir, ec);
  return 0;
}
