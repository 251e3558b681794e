#include "benchmarks/Ratio.h"

#include <algorithm>
#include <ctime>
#include <ostream>

#include "Interfaces/Text.h"

namespace bench {
namespace {

constexpr int kRepetitions = 7;
constexpr int kFewItems = 1'000;
constexpr int kManyItems = 10'000;
constexpr double kGrowthLimit = 15;

struct Comparison {
  std::string name;
  double limit;
  std::string measured;
  std::string reference;
};

std::vector<Comparison>& Comparisons() {
  static std::vector<Comparison> comparisons;
  return comparisons;
}

std::string Register(const std::string& group, const Side& side) {
  const auto run = [side](benchmark::State& state) {
    while (state.KeepRunning())
      state.SetIterationTime(side.work(side.count));
  };
  std::string name = group + '/' + side.name;
  benchmark::RegisterBenchmark(name.c_str(), run)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(kRepetitions)
      ->Unit(benchmark::kMillisecond);
  return name;
}

}  // namespace

double Time(const std::function<void()>& action) {
  const std::clock_t start = std::clock();
  action();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

Ratio::Ratio(const std::string& name, double limit, const Side& measured, const Side& reference) {
  Comparisons().push_back({name, limit, Register(name, measured), Register(name, reference)});
}

Ratio Ratio::ToPeer(const std::string& name, double limit, Work ours, Work peer) {
  return {name, limit, {ours, kManyItems, "ours"}, {peer, kManyItems, "Qt"}};
}

Ratio Ratio::OfGrowth(const std::string& name, Work work) {
  return {"Growth/" + name, kGrowthLimit, {work, kManyItems}, {work, kFewItems}};
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  if (runs.empty() || runs.front().run_type != Run::RT_Iteration) return;
  const Run& fastest = *std::ranges::min_element(runs, {}, &Run::GetAdjustedRealTime);
  fastest_[fastest.run_name.function_name] = fastest.GetAdjustedRealTime();
  ConsoleReporter::ReportRuns({fastest});
}

void RatioReporter::Finalize() {
  GetOutputStream() << text::Format("\n%-32s %8s %8s\n", "Comparison", "ratio", "limit");
  for (const auto& [name, limit, measured, reference] : Comparisons()) {
    if (!fastest_.contains(measured) || !fastest_.contains(reference)) continue;
    const double ratio = fastest_[measured] / fastest_[reference];
    GetOutputStream() << text::Format("%-32s %8.2f %8.2f  %s\n", name.c_str(), ratio, limit,
                                      ratio <= limit ? "met" : "NOT MET");
  }
}

}  // namespace bench
