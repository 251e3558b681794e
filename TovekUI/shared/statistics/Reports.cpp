#include "TovekUI/shared/statistics/Reports.h"

#include <chrono>
#include <thread>

#include "Common/Misc/Random.h"
#include "OrrickProto/Client/FindTovekServers/FindTovekServers.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

constexpr int kTypeSeparator = '\n';
constexpr int kProtocolVersion = 1;
constexpr std::chrono::milliseconds kPollInterval{10};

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

std::string WaitForStatisticsServer() {
  constexpr auto kKind = orrick::ServerKind::kStatistics;
  skarl2::GetSurface()->SetCursor(skarl2::CursorCode::kBusy);
  int count = 0;
  while ((count = orrick::GetNumFoundServers(kKind)) == orrick::kLookupRunning)
    std::this_thread::sleep_for(kPollInterval);
  skarl2::GetSurface()->SetCursor(skarl2::CursorCode::kArrow);
  if (count <= 0) return {};
  return orrick::GetFoundServerIPAddrPort(kKind, common::RandomInt(0, count - 1)).ipAddrPort;
}
