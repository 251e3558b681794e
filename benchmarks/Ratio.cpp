/*
 * Registers benchmarks while static objects are built, and judges them once all have run. Ratio
 * and AgainstPeers register their runs and note which pairs to compare; the reporter keeps the
 * fastest time of each run under its name, and Finalize divides the pairs. Survey registers a
 * function that adds figures of its own. Both kinds end in one table that sets each figure beside
 * its limit. The names tie it together: the one that Register returns must be the one under which
 * the reporter files the time.
 */
#include "benchmarks/Ratio.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <ostream>

#include "Interfaces/Text.h"

namespace bench {
namespace {

constexpr int kRepetitions = 5;
constexpr int kFewItems = 10'000;
constexpr int kManyItems = 100'000;
constexpr double kGrowthLimit = 11;

struct Comparison {
  std::string name;
  double limit;
  std::string measured;
  std::string reference;
};

// A static inside a function, because Ratio objects in other files are built before main in no
// fixed order, and the vector has to exist when the first of them adds to it.
std::vector<Comparison>& Comparisons() {
  static std::vector<Comparison> comparisons;
  return comparisons;
}

struct Figure {
  std::string name;
  double value;
  double limit;
};

// Filled only while benchmarks run and in Finalize, after static initialization, so a plain global
// is early enough.
std::vector<Figure> figures;

std::string Register(const std::string& group, const Side& side) {
  std::string name = group + '/' + side.name;
  // The side is copied, since the benchmark runs long after the constructor's arguments are gone.
  const auto run = [side](benchmark::State& state) {
    // The work returns its own seconds and these are what counts, so whatever it prepares outside
    // Time is left out.
    while (state.KeepRunning())
      state.SetIterationTime(side.work(side.count));
  };
  benchmark::RegisterBenchmark(name.c_str(), run)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(kRepetitions)
      ->Unit(benchmark::kMillisecond);
  return name;
}

}  // namespace

// Processor time of the whole process, all threads together: sleeping and waiting do not count.
// TimeByWallClock is for work where the waiting matters.
double Time(const std::function<void()>& action) {
  const std::clock_t start = std::clock();
  action();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double TimeByWallClock(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int GetMemoryKilobytes(const std::string& process, const std::string& key) {
  std::ifstream status("/proc/" + process + "/status");
  // Reads word by word up to the key with its colon; from "VmRSS: 1234 kB" the next read gives
  // 1234. If the process or the key does not exist, the stream has failed by then and the result
  // is 0.
  for (std::string word; status >> word && word != key + ':';) {
  }
  int kilobytes = 0;
  status >> kilobytes;
  return kilobytes;
}

Memory GetMemory(const std::string& process) {
  std::ifstream rollup("/proc/" + process + "/smaps_rollup");
  Memory memory;
  int privatePages = 0;
  std::string key;
  std::getline(rollup, key);  // The range of addresses that it sums up.
  // Takes a key and its number, then skips the unit to the end of the line. Clean and dirty
  // private pages are added up: 100 and 300 make 400 unique.
  for (int kilobytes = 0; rollup >> key >> kilobytes; rollup.ignore(1 << 10, '\n')) {
    if (key == "Rss:") memory.resident = kilobytes;
    if (key == "Pss:") memory.proportional = kilobytes;
    if (key == "Private_Clean:" || key == "Private_Dirty:") privatePages += kilobytes;
  }
  memory.unique = privatePages;
  return memory;
}

Ratio::Ratio(const std::string& name, double limit, const Side& measured, const Side& reference) {
  Comparisons().push_back({name, limit, Register(name, measured), Register(name, reference)});
}

Ratio Ratio::OfGrowth(const std::string& name, Work work) {
  return {"Growth/" + name, kGrowthLimit, {work, kManyItems}, {work, kFewItems}};
}

AgainstPeers::AgainstPeers(const std::string& name, double limit, Work ours,
                           const std::vector<Peer>& peers) {
  // Our run at each count is registered once and shared by the comparisons with all peers. Two
  // peers make six runs and five comparisons: four against peers and one of our own growth.
  std::map<int, std::string> ourRuns;
  for (const int count : {kFewItems, kManyItems}) {
    const std::string items = std::to_string(count);
    ourRuns[count] = Register(name, {ours, count, "ours/" + items});
    for (const auto& [peer, work] : peers) {
      Comparisons().push_back({name + '/' + peer + '/' + items, limit, ourRuns[count],
                               Register(name, {work, count, peer + '/' + items})});
    }
  }
  Comparisons().push_back(
      {"Growth/" + name, kGrowthLimit, ourRuns[kManyItems], ourRuns[kFewItems]});
}

void Figures::Add(const std::string& suffix, double value, double limit) {
  figures.push_back({survey_ + suffix, value, limit});
}

Survey::Survey(const std::string& name, void (*measure)(Figures&)) {
  // Copies the name and the function pointer, because the benchmark runs after the constructor has
  // returned.
  const auto run = [=](benchmark::State& state) {
    Figures found(name, state);
    while (state.KeepRunning())
      measure(found);
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  // The library also reports aggregates of the repetitions, such as the mean; those are passed
  // over.
  if (runs.empty() || runs.front().run_type != Run::RT_Iteration) return;
  // Other work on the machine can only lengthen a run, so the shortest repetition is the steadiest
  // figure to compare.
  const Run& fastest = *std::ranges::min_element(runs, {}, &Run::GetAdjustedRealTime);
  // The function name leaves out what the library appends for iterations and repetitions, so it
  // equals the name that Register returned.
  fastest_[fastest.run_name.function_name] = fastest.GetAdjustedRealTime();
  ConsoleReporter::ReportRuns({fastest});
}

void RatioReporter::Finalize() {
  for (const auto& [name, limit, measured, reference] : Comparisons()) {
    // A filter on the command line can leave out either side; such a comparison is dropped rather
    // than divided by a missing time. With both present, 30 ms against 60 ms gives 0.50.
    if (fastest_.contains(measured) && fastest_.contains(reference))
      figures.push_back({name, fastest_[measured] / fastest_[reference], limit});
  }
  GetOutputStream() << text::Format("\n%-36s %8s %8s\n", "Comparison", "figure", "limit");
  for (const auto& [name, value, limit] : figures) {
    GetOutputStream() << text::Format("%-36s %8.2f %8.2f  %s\n", name.c_str(), value, limit,
                                      value <= limit ? "met" : "NOT MET");
  }
}

}  // namespace bench
