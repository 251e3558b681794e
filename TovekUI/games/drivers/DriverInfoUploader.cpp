#include "TovekUI/games/drivers/DriverInfoUploader.h"

#include "Common/Network/datagram/NetAPI.h"
#include "Common/Network/datagram/Socket.h"
#include "TovekUI/shared/statistics/Reports.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/data/KeyValues.h"

namespace {

constexpr char kLocalServer[] = "127.0.0.1:27013";
constexpr std::uint8_t kBodyPreamble[] = {1, 1};
constexpr int kMostEntries = 255;

}  // namespace

std::optional<std::string> DriverInfoUploader::FindServer() {
  if (skarl2::GetSystem()->CommandLineParamExists("-localcser")) return kLocalServer;
  return PollStatisticsServer();
}

bool DriverInfoUploader::Send(int appId, const VideoAdapterInfo& adapter, std::string_view server) {
  skarl2::KeyValues entries("DriverInfo");
  entries.Set("Description", adapter.description);
  entries.Set("VendorId", adapter.vendorId);
  entries.Set("DeviceId", adapter.deviceId);
  entries.Set("VersionHigh", adapter.versionHigh);
  entries.Set("VersionLow", adapter.versionLow);
  entries.Set("SubSystem", adapter.subsystemId);
  entries.Set("Revision", adapter.revision);
  entries.Set("WHQL", adapter.whqlLevel);
  entries.Set("AppId", appId);

  common::CMsgBuffer report;
  if (!BuildEncipheredReport(report, "vidcards", entries)) return false;
  const std::optional<common::NetAddress> destination =
      server.empty() ? std::nullopt : common::GetNetAPI().ParseAddress(server);
  return destination &&
         common::CSocket("unknown video card socket").SendTo(*destination, &report) > 0;
}

bool DriverInfoUploader::BuildEncipheredReport(common::CMsgBuffer& report, std::string_view kind,
                                               const skarl2::KeyValues& entries) {
  int count = 0;
  for ([[maybe_unused]] const skarl2::KeyValues& entry : entries.SubKeys())
    ++count;
  if (count > kMostEntries) return false;

  common::CMsgBuffer body;
  body.WriteBytes(kBodyPreamble);
  body.WriteString(kind);
  body.WriteByte(count);
  for (const skarl2::KeyValues& entry : entries.SubKeys()) {
    body.WriteString(entry.GetName());
    body.WriteString(entry.PeekString());
  }
  WriteEncipheredReport(report, common::ReportKind::kDriverInformation, body);
  return true;
}
