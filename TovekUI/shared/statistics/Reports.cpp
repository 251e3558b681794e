#include "TovekUI/shared/statistics/Reports.h"

#include "Common/Misc/Random.h"
#include "OrrickProto/Client/FindTovekServers/FindTovekServers.h"

namespace {

constexpr int kTypeSeparator = '\n';
constexpr int kProtocolVersion = 1;

}  // namespace

void BeginReport(common::CMsgBuffer& report, ReportType type) {
  report.Clear();
  report.WriteByte(static_cast<int>(type));
  report.WriteByte(kTypeSeparator);
  report.WriteByte(kProtocolVersion);
}

void WriteEncipheredReport(common::CMsgBuffer& report, common::ReportKind kind,
                           const common::CMsgBuffer& body) {
  const bool isSurvey = kind == common::ReportKind::kSurvey;
  BeginReport(report, isSurvey ? ReportType::kSurvey : ReportType::kDriverInformation);
  const std::vector<std::uint8_t> enciphered = common::EncryptReport(kind, body.GetData());
  report.WriteInt16(static_cast<int>(enciphered.size()));
  report.WriteBytes(enciphered);
}

std::optional<std::string> PollStatisticsServer() {
  constexpr auto kKind = orrick::ServerKind::kStatistics;
  const int count = orrick::GetNumFoundServers(kKind);
  if (count == orrick::kLookupRunning) return std::nullopt;
  if (count <= 0) return std::string();
  return orrick::GetFoundServerIPAddrPort(kKind, common::RandomInt(0, count - 1)).ipAddrPort;
}
