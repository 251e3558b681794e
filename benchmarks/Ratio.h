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

struct Side {
  Work work;
  int count;
  std::string name = std::to_string(count);
};

// Registers a benchmark; define one at namespace scope.
class Ratio {
 public:
  // The first side should take at most `limit` times as long as the second.
  Ratio(const std::string& name, double limit, const Side& measured, const Side& reference);

  // Our control against one of Qt's, on 10,000 items.
  static Ratio ToPeer(const std::string& name, double limit, Work ours, Work peer);
  // Work on 10,000 items should take at most 15 times as long as on 1,000.
  static Ratio OfGrowth(const std::string& name, Work work);
};

// Prints the fastest run of each side, and at the end the ratios.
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
