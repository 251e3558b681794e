#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Each benchmark is a pair of runs whose times are compared, so that its result means the same on
// any machine.
namespace bench {

// Sets up for a number of items, does its work once inside `Time`, and answers what that gave.
using Work = double (*)(int count);

// The seconds of processor time that an action takes.
double Time(const std::function<void()>& action);
// The seconds that pass meanwhile, so that sleeping and waiting count.
double TimeByWallClock(const std::function<void()>& action);

// A line of the status of a process, which is an id or "self".
int GetMemoryKilobytes(const std::string& process, const std::string& key);

// The kilobytes that a process has in memory: all its pages, its share of the pages that it has in
// common with other processes, and the pages that are its alone.
struct Memory {
  int resident = 0;
  int proportional = 0;
  int unique = 0;
};
Memory GetMemory(const std::string& process);

struct Side {
  Work work;
  int count;
  std::string name = std::to_string(count);
};

// One of Qt's ways to do the same work.
struct Peer {
  std::string name;
  Work work;
};

// Registers a benchmark; define one at namespace scope.
class Ratio {
 public:
  // The first side should take at most `limit` times as long as the second.
  Ratio(const std::string& name, double limit, const Side& measured, const Side& reference);

  // Work on 100,000 items should take at most 11 times as long as on 10,000.
  static Ratio OfGrowth(const std::string& name, Work work);
};

// Registers our control against each of Qt's, on 10,000 and on 100,000 items, and the growth of
// ours between the two; define one at namespace scope.
struct AgainstPeers {
  AgainstPeers(const std::string& name, double limit, Work ours, const std::vector<Peer>& peers);
};

// What a survey has found.
class Figures {
 public:
  Figures(std::string survey, benchmark::State& state)
      : survey_(std::move(survey)), state_(state) {}

  // The figure is listed under the survey's name and the suffix.
  void Add(const std::string& suffix, double value, double limit);
  void Note(const std::string& text) { state_.SetLabel(text); }

 private:
  std::string survey_;
  benchmark::State& state_;
};

// Registers a benchmark that runs once and measures something other than its own time.
struct Survey {
  Survey(const std::string& name, void (*measure)(Figures&));
};

// Prints the fastest run of each side, and at the end the ratios and the surveys' figures.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}

  // benchmark::ConsoleReporter:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::map<std::string, double> fastest_;  // By benchmark name.
};

}  // namespace bench
