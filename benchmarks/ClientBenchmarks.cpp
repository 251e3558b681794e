// The staged client as a process on a desktop of its own, against a bare Qt program and a Widgets
// peer of its library window.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Interfaces/Text.h"
#include "benchmarks/Ratio.h"
#include "benchmarks/ScreenWatch.h"
#include "benchmarks/Stage.h"
#include "host/os/store/Registry.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/desktop/VirtualDesktop.h"
#include "tests/support/engine/ScriptedEngine.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using namespace test::desktop;
using test::ScriptedEngine;

constexpr double kStartLimit = 2;
// Beside a peer of the same window with as many games.
constexpr double kStartAtScaleLimit = 3;
constexpr double kStartSecondsLimit = 1;
constexpr double kStartGrowthMsLimit = 0.02;
constexpr double kUniqueKiBAGameLimit = 1.5;
constexpr double kUniqueAgainstPeerLimit = 1.3;
constexpr double kHandOverSecondsLimit = 0.05;
constexpr double kQuitMsAThousandGamesLimit = 2;
constexpr double kMemoryLimit = 2;
constexpr double kIdlePercentLimit = 0.3;
constexpr double kIdleWakeUpLimit = 1;

constexpr auto kProbeInterval = 250us;
constexpr auto kQuietTime = 500ms;
constexpr auto kIdleTime = 10s;

constexpr int kFewGames = 50;
constexpr int kGameCounts[] = {kFewGames, 1'000, 10'000, 25'000};
constexpr int kHandOverGames = 10'000;
constexpr int kRuns = 3;
constexpr char kPeerNames[] = "peer-names.txt";

// A program and the title of the window that it comes to rest with.
struct Subject {
  Words arguments;
  std::string title;
};

Subject BareWindow() {
  return {{TOVEK_BARE_WINDOW}, "Bare window"};
}

// The same window with widgets, with the games of the current home.
Subject WidgetsPeer() {
  return {{TOVEK_WIDGETS_PEER, std::filesystem::absolute(kPeerNames),
           test::ClientFolder() / "Catalogue/Icons/lantern-tide-dim.svg"},
          "Widgets peer"};
}

Subject Library() {
  return {
      {test::ClientFolder() / "tovek", "-login", ScriptedEngine::kUser, ScriptedEngine::kPassword},
      "Games"};
}

Subject Tray() {
  Subject silent = {Library().arguments, "Tovek"};
  silent.arguments.push_back("-silent");
  return silent;
}

// What a home of its own replaces, given back when it goes, so that the benchmarks after this one
// still run in the home that the program began with.
class OuterHome {
 public:
  OuterHome() {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      variables_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~OuterHome() {
    for (const auto& [name, value] : variables_)
      value ? setenv(name, value->c_str(), /*overwrite=*/1) : unsetenv(name);
    std::error_code ignored;
    std::filesystem::current_path(folder_, ignored);
  }
  OuterHome(const OuterHome&) = delete;
  OuterHome& operator=(const OuterHome&) = delete;

 private:
  static constexpr const char* kVariables[] = {"HOME",
                                               "XDG_CONFIG_HOME",
                                               "XDG_DATA_HOME",
                                               "XDG_RUNTIME_DIR",
                                               "TovekInstallPath",
                                               "TOVEK_VIDEO_ADAPTER",
                                               "TOVEK_CLIENT_CONFIG_FILE"};

  std::vector<std::pair<const char*, std::optional<std::string>>> variables_;
  std::filesystem::path folder_ = std::filesystem::current_path();
};

// A desktop, and a home whose user has an account, a game, and nothing new to be told, and that
// many games of their own, which the Widgets peer also lists.
class Machine : private OuterHome, private test::PrivateHome {
 public:
  explicit Machine(int games = 0) {
    test::desktop::Start();
    ScriptedEngine engine;
    engine.LogIn();
    engine.Install(test::sample::kFreeGame);
    test::WriteFile("config/TovekAppData.qdf",
                    "TovekAppData { AutoLoginUser alice  alice { User alice  AccountCreated 1 } }");
    const std::string settings = R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\)";
    os::registry::SetInteger(settings + "SurveyVersionToken", 2);
    os::registry::SetInteger(settings + "NotifyAvailableGames", 0);
    os::registry::SetInteger(settings + "NotifyMyGames", 0);
    std::string names;
    for (const std::string& name : AddSampleGames(games))
      names += name + '\n';
    test::WriteFile(kPeerNames, names);
  }

 private:
  test::ScopedVariable platform_{"QT_QPA_PLATFORM", "xcb"};
};

// A program whose window has been showing for a moment.
class RestingProgram : public Program {
 public:
  explicit RestingProgram(const Subject& subject)
      : Program(subject.arguments),
        search_{"search", "--onlyvisible", "--name", '^' + subject.title + '$'} {
    if (!Eventually([&] { return Xdotool(search_); }))
      throw std::runtime_error("No window is titled " + subject.title + '\n' + GetOutput());
    std::this_thread::sleep_for(kQuietTime);
  }

  // The middle of its window, a little above, clear of the mouse cursor.
  skarl2::Point FindProbe() const {
    Words ask = search_;
    ask.insert(ask.end(), {"getwindowgeometry", "--shell"});
    std::istringstream shell(AskXdotool(ask));
    std::map<std::string, int> values;
    for (std::string line; std::getline(shell, line);) {
      if (const auto equals = line.find('='); equals != std::string::npos)
        values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
    }
    return {values["X"] + values["WIDTH"] / 2, values["Y"] + values["HEIGHT"] * 2 / 5};
  }

 private:
  Words search_;
};

// Until the pixel is that colour, or else until it is no longer that colour.
void AwaitProbe(skarl2::Point probe, skarl2::Color color, bool becomes = true) {
  const auto end = std::chrono::steady_clock::now() + 60s;
  while ((ScreenPixel(probe) == color) != becomes) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("The screen is stuck");
    std::this_thread::sleep_for(kProbeInterval);
  }
}

