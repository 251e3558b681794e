/*
 * Checks the hardware figures of the survey in two ways. Probes of the running machine are
 * compared with what Linux itself reports, while the pure lookups and formatters get fixed inputs
 * with known answers.
 */
#include <gmock/gmock.h>

#include "TovekUI/games/survey/HardwareProbes.h"
#include "tests/support/PrivateHome.h"

namespace test {
namespace {

TEST(HardwareProbesTest, TheFiguresAreThoseOfThisMachine) {
  // MemTotal is given in kilobytes, so 2048000 there means 2000 MB.
  EXPECT_EQ(GetPhysicalMemoryMB(), os::ReadSystemNumber("/proc/meminfo", "MemTotal") / 1024);
  // The root disk is one of those summed, so its size, shifted from bytes to megabytes, is a lower
  // bound.
  EXPECT_GE(GetTotalFixedDiskMB(), os::GetDiskSpace("/").totalBytes >> 20);
  EXPECT_LT(GetLargestFreeDiskMB(), GetTotalFixedDiskMB());
  EXPECT_THAT(GetOSVersionString(), testing::StartsWith("Linux "));

  const std::string processors = ReadFile("/proc/cpuinfo");
  // Without CPUID there is no vendor or feature to compare, and the skip leaves the test here.
  if (!os::QueryCpuid(0)) GTEST_SKIP() << "this processor does not describe itself";
  EXPECT_THAT(processors, testing::HasSubstr(": " + GetCPUVendor() + '\n'));
  // The spaces make each flag match as a whole word, so "constant_tsc" does not pass for " tsc ".
  // Features the processor lacks must be reported as lacking, too.
  for (const auto& [feature, flag] : {std::pair{CPUFeature::kRDTSC, " tsc "},
                                      {CPUFeature::kCMOV, " cmov "},
                                      {CPUFeature::kSSE2, " sse2 "},
                                      {CPUFeature::k3DNow, " 3dnow "}}) {
    EXPECT_EQ(HasCPUFeature(feature), FindTextNoCase(processors, flag).has_value()) << flag;
  }
}

TEST(HardwareProbesTest, TheDiskOfTheRootCountsWhenTheMountTableLeavesItOut) {
  // As under a changed root that is not itself a mount.
  WriteFile("mounts", "proc /proc proc rw 0 0\n");
  // The proc entry must not count as a disk, which leaves the root as the only one.
  const std::vector<os::DiskSpace> disks = os::ListFixedDisks((DataFolder() / "mounts").c_str());
  ASSERT_EQ(disks.size(), 1u);
  EXPECT_EQ(disks[0].totalBytes, os::GetDiskSpace("/").totalBytes);
}

TEST(HardwareProbesTest, ProcessorsAreCountedInWholePackages) {
  // Five processors at two per package make two whole packages and four logical processors; the
  // odd one is dropped. One at two per package would give none, so it counts as one, and zero per
  // package is taken as one.
  EXPECT_EQ(GetProcessorCounts(5, 2), (ProcessorCounts{2, 4}));
  EXPECT_EQ(GetProcessorCounts(1, 2), (ProcessorCounts{1, 1}));
  EXPECT_EQ(GetProcessorCounts(4, 0), (ProcessorCounts{4, 4}));
}

TEST(HardwareProbesTest, WindowsVersionsAreNamed) {
  using enum os::Platform;
  const struct {
    os::PlatformVersion version;
    std::string servicePack, text;
  } cases[] = {
      {{kWin32s, 1, 3}, "", "Win32s "},
      {{kWindows9x, 4, 0}, " C", "95 OSR2 "},
      {{kWindows9x, 4, 10}, "", "98 "},
      {{kWindows9x, 4, 10}, " A", "98 SE "},
      {{kWindows9x, 4, 90}, "", "Me "},
      {{kWindows9x, 5, 0}, "", ""},
      {{kWindowsNT, 4, 0}, "SP6", "NT version 4.0 SP6 (Build 2600)"},
      {{kWindowsNT, 5, 0}, "", "2000  (Build 2600)"},
      {{kWindowsNT, 5, 1}, "Service Pack 2", "XP Service Pack 2 (Build 2600)"},
      {{kWindowsNT, 5, 2}, "SP1", "SP1 (Build 2600)"},
      {{kWindowsNT, 6, 0}, "SP1", "SP1 (Build 2600)"},
  };
  // Only the low 16 bits of the build are printed: 0x10000 + 2600 comes out as 2600.
  for (const auto& [version, servicePack, text] : cases)
    EXPECT_EQ(FormatWindowsVersion(version, 0x10000 + 2600, servicePack), text);
}

TEST(HardwareProbesTest, VendorsAndLanguagesAreFoundInAnyCase) {
  // The second number is the length of the matched name: 26 characters reach the end of "GeForce",
  // 18 the end of "corporation". The more specific entry wins when both fit.
  EXPECT_EQ(GetVideoVendorIndex("NVIDIA Corporation GeForce4 Ti 4200"), (VideoVendor{7, 26}));
  EXPECT_EQ(GetVideoVendorIndex("nvidia corporation"), (VideoVendor{9, 18}));
  EXPECT_EQ(GetVideoVendorIndex("Kestrel Blaze"), VideoVendor{});
  EXPECT_EQ(GetLanguageIndex("Koreana"), 5);
  EXPECT_EQ(GetLanguageIndex("russian"), std::nullopt);
  EXPECT_EQ(GetLanguageToken("russian"), "TovekUI_QuarnSurvey_InvalidLanguage");
}

}  // namespace
}  // namespace test
