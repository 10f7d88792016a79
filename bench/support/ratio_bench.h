// What the picture benchmarks share: the plain-copy yardstick and a main that prints time ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiravo::bench {

// Copying as many bytes as the pictures hold, in one go.
inline void PlainCopy(benchmark::State& state, std::size_t bytes) {
  const std::vector<unsigned char> source(bytes, 0x5a);
  std::vector<unsigned char> target(bytes);
  for (auto _ : state) {
    std::copy(source.begin(), source.end(), target.begin());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes));
}

// (measured, yardstick): benchmark names whose time ratio is printed after the table.
using RatioPairs = std::vector<std::pair<std::string, std::string>>;

// Prints the usual table, then one line per pair: how many yardsticks one measured run costs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(RatioPairs pairs)
      : ConsoleReporter(OO_Tabular), pairs_(std::move(pairs)) {}  // plain text reads in a log

  void ReportRuns(const std::vector<Run>& runs) override {
    // A single run's time, or with repetitions their median.
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((single || median) && !run.error_occurred) {
        nanoseconds_[run.run_name.function_name] =
            run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    for (const auto& [measured, yardstick] : pairs_) {
      const auto a = nanoseconds_.find(measured);
      const auto b = nanoseconds_.find(yardstick);
      if (a == nanoseconds_.end() || b == nanoseconds_.end() || b->second <= 0) continue;
      std::printf("ratio %s / %s: %.1f (%.0f ns / %.0f ns)\n", measured.c_str(),
                  yardstick.c_str(), a->second / b->second, a->second, b->second);
    }
  }

 private:
  RatioPairs pairs_;
  std::map<std::string, double> nanoseconds_;
};

// The benchmark main: runs what the command line selects, then prints the ratios.
inline int RunWithRatios(int argc, char** argv, RatioPairs pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kiravo::bench
