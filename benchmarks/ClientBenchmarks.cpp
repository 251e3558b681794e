// The staged client as a process on a desktop of its own, against a bare Qt program.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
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
#include "host/os/Registry.h"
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
constexpr double kMemoryLimit = 2;
constexpr double kIdlePercentLimit = 0.3;
constexpr double kIdleWakeUpLimit = 1;

constexpr auto kProbeInterval = 250us;
constexpr auto kQuietTime = 500ms;
constexpr auto kIdleTime = 10s;

// A program and the title of the window that it comes to rest with.
struct Subject {
  Words arguments;
  std::string title;
};

Subject BareWindow() {
  return {{TOVEK_BARE_WINDOW}, "Bare window"};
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

// A desktop, and a home whose user has an account, a game, and nothing new to be told.
class Machine : private OuterHome, private test::PrivateHome {
 public:
  Machine() {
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

void AwaitProbe(skarl2::Point probe, skarl2::Color color) {
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (ScreenPixel(probe) != color) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("The screen is stuck");
    std::this_thread::sleep_for(kProbeInterval);
  }
}

// From the start of the process until the window's pixels are on the screen. A start before it
// tells their colour, and everything that the program finds at its start is there before.
template <Subject (*subject)()>
double TimeStart(int) {
  const Machine machine;
  std::optional<RestingProgram> rehearsal(subject());
  const skarl2::Point probe = rehearsal->FindProbe();
  const skarl2::Color painted = ScreenPixel(probe);
  rehearsal.reset();
  const auto screen = [&] { return ScreenPixel(probe); };
  if (!Eventually([&] { return screen() != painted; }))
    throw std::logic_error("The window has left its picture behind");
  const skarl2::Color empty = screen();

  std::optional<Program> program(subject().arguments);
  const double seconds = TimeByWallClock([&] { AwaitProbe(probe, painted); });
  program.reset();
  AwaitProbe(probe, empty);
  return seconds;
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

template <Subject (*subject)(), int moreGames = 0>
void MeasureIdling(Figures& figures) {
  const Machine machine;
  AddSampleGames(moreGames);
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
    {"ClientMemory", MeasureMemory},
    {"ClientIdle/Library", MeasureIdling<Library>},
    {"ClientIdle/5000Games", MeasureIdling<Library, 5'000>},
    {"ClientIdle/Tray", MeasureIdling<Tray>},
};

}  // namespace
}  // namespace bench
