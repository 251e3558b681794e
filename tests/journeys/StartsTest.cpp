// Starts that meet another client: one that is ending or still starting, and one that faults.

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "tests/journeys/Journey.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace desktop;
using testing::HasSubstr;

constexpr int kRounds = 20;
constexpr char kMonitorTitle[] = "Downloads";
constexpr char kMonitorLink[] = "tovek://open/monitor";
// A fixed seed gives the same series of delays in every run.
constexpr unsigned kSeed = 20;

// Not yet ended, nor ended and waiting to be collected.
bool IsRunning(const Program& program) {
  // In "12 (tovek) S 1" the state is the letter two places after the last ") ". The last one is
  // sought because the name in brackets may itself contain brackets. Without a match the process
  // counts as ended.
  const std::string stat = ReadFile("/proc/" + std::to_string(program.GetProcessId()) + "/stat");
  const std::size_t state = stat.rfind(") ");
  return state != std::string::npos && stat.at(state + 2) != 'Z';
}

// The process that shows the monitor, once one does.
std::optional<std::string> AwaitMonitor() {
  if (!Eventually([] { return FindWindow(kMonitorTitle).has_value(); })) return std::nullopt;
  // The window is looked up again and may have closed since, hence the second check.
  const std::optional<Window> monitor = FindWindow(kMonitorTitle);
  return monitor ? std::optional(monitor->GetProcessFolder()) : std::nullopt;
}

// An empty `monitor` equals no path, so a monitor that never came counts as not shown.
bool Shows(const std::optional<std::string>& monitor, const Program& client) {
  return monitor == "/proc/" + std::to_string(client.GetProcessId());
}

// Needed between rounds, or the next AwaitMonitor would find this round's window and credit the
// wrong process.
void CloseMonitor() {
  if (const auto monitor = FindWindow(kMonitorTitle)) monitor->Press({"alt+F4"});
  EXPECT_TRUE(Closes(kMonitorTitle));
}

// Rounds that went as they should, out of kRounds. `oneClient` counts those that ended with just
// the expected client running, `served` those in which the requested window appeared.
struct Counts {
  int oneClient = 0;
  int served = 0;
};

void Print(std::string_view what, const Counts& counts) {
  std::cout << what << ": one client " << counts.oneClient << " of " << kRounds
            << " times, the request served " << counts.served << " of " << kRounds << " times\n";
}

using StartsTest = JourneyTest;

// The start finds the client that has taken the request to quit still ending.
TEST_F(StartsTest, AStartRightAfterARequestToQuitRunsTheNextClient) {
  auto client = std::make_unique<Program>(LoggingIn({"-silent"}));
  AwaitWindow(kTrayIconTitle);
  Counts counts;
  for (int round = 0; round < kRounds; ++round) {
    // Its end means that the request was taken, not that the old client is gone. The next start
    // falls into that gap.
    Program quit(Tovek({"-shutdown"}));
    ASSERT_EQ(quit.WaitForExit(), 0) << quit.GetOutput();
    auto next = std::make_unique<Program>(LoggingIn({kMonitorLink}));
    // The monitor must belong to the new process. If the old client showed it, the request would
    // have gone to one that is about to end.
    const bool served = Shows(AwaitMonitor(), *next);
    const bool ended = client->WaitForExit() == 0;
    counts.served += served;
    // Looked at after the old client has ended, so that both being alive at once is not mistaken
    // for success.
    counts.oneClient += ended && IsRunning(*next);
    ASSERT_TRUE(served) << round << ": " << next->GetOutput();
    CloseMonitor();
    // The new client becomes the one to quit in the next round. The assignment destroys the old
    // Program, which has ended by now.
    client = std::move(next);
  }
  Print("A start right after -shutdown", counts);
  EXPECT_EQ(counts.oneClient, kRounds);
  EXPECT_EQ(counts.served, kRounds);
  Program quit(Tovek({"-shutdown"}));
  EXPECT_EQ(quit.WaitForExit(), 0);
  EXPECT_EQ(client->WaitForExit(), 0);
}