// Where a window shows, the colour that it shows there once it has painted, and what is there
// without it.
struct Probe {
  skarl2::Point point;
  skarl2::Color painted;
  skarl2::Color empty;
};

// Closes the window, and waits until the probe no longer sees it.
Probe FindProbe(std::optional<RestingProgram>& window, const std::function<void()>& close) {
  Probe probe{.point = window->FindProbe()};
  probe.painted = ScreenPixel(probe.point);
  close();
  if (!Eventually([&] { return ScreenPixel(probe.point) != probe.painted; }))
    throw std::logic_error("The window has left its picture behind");
  probe.empty = ScreenPixel(probe.point);
  return probe;
}

// From the start of the process until the window's pixels are on the screen. A start before it
// tells their colour, and everything that the program finds at its start is there before.
double TimeStart(const Subject& subject) {
  std::optional<RestingProgram> rehearsal(subject);
  const Probe probe = FindProbe(rehearsal, [&] { rehearsal.reset(); });
  std::optional<Program> program(subject.arguments);
  const double seconds = TimeByWallClock([&] { AwaitProbe(probe.point, probe.painted); });
  program.reset();
  AwaitProbe(probe.point, probe.empty);
  return seconds;
}

template <Subject (*subject)()>
double TimeStart(int) {
  const Machine machine;
  return TimeStart(subject());
}

// Also the anonymous pages, which are the process's own data, and the most it has held at once.
struct FullMemory : Memory {
  int anonymous = 0;
  int peak = 0;
};

FullMemory GetFullMemory(const Program& program) {
  const std::string id = std::to_string(program.GetProcessId());
  return {GetMemory(id), GetMemoryKilobytes(id, "RssAnon"), GetMemoryKilobytes(id, "VmHWM")};
}

