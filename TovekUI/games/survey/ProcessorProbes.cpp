// The probes that ask the processor.

#include <array>
#include <chrono>
#include <cmath>

#include "Common/Misc/Bytes.h"
#include "TovekUI/games/survey/HardwareProbes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kVendorLeaf = 0;
constexpr std::uint32_t kFeatureLeaf = 1;
constexpr std::uint32_t kExtendedFeatureLeaf = 0x80000001;

struct BitField {
  int first;
  int count = 1;

  int Of(std::uint32_t value) const {
    return static_cast<int>(value >> first & ((1u << count) - 1));
  }
};

// Of the feature leaf.
constexpr BitField kFamily = {8, 4};
constexpr BitField kExtendedFamily = {20, 4};
constexpr BitField kHyperThreading = {28};
constexpr BitField kLogicalPerPackage = {16, 8};

constexpr int kFirstHyperThreadingFamily = 15;

// A processor that idles may slow its counter down. Answers the time that really passed.
std::chrono::duration<double, std::micro> KeepBusy(std::chrono::milliseconds duration) {
  const Clock::time_point start = Clock::now();
  Clock::time_point now = start;
  while (now - start < duration)
    now = Clock::now();
  return now - start;
}

}  // namespace

os::CpuidRegisters RunCPUID(std::uint32_t leaf) {
  return os::QueryCpuid(leaf).value_or(os::CpuidRegisters{});
}

bool HasCPUFeature(CPUFeature feature) {
  const std::uint32_t leaf = feature == CPUFeature::k3DNow ? kExtendedFeatureLeaf : kFeatureLeaf;
  return BitField{static_cast<int>(feature)}.Of(RunCPUID(leaf).edx) != 0;
}

std::string GetCPUVendor() {
  const std::optional<os::CpuidRegisters> answer = os::QueryCpuid(kVendorLeaf);
  if (!answer) return "Generic_x86";
  std::string vendor;
  for (const std::uint32_t part : {answer->ebx, answer->edx, answer->ecx}) {
    std::array<std::uint8_t, sizeof part> characters{};
    common::StoreLittleEndian(part, characters);
    vendor += common::AsText(characters);
  }
  return vendor.substr(0, vendor.find('\0'));
}

bool IsHyperThreadingCapable() {
  const os::CpuidRegisters features = RunCPUID(kFeatureLeaf);
  const bool isNewEnough = kFamily.Of(features.eax) == kFirstHyperThreadingFamily ||
                           kExtendedFamily.Of(features.eax) != 0;
  return GetCPUVendor() == "GenuineIntel" && isNewEnough && kHyperThreading.Of(features.edx) != 0;
}

int GetLogicalProcessorsPerPackage() {
  return IsHyperThreadingCapable() ? kLogicalPerPackage.Of(RunCPUID(kFeatureLeaf).ebx) : 1;
}

ProcessorCounts GetProcessorCounts(int reported, int perPackage) {
  if (perPackage < 1) perPackage = 1;
  const int physical = reported / perPackage;
  return physical > 0 ? ProcessorCounts{physical, physical * perPackage} : ProcessorCounts{};
}

int GetCPUSpeedMHz() {
  constexpr std::chrono::milliseconds kWarmUp{250};
  constexpr std::chrono::milliseconds kSample{1000};
  if (!HasCPUFeature(CPUFeature::kRDTSC)) return 0;
  KeepBusy(kWarmUp);
  const std::uint64_t before = os::ReadTimeStampCounter();
  const double microseconds = KeepBusy(kSample).count();
  const auto cycles = static_cast<double>(os::ReadTimeStampCounter() - before);
  return static_cast<int>(std::lround(cycles / microseconds));
}