// The second start comes before the first has a window to take its request. Either may become the
// client, and the other hands its request over to it.
TEST_F(StartsTest, AStartDuringAnotherStartHandsItsRequestOverForAfterTheLogIn) {
  std::mt19937 moments(kSeed);
  Counts counts;
  for (int round = 0; round < kRounds; ++round) {
    Program first(LoggingIn({"-silent"}));
    // From 0 to 75 milliseconds, both included, so the second start meets the first at different
    // points of its start.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution(0, 75)(moments)));
    Program second(LoggingIn({kMonitorLink}));
    const std::optional<std::string> monitor = AwaitMonitor();
    const bool served = Shows(monitor, first) || Shows(monitor, second);
    // Whichever process shows the monitor is the client. If neither does, `second` is picked, but
    // `served` is then false and the round fails below.
    Program& client = Shows(monitor, first) ? first : second;
    Program& other = &client == &first ? second : first;
    // The process that did not become the client must end by itself with 0, having handed over its
    // request.
    const bool handedOver = other.WaitForExit() == 0;
    counts.served += served;
    counts.oneClient += handedOver && IsRunning(client);
    ASSERT_TRUE(served) << round << ": " << first.GetOutput() << second.GetOutput();
    CloseMonitor();
    Program quit(Tovek({"-shutdown"}));
    ASSERT_EQ(quit.WaitForExit(), 0);
    ASSERT_EQ(client.WaitForExit(), 0) << client.GetOutput();
  }
  Print("A start during another start", counts);
  EXPECT_EQ(counts.oneClient, kRounds);
  EXPECT_EQ(counts.served, kRounds);
}

// Any process of this test's home that runs from the client's folder. Other journeys may run
// clients of their own at the same time.
std::vector<std::string> ClientProcesses() {
  // Entries in /proc's environ end with a zero byte. Including it keeps a home of /tmp/a from
  // matching one of /tmp/ab.
  const std::string home = "XDG_DATA_HOME=" + DataFolder().parent_path().native() + '\0';
  std::vector<std::string> found;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
    std::error_code gone;
    const fs::path program = fs::read_symlink(process.path() / "exe", gone);
    // A process may end during the walk, and the links of some cannot be read. Both are passed
    // over.
    if (gone || !program.native().starts_with(ClientFolder().native())) continue;
    std::ifstream file(process.path() / "environ", std::ios::binary);
    const std::string environment{std::istreambuf_iterator<char>(file), {}};
    if (environment.find(home) != std::string::npos) found.push_back(program);
  }
  return found;
}

std::vector<fs::path> Reports() {
  std::vector<fs::path> found;
  for (const fs::directory_entry& file : fs::directory_iterator(DataFolder())) {
    const std::string name = file.path().filename();
    if (name.starts_with("Quarn_") && name.ends_with(".mdmp")) found.push_back(file.path());
  }
  return found;
}

TEST_F(StartsTest, AFaultAnywhereInTheClientLeavesAReportAndNoProcess) {
  // The space after an address is part of the pattern, so that 16 does not match 160.
  const std::pair<std::string, std::string> faults[] = {
      {"gui", "EXCEPTION_ACCESS_VIOLATION.*read from virtual address 0 "},
      {"thread", "EXCEPTION_ACCESS_VIOLATION.*write to virtual address 16 "},
      {"allocator", "EXCEPTION_ACCESS_VIOLATION.*write to virtual address 16 "},
      {"sent", "EXCEPTION_ACCESS_VIOLATION.*Sent by process [0-9]+\\."},
  };
  for (const auto& [where, report] : faults) {
    SCOPED_TRACE(where);
    // Leaves the folder without reports, so that the single one expected below must come from this
    // round.
    for (const fs::path& old : Reports())
      fs::remove(old);
    Words command = LoggingIn({"-silent"});
    command.insert(command.begin(),
                   {"env", "LD_PRELOAD=" TOVEK_SUDDEN_FAULT,
                    "ASAN_OPTIONS=verify_asan_link_order=0", "TOVEK_FAULT_IN=" + where});
    Program client(command);
    AwaitWindow(kTrayIconTitle);
    // For "sent" the fatal signal itself comes from outside, and the report must name a sender. In
    // the other cases SIGUSR1 sets off the fault in the place that TOVEK_FAULT_IN names.
    client.Signal(where == "sent" ? SIGSEGV : SIGUSR1);
    // The client has to end with status 1 of its own, not be killed by the signal.
    EXPECT_EQ(client.WaitForExit(), 1) << client.GetOutput();
    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(ReadFile(reports.front()),
                testing::ContainsRegex("Tovek crash report.*" + report + ".*Backtrace:"));
    // Other processes started from the client's folder may take a moment longer to go.
    EXPECT_TRUE(Eventually([] { return ClientProcesses().empty(); }));
  }
}

}  // namespace
}  // namespace test
