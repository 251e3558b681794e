#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <thread>

#include "Common/Inc/Assert.h"
#include "Common/Misc/diagnostics/AssertDispatcher.h"
#include "Common/Misc/diagnostics/Win32StructuredExceptions.h"
#include "Common/Misc/files/FileUtil.h"
#include "host/os/processes/Debugging.h"
#include "host/os/processes/Process.h"
#include "tests/Common/Misc/CheckedTest.h"

// Offered by the sanitizers; absent from a plain build.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(
    void (*onAllocation)(const volatile void*, std::size_t),
    void (*onRelease)(const volatile void*));

namespace common {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

using AssertTest = test::CheckedTest;
using AssertDeathTest = test::CheckedTest;

TEST_F(AssertTest, TheBoxShowsTheCheckAndCutsWhatIsLong) {
  answer = os::BoxAnswer::kRetry;
  EXPECT_EQ(AssertPreCondition("a name", "x > 0", "File.cpp", 90), AssertAnswer::kRetry);
  DebugAssert(std::string(2000, 'e'), std::string(200, 'f'), 1);

  EXPECT_EQ(boxes[0].title, "PreCondition Assertion Failed");
  EXPECT_THAT(boxes[0].text, MatchesRegex("Name: a name\nProgram: .*common_tests\nFile: File.cpp\n"
                                          "Line: 90\n\nx > 0\n\n\\(Press Retry.*enabled\\)"));
  EXPECT_THAT(boxes[1].text,
              MatchesRegex("Program: .*\nFile: \\.{3}f{89}\n.*e\\.{3}\n\n.*enabled\\)"));
  EXPECT_LT(boxes[1].text.size(), 900u);
}

TEST_F(AssertTest, EachObserverHearsOnceEvenIfOthersThrow) {
  struct Observer : IAssertObserver {
    void OnAssert(std::string_view kind, std::string_view name, std::string_view, std::string_view,
                  int) override {
      heard.append(kind).append(name);
      throw 1;
    }
    std::string heard;
  } first, second;
  for (Observer* observer : {&first, &first, &second})
    GetAssertDispatcher().AddObserver(observer);
  ShippedAssert("File.cpp", 1);
  for (Observer* observer : {&first, &second})
    GetAssertDispatcher().RemoveObserver(observer);
  ShippedAssert("File.cpp", 2);

  EXPECT_EQ(first.heard, "ShippedAssert?");
  EXPECT_EQ(second.heard, "ShippedAssert?");
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(AssertTest, AnIgnoredNullPointerIsStillNotUsed) {
  EXPECT_THROW(ThreadSafeCountedPtr<std::string>()->size(), CLogicError);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(AssertTest, RunningOutOfMemorySaysSo) {
  EXPECT_EQ(test::FailureOf<std::bad_alloc>(std::get_new_handler()), "bad allocation");
}

TEST_F(AssertDeathTest, AbortExitsWith3) {
  answer = os::BoxAnswer::kAbort;
  EXPECT_EXIT(Check(false, "x"), ExitedWithCode(3), "Debug Assertion Failed");
}

class DumpTest : public test::CheckedTest {
 protected:
  DumpTest() { writer.SetMiniDumpBaseDir(test::DataFolder()); }

  static std::vector<std::string> Dumps() { return CFileUtil::FindFiles(".", "*.mdmp", false); }

  static constexpr char kName[] = "Quarn_2004_11_5T14_3_9C1234.mdmp";
  CMiniDumpWriter::Moment now{1099663389, std::chrono::milliseconds(1234)};
  CMiniDumpWriter writer{[this] { return now; }};
};

TEST_F(DumpTest, ReportsArePrivateAndTenSecondsApart) {
  writer.WriteMiniDumpFile({os::FaultCode::kStackOverflow, 0xAB});
  now.calendar += 9;
  writer.WriteMiniDumpNow();
  now.calendar += 1;
  writer.SetMiniDumpFilePrefix("Z");
  writer.SetMiniDumpNumericId(7);
  writer.WriteMiniDumpNow();

  ASSERT_THAT(Dumps(), ElementsAre(kName, "Z_7__2004_11_5T14_3_19C1234.mdmp"));
  EXPECT_EQ(fs::status(kName).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_THAT(test::ReadFile(kName),
              MatchesRegex(".*EXCEPTION_STACK_OVERFLOW.*0x000000ab.*Backtrace:.*common_tests.*"));
}

std::atomic<bool> countingAllocations = false;
std::atomic<int> allocations = 0;

void CountAllocation(const volatile void* /*block*/, std::size_t /*size*/) {
  if (countingAllocations) ++allocations;
}
void IgnoreRelease(const volatile void* /*block*/) {}

// As a signal handler must: a fault inside the allocator would otherwise hang the process.
TEST_F(DumpTest, AFaultsReportAllocatesNothing) {
  if (!&__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "allocations are not seen";
  static const int hooked =
      __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreRelease);
  ASSERT_NE(hooked, 0);
  writer.UseFullMiniDumps();
  countingAllocations = true;
  writer.WriteMiniDumpFile({os::FaultCode::kAccessViolation, 0xAB, true, 16});
  countingAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_THAT(test::ReadFile(kName),
              MatchesRegex("Tovek crash report\nType: 3\nProcess: [0-9]+\nThread: [0-9]+\n"
                           "Code: 0xc0000005 EXCEPTION_ACCESS_VIOLATION\nAddress: 0x000000ab\n"
                           "Win32 StructuredException at 0x000000ab : Attempt to write to virtual "
                           "address 16 without appropriate access rights.\n\nBacktrace:\n"
                           ".*common_tests.*\nMemory map:\n.*common_tests.*"));
}

TEST(FaultTimeTest, TheCalendarIsTheCLibrarys) {
  constexpr std::time_t kStep = 86'400 * 37 + 3'671;
  for (std::time_t time = -2'208'988'800; time < 7'258'118'400; time += kStep) {
    std::tm expected{};
    gmtime_r(&time, &expected);
    const os::UtcTime utc = os::BreakDownUtc(time);
    ASSERT_EQ(std::tuple(utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second),
              std::tuple(expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                         expected.tm_hour, expected.tm_min, expected.tm_sec))
        << time;
  }
}

TEST_F(DumpTest, APlantedLinkIsNotFollowed) {
  fs::create_symlink("victim", kName);
  writer.WriteMiniDumpNow();
  EXPECT_FALSE(fs::exists("victim"));
}

TEST_F(DumpTest, TheEnvironmentCanDisableDumps) {
  const test::ScopedVariable type("QUARN_MINIDUMP_TYPE", "disabled");
  writer.WriteMiniDumpNow();
  EXPECT_THAT(Dumps(), IsEmpty());
}

TEST_F(DumpTest, TheDumpProgramIsNeverTakenFromTheCurrentFolderOrThePath) {
  test::WriteFile("WriteMiniDump.exe", "#!/bin/sh\n: > ran.mdmp\n");
  fs::permissions("WriteMiniDump.exe", fs::perms::owner_all);
  const test::ScopedVariable path("PATH", test::DataFolder());
  CMiniDumpWriter(CMiniDumpWriter::Now, WindowsVersionIndex::k98).WriteMiniDumpNow();
  EXPECT_THAT(Dumps(), IsEmpty());
  EXPECT_EQ(std::getenv("MiniDumpFilePath"), nullptr);

  const std::string arguments[] = {"./WriteMiniDump.exe"};
  EXPECT_EQ(os::RunProcessWithin(arguments, std::chrono::seconds(30)), os::RunOutcome::kEnded);
  EXPECT_THAT(Dumps(), ElementsAre("ran.mdmp"));
}

TEST_F(DumpTest, TheDumpProgramsSideWritesWhatTheEnvironmentAsksFor) {
  const test::ScopedVariable type("QUARN_MINIDUMP_TYPE", "2");
  const test::ScopedVariable path("MiniDumpFilePath", "asked.mdmp");
  const test::ScopedVariable process("MiniDumpProcessId", std::to_string(os::CurrentProcessId()));
  writer.WriteMiniDumpFromEnvironment();
  EXPECT_THAT(test::ReadFile("asked.mdmp"),
              MatchesRegex(".*Type: 2\n.*Memory map:.*common_tests.*"));
}

volatile int zero = 0;

[[gnu::no_sanitize("address", "undefined", "thread"), gnu::noinline]] void WriteToAddress16() {
  *reinterpret_cast<volatile int*>(zero + std::uintptr_t{16}) = 1;
}

[[gnu::no_sanitize("address", "undefined", "thread"), gnu::noinline]] void DivideByZero() {
  zero = (zero + 7) / zero;
}

[[gnu::no_sanitize("address", "undefined", "thread"), gnu::noinline]] void Recurse() {
  volatile char frame[512] = {};
  if (zero == 0) Recurse();
  zero = frame[0];
}

[[gnu::no_sanitize("address", "undefined", "thread"), gnu::noinline]] void FaultInTheCLibrary() {
  const char* volatile nowhere = reinterpret_cast<const char*>(zero + std::uintptr_t{16});
  zero = static_cast<int>(std::strlen(nowhere));
}

void SendFault() {
  pthread_kill(pthread_self(), SIGSEGV);
}

using FaultDeathTest = test::CheckedTest;

void EndIfAllocating(const volatile void* /*block*/, std::size_t /*size*/) {
  constexpr int kAllocated = 42;
  if (countingAllocations) _exit(kAllocated);
}

// What the C library's code holds, the allocator's lock among it, would keep an exception from
// ever being thrown. A signal that another sent is no fault of the thread's own code.
TEST_F(FaultDeathTest, WhatCannotBeUnwoundIsReportedAndEndsTheProcessWithoutAllocating) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // With a writer that has not dumped lately.
  if (&__sanitizer_install_malloc_and_free_hooks)
    __sanitizer_install_malloc_and_free_hooks(EndIfAllocating, IgnoreRelease);
  const std::pair<void (*)(), const char*> cases[] = {
      {FaultInTheCLibrary, "EXCEPTION_ACCESS_VIOLATION.*read from virtual address 16 "},
      {SendFault, "EXCEPTION_ACCESS_VIOLATION.*Sent by process [0-9]+\\."},
  };
  for (const auto& [cause, report] : cases) {
    const auto fault = [cause] {
      InstallTopLevelExceptionFilter();
      std::jthread([cause] {
        const os::ScopedFaultTranslator translator(TranslateStructuredException);
        try {
          countingAllocations = true;
          cause();
        } catch (...) {
        }
        countingAllocations = false;
        std::_Exit(0);
      }).join();
    };
    EXPECT_EXIT(fault(), ExitedWithCode(1), "");
    // Each case runs again in a process of its own, which goes on past the others.
    const std::vector<std::string> reports =
        CFileUtil::FindFiles(test::HomeFolder(), "Quarn_*.mdmp", true);
    EXPECT_THAT(reports, testing::SizeIs(1));
    for (const std::string& file : reports) {
      EXPECT_THAT(test::ReadFile(file), testing::ContainsRegex(report));
      fs::remove(file);
    }
  }
}

TEST_F(FaultDeathTest, RealFaultsBecomeExceptionsAgainAndAgain) {
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "ThreadSanitizer cannot follow an exception out of a signal handler";
#endif
  const auto fault = [] {
    std::jthread([] {
      const os::ScopedFaultTranslator translator(TranslateStructuredException);
      for (void (*volatile cause)() : {WriteToAddress16, DivideByZero, Recurse, WriteToAddress16}) {
        std::fprintf(stderr, "%s\n",
                     test::FailureOf<CConvertedWin32StructuredException>(cause).c_str());
      }
    }).join();
    std::_Exit(0);
  };
  EXPECT_EXIT(
      fault(), ExitedWithCode(0),
      "Win32 StructuredException at 0x[0-9a-f]{8,} : Attempt to write to virtual address 16 "
      "without.*integer divisor of zero.*Stack overflow.*address 16");
}

TEST_F(FaultDeathTest, TheTopLevelFilterDumpsAndEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // With a writer that has not dumped lately.
  const auto crash = [] {
    InstallTopLevelExceptionFilter();
    Recurse();
  };
  EXPECT_EXIT(crash(), ExitedWithCode(1), "Stack overflow!");
  EXPECT_THAT(CFileUtil::FindFiles(test::HomeFolder(), "Quarn_*.mdmp", true), testing::SizeIs(1));
}

}  // namespace
}  // namespace common
