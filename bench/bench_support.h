#pragma once
// What the benchmarks share: a fresh program on scripted services, a scratch folder, and a run of the
// benchmarks that keeps each one's time per iteration so that a ratio can be printed after the table.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/module1.h"
#include "platform/application.h"
#include "platform/services.h"
#include "ratio_reporter.h"
#include "scratch_home.h"

namespace kvbench {

// No windows yet, the per-song defaults in place.
inline void freshProgram() {
  kv::app().setServices(std::make_unique<kv::HeadlessServices>());
  kv::Module1::reset();
  kv::Module1::cr = "\r";
  kv::Module1::arrayfill();
}

// Runs the benchmarks the command line selects; returns their times per iteration by name.
inline std::map<std::string, double> runBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.seconds;
}

// A benchmark's time from runBenchmarks: the median of its repetitions when it was repeated, else its one
// run; 0 when it did not run.
inline double timeOf(const std::map<std::string, double>& times, const std::string& name) {
  for (const std::string& key : {name + "_median", name})
    if (const auto found = times.find(key); found != times.end()) return found->second;
  return 0;
}

// Prints "<label>: <ratio>x" for the program's time over the reference's, each the median of its repetitions when
// the benchmarks were repeated, and `bound` (when given) met or not. Returns the ratio; prints nothing and returns
// 0 when either did not run.
inline double printRatio(const std::map<std::string, double>& times, const std::string& label,
                         const std::string& program, const std::string& reference, double bound = 0) {
  const double p = timeOf(times, program), r = timeOf(times, reference);
  if (p <= 0 || r <= 0) return 0;
  const double ratio = p / r;
  std::cout << label << ": " << ratio << "x";
  if (times.count(program + "_median")) std::cout << " (of the medians)";
  if (bound > 0) std::cout << (ratio <= bound ? ", within the " : ", OVER the ") << bound << "x bound";
  std::cout << "\n";
  return ratio;
}

}  // namespace kvbench
