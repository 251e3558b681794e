// A backup through the running wizard against plain zlib, and the memory that it takes.

#include <sched.h>
#include <zlib.h>

#include <fstream>
#include <random>
#include <stdexcept>

#include "Interfaces/Text.h"
#include "TovekUI/games/backup/BackupPage.h"
#include "TovekUI/games/backup/BackupWizard.h"
#include "TovekUI/games/backup/PackFile.h"
#include "benchmarks/Ratio.h"
#include "tests/support/client/ClientTest.h"

namespace bench {
namespace {

constexpr int kSmallSize = 32;  // In megabytes.
constexpr int kLargeSize = 256;
// Against zlib on one thread; the chunks are compressed on up to four, one for each core that the
// process may run on.
constexpr double kLeastSpeed = 2;
constexpr int kFewCores = 3;
constexpr int kGameId = 500;

// One megabyte that, like a game's files, is part noise and part repetition.
const std::string& SampleChunk() {
  static const std::string chunk = [] {
    constexpr int kPieceSize = 64;
    std::mt19937 random;
    std::string bytes;
    std::string piece(kPieceSize, '\0');
    while (std::ssize(bytes) < kBytesPerMegabyte) {
      if (random() % 2 == 0) std::ranges::generate(piece, std::ref(random));
      bytes += piece;
    }
    return bytes;
  }();
  return chunk;
}

void WriteSample(const std::string& path, int megabytes) {
  std::ofstream file(path);
  for (int written = 0; written < megabytes; ++written)
    file << SampleChunk();
}

// The wizard on its options page, for a game with one cache of that size.
class BackupStage : private test::PrivateHome, private test::LoggedOutClientTest {
 public:
  explicit BackupStage(int megabytes) : LoggedOutClientTest(Fonts::kReal) {
    test::AddGame(kGameId, "Sample", text::Format(R"("megabytes" "%d")", megabytes));
    LogIn();
    Install(kGameId);
    wizard_ = new CBackupWizard(nullptr);
    wizard_->StartBackup(kGameId);
    while (!IsOnPage(backup_page::kOptions))
      test::Click(*wizard_.Get(), "NextButton");

    WriteSample(Game(kGameId).GetPrimaryCacheRecord()->GetCacheFilePath(), megabytes);
  }

  void Run() {
    test::Automation().UseRealClock();
    wizard_->OnNextButton();
    while (!IsOnPage(backup_page::kCompletion))
      skarl2::GetSkarl()->RunFrame();
  }

 private:
  bool IsOnPage(std::string_view name) const {
    if (!wizard_) throw std::logic_error("The backup failed");
    return wizard_->GetCurrentSubPanel()->GetName() == name;
  }

  // testing::Test:
  void TestBody() override {}

  skarl2::HandleTo<CBackupWizard> wizard_;
};

double BackUp(int megabytes) {
  BackupStage stage(megabytes);
  return TimeByWallClock([&] { stage.Run(); });
}

// Holds this thread, and the threads it starts, to the first few of the cores it may run on, as
// `taskset` holds a process.
class HeldToCores {
 public:
  explicit HeldToCores(int count) {
    if (sched_getaffinity(0, sizeof all_, &all_) != 0) throw std::runtime_error("No affinity");
    cpu_set_t few;
    CPU_ZERO(&few);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&few) < count; ++cpu) {
      if (CPU_ISSET(cpu, &all_)) CPU_SET(cpu, &few);
    }
    if (CPU_COUNT(&few) < count || sched_setaffinity(0, sizeof few, &few) != 0) {
      throw std::runtime_error("Too few cores");
    }
  }
  HeldToCores(const HeldToCores&) = delete;
  HeldToCores& operator=(const HeldToCores&) = delete;
  ~HeldToCores() { sched_setaffinity(0, sizeof all_, &all_); }

 private:
  cpu_set_t all_;
};

// From file to file as well, though it does not wait for the disk at the end.
double Compress(int megabytes) {
  const test::PrivateHome home;
  WriteSample("cache", megabytes);
  std::string chunk(kBytesPerMegabyte, '\0');
  std::string image(compressBound(chunk.size()), '\0');
  return TimeByWallClock([&] {
    std::ifstream input("cache");
    std::ofstream output("backup");
    while (input.read(chunk.data(), std::ssize(chunk))) {
      uLongf size = image.size();
      compress(reinterpret_cast<Bytef*>(image.data()), &size,
               reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
      output.write(image.data(), static_cast<std::streamsize>(size));
    }
  });
}

template <Work work>
double OnFewCores(int megabytes) {
  const HeldToCores held(kFewCores);
  return work(megabytes);
}

void ResetPeakMemory() {
  constexpr int kResetPeak = 5;
  std::ofstream("/proc/self/clear_refs") << kResetPeak;
}

// The whole process's peak while the wizard copies, and how far that is above where it began.
void BackupMemory(benchmark::State& state) {
  BackupStage stage(static_cast<int>(state.range()));
  ResetPeakMemory();
  const int before = GetMemoryKilobytes("self", "VmHWM");
  while (state.KeepRunning())
    stage.Run();
  const int peak = GetMemoryKilobytes("self", "VmHWM");
  state.SetLabel(text::Format("peak %d KiB, a rise of %d KiB", peak, peak - before));
}

BENCHMARK(BackupMemory)
    ->Arg(kSmallSize)
    ->Arg(kLargeSize)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

const Ratio kSpeed("BackupSpeed", 1 / kLeastSpeed, {BackUp, kLargeSize, "ours"},
                   {Compress, kLargeSize, "zlib"});
// Both sides on the same three cores.
const Ratio kSpeedOnFewCores("BackupSpeedOn3Cores", 1 / kLeastSpeed,
                             {OnFewCores<BackUp>, kLargeSize, "ours"},
                             {OnFewCores<Compress>, kLargeSize, "zlib"});

}  // namespace
}  // namespace bench
