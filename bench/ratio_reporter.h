#pragma once
// A console reporter that keeps each benchmark's real time per iteration, so that a benchmark program can
// print the ratio of two of them after the table. With --benchmark_repetitions the median of the
// repetitions is kept too, as "<name>_median" (a plain name then holds the last repetition).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
        seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
