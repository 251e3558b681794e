#include "TovekUI/games/drivers/VideoAdapterInfo.h"

#include "Interfaces/Text.h"

namespace {

constexpr std::size_t kLongestText = 255;
constexpr int kHalfBits = 16;
constexpr std::uint32_t kLowHalf = 0xFFFF;

std::uint32_t Join(std::uint32_t high, std::uint32_t low) {
  return high << kHalfBits | low;
}

}  // namespace

VideoAdapterInfo::VideoAdapterInfo(const os::VideoAdapter& adapter)
    : vendorId(adapter.vendorId),
      deviceId(adapter.deviceId),
      subsystemId(adapter.subsystemId),
      revision(adapter.revision),
      driverName(text::Truncate(adapter.driverName, kLongestText)),
      description(text::Truncate(adapter.description, kLongestText)) {
  const auto [product, version, subVersion, build] = adapter.driverVersion;
  versionHigh = Join(product, version);
  versionLow = Join(subVersion, build);
}

int VideoAdapterInfo::GetDriverProduct() const {
  return static_cast<std::int32_t>(versionHigh) >> kHalfBits;
}

std::uint32_t VideoAdapterInfo::GetDriverBuild() const {
  return versionLow & kLowHalf;
}

std::string VideoAdapterInfo::FormatDriverVersion() const {
  return text::Format("%d.%u.%u.%u", GetDriverProduct(), versionHigh & kLowHalf,
                      versionLow >> kHalfBits, GetDriverBuild());
}