// What users meet with a library of each size, against the peer with as many games: the fastest
// of the starts, the sides taking turns, and the memory once the window is at rest.
void MeasureStartAtScale(Figures& figures) {
  struct Found {
    double ours = 0;
    double peer = 0;
    FullMemory ourMemory;
    FullMemory peerMemory;
  };
  std::map<int, Found> found;
  for (const int games : kGameCounts) {
    const Machine machine(games);
    Found& figure = found[games];
    figure.ours = figure.peer = std::numeric_limits<double>::infinity();
    for (int run = 0; run < kRuns; ++run) {
      figure.ours = std::min(figure.ours, TimeStart(Library()));
      figure.peer = std::min(figure.peer, TimeStart(WidgetsPeer()));
    }
    figure.ourMemory = GetFullMemory(RestingProgram(Library()));
    figure.peerMemory = GetFullMemory(RestingProgram(WidgetsPeer()));
  }

  std::printf("\n%-7s %20s %28s %28s %28s %28s\n", "games", "start ms: ours / peer",
              "USS KiB: ours / peer", "PSS KiB: ours / peer", "RssAnon KiB: ours / peer",
              "peak KiB: ours / peer");
  for (const auto& [games, figure] : found) {
    const auto pair = [](double ours, double peer) {
      return text::Format("%.0f / %.0f = %.2f", ours, peer, ours / peer);
    };
    const FullMemory& ours = figure.ourMemory;
    const FullMemory& peer = figure.peerMemory;
    std::printf("%-7d %20s %28s %28s %28s %28s\n", games,
                pair(figure.ours * 1000, figure.peer * 1000).c_str(),
                pair(ours.unique, peer.unique).c_str(),
                pair(ours.proportional, peer.proportional).c_str(),
                pair(ours.anonymous, peer.anonymous).c_str(), pair(ours.peak, peer.peak).c_str());
    if (games != kGameCounts[std::size(kGameCounts) - 1]) {
      figures.Add(text::Format("/%d/AgainstPeer", games), figure.ours / figure.peer,
                  games == kFewGames ? kStartLimit : kStartAtScaleLimit);
    }
  }
  const int most = kGameCounts[std::size(kGameCounts) - 1];
  const Found& few = found[kFewGames];
  const Found& many = found[most];
  const double moreGames = most - kFewGames;
  figures.Add(text::Format("/%d/Seconds", most), many.ours, kStartSecondsLimit);
  figures.Add("/MsAGame", (many.ours - few.ours) * 1000 / moreGames, kStartGrowthMsLimit);
  figures.Add("/UniqueKiBAGame", (many.ourMemory.unique - few.ourMemory.unique) / moreGames,
              kUniqueKiBAGameLimit);
  figures.Add(text::Format("/%d/UniqueAgainstPeer", kFewGames),
              static_cast<double>(few.ourMemory.unique) / few.peerMemory.unique,
              kUniqueAgainstPeerLimit);
  figures.Note(text::Format("peer %.3f ms and %.2f KiB a game",
                            (many.peer - few.peer) * 1000 / moreGames,
                            (many.peerMemory.unique - few.peerMemory.unique) / moreGames));
}

Memory GetMemoryAtRest(const Subject& subject) {
  const Machine machine;
  const RestingProgram program(subject);
  return GetMemory(std::to_string(program.GetProcessId()));
}

void MeasureMemory(Figures& figures) {
  const Memory ours = GetMemoryAtRest(Library());
  const Memory bare = GetMemoryAtRest(BareWindow());
  const auto add = [&](const std::string& suffix, int Memory::*kilobytes) {
    figures.Add(suffix, static_cast<double>(ours.*kilobytes) / bare.*kilobytes, kMemoryLimit);
  };
  add("/Resident", &Memory::resident);
  add("/Proportional", &Memory::proportional);
  add("/Unique", &Memory::unique);
  figures.Note(text::Format("KiB resident, proportional, unique: %d %d %d against %d %d %d",
                            ours.resident, ours.proportional, ours.unique, bare.resident,
                            bare.proportional, bare.unique));
}

// Of all its threads.
std::chrono::duration<double> GetProcessorTime(const Program& program) {
  clockid_t clock = {};
  timespec time = {};
  if (clock_getcpuclockid(program.GetProcessId(), &clock) != 0 || clock_gettime(clock, &time) != 0)
    throw std::runtime_error("The program has ended");
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The times that any of the program's threads has gone to sleep, to be woken again.
long CountSleeps(const Program& program) {
  long sleeps = 0;
  const auto tasks =
      std::filesystem::path("/proc") / std::to_string(program.GetProcessId()) / "task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream status(task.path() / "status");
    for (std::string key; status >> key;) {
      long count = 0;
      if (key == "voluntary_ctxt_switches:" && status >> count) sleeps += count;
    }
  }
  return sleeps;
}

