// The staged client as a process on a desktop of its own, against a bare Qt program.

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>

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
constexpr double kIdlePercentLimit = 1;

// In both centred windows, and clear of the mouse cursor.
constexpr skarl2::Point kProbe = {500, 330};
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

Subject LogInWindow() {
  return {{test::ClientFolder() / "tovek"}, "Log in to Tovek"};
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

// A desktop, and a home whose user has an account, a game, and nothing new to be told.
class Machine : private test::PrivateHome {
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
  explicit RestingProgram(const Subject& subject) : Program(subject.arguments) {
    const Words search = {"search", "--onlyvisible", "--name", '^' + subject.title + '$'};
    if (!Eventually([&] { return Xdotool(search); }))
      throw std::runtime_error("No window is titled " + subject.title + '\n' + GetOutput());
    std::this_thread::sleep_for(kQuietTime);
  }
};

void AwaitProbe(skarl2::Color color) {
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (ScreenPixel(kProbe) != color) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("The screen is stuck");
    std::this_thread::sleep_for(kProbeInterval);
  }
}

// Until the window's pixels are on the screen. A start before it tells their colour.
template <Subject (*subject)()>
double TimeStart(int) {
  const Machine machine;
  const skarl2::Color empty = ScreenPixel(kProbe);
  std::optional<RestingProgram> rehearsal(subject());
  const skarl2::Color painted = ScreenPixel(kProbe);
  if (painted == empty) throw std::logic_error("The window misses the probe");
  rehearsal.reset();
  AwaitProbe(empty);

  std::optional<Program> program(subject().arguments);
  const double seconds = TimeByWallClock([&] { AwaitProbe(painted); });
  program.reset();
  AwaitProbe(empty);
  return seconds;
}

int GetResidentKilobytes(const Subject& subject) {
  const Machine machine;
  const RestingProgram program(subject);
  return GetMemoryKilobytes(std::to_string(program.GetProcessId()), "VmRSS");
}

void MeasureMemory(Figures& figures) {
  const int ours = GetResidentKilobytes(Library());
  const int bare = GetResidentKilobytes(BareWindow());
  figures.Add("", static_cast<double>(ours) / bare, kMemoryLimit);
  figures.Note(std::to_string(ours) + " KiB resident against " + std::to_string(bare));
}

// Of all its threads.
std::chrono::duration<double> GetProcessorTime(const Program& program) {
  clockid_t clock = {};
  timespec time = {};
  if (clock_getcpuclockid(program.GetProcessId(), &clock) != 0 || clock_gettime(clock, &time) != 0)
    throw std::runtime_error("The program has ended");
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

template <Subject (*subject)(), int moreGames = 0>
void MeasureIdling(Figures& figures) {
  const Machine machine;
  AddSampleGames(moreGames);
  ScreenWatch screen;
  const RestingProgram client(subject());
  if (screen.TakeCount() == 0) throw std::logic_error("The watch has not seen the window");
  const auto before = GetProcessorTime(client);
  std::this_thread::sleep_for(kIdleTime);
  figures.Add("/PercentOfCore", 100 * (GetProcessorTime(client) - before) / kIdleTime,
              kIdlePercentLimit);
  figures.Add("/Repaints", screen.TakeCount(), 0);
}

const Ratio kStart("ClientStart", kStartLimit, {TimeStart<LogInWindow>, 1, "ours"},
                   {TimeStart<BareWindow>, 1, "Qt"});

const Survey kSurveys[] = {
    {"ClientMemory", MeasureMemory},
    {"ClientIdle/Library", MeasureIdling<Library>},
    {"ClientIdle/5000Games", MeasureIdling<Library, 5'000>},
    {"ClientIdle/Tray", MeasureIdling<Tray>},
};

}  // namespace
}  // namespace bench