// Until none of its threads has worked for a while.
void AwaitIdle(const Program& program) {
  for (auto time = GetProcessorTime(program);;) {
    std::this_thread::sleep_for(kQuietTime);
    const auto now = GetProcessorTime(program);
    if (now == time) return;
    time = now;
  }
}

// A request that a second start hands to the running client, from that start's exec to the
// first pixels of the window that it opens, which need not have the focus that it had in the
// rehearsal. The fastest of a few, each with a client of its own at rest, so that nothing that
// the window set off when it closed is still under way.
void MeasureHandOver(Figures& figures) {
  const Machine machine(kHandOverGames);
  const Subject request = {{test::ClientFolder() / "tovek", "tovek://open/settings"}, "Settings"};
  const auto besideClient = [](const std::function<void()>& action) {
    const RestingProgram client(Library());
    AwaitIdle(client);
    action();
  };
  skarl2::Point probe;
  besideClient([&] { probe = RestingProgram(request).FindProbe(); });
  double fastest = std::numeric_limits<double>::infinity();
  for (int run = 0; run < kRuns; ++run) {
    besideClient([&] {
      const skarl2::Color before = ScreenPixel(probe);
      Program second(request.arguments);
      fastest = std::min(fastest, TimeByWallClock([&] { AwaitProbe(probe, before, false); }));
      if (second.WaitForExit() != 0) throw std::runtime_error(second.GetOutput());
    });
  }
  figures.Add("/Seconds", fastest, kHandOverSecondsLimit);
}

// From the end of the session to the end of the process, with a library of a few games and with
// one of many: the fastest of a few quits, each of a client at rest. What a quit gives back grows
// with the library, and little else should.
void MeasureQuitAtScale(Figures& figures) {
  const int few = kFewGames;
  const int many = kGameCounts[std::size(kGameCounts) - 1];
  std::map<int, double> fastest;
  for (const int games : {few, many}) {
    const Machine machine(games);
    double& seconds = fastest[games] = std::numeric_limits<double>::infinity();
    for (int run = 0; run < kRuns; ++run) {
      RestingProgram client(Library());
      AwaitIdle(client);
      seconds = std::min(seconds, TimeByWallClock([&] {
                           client.Signal(SIGTERM);
                           if (client.WaitForExit() != 0)
                             throw std::runtime_error(client.GetOutput());
                         }));
    }
  }
  constexpr double kThousand = 1000;
  figures.Add("/MsAThousandGames", (fastest[many] - fastest[few]) * 1000 * kThousand / (many - few),
              kQuitMsAThousandGamesLimit);
  figures.Note(text::Format("%.1f ms with %d games, %.1f ms with %d", fastest[few] * 1000, few,
                            fastest[many] * 1000, many));
}

template <Subject (*subject)(), int moreGames = 0>
void MeasureIdling(Figures& figures) {
  const Machine machine(moreGames);
  ScreenWatch screen;
  const RestingProgram client(subject());
  if (screen.TakeCount() == 0) throw std::logic_error("The watch has not seen the window");
  const auto before = GetProcessorTime(client);
  const long sleepsBefore = CountSleeps(client);
  std::this_thread::sleep_for(kIdleTime);
  const long wakeUps = CountSleeps(client) - sleepsBefore;
  figures.Add("/PercentOfCore", 100 * (GetProcessorTime(client) - before) / kIdleTime,
              kIdlePercentLimit);
  figures.Add("/WakeUpsPerSecond", wakeUps / std::chrono::duration<double>(kIdleTime).count(),
              kIdleWakeUpLimit);
  figures.Add("/Repaints", screen.TakeCount(), 0);
}

const Ratio kStart("ClientStart", kStartLimit, {TimeStart<Library>, 1, "ours"},
                   {TimeStart<BareWindow>, 1, "Qt"});

const Survey kSurveys[] = {
    {"ClientStartAtScale", MeasureStartAtScale},
    {"ClientHandOver/10000Games", MeasureHandOver},
    {"ClientQuitAtScale", MeasureQuitAtScale},
    {"ClientMemory", MeasureMemory},
    {"ClientIdle/Library", MeasureIdling<Library>},
    {"ClientIdle/5000Games", MeasureIdling<Library, 5'000>},
    {"ClientIdle/Tray", MeasureIdling<Tray>},
};

}  // namespace
}  // namespace bench
