#pragma once

#include <cstdint>
#include <string>

#include "Common/Misc/ReportKeys.h"
#include "Common/Network/datagram/MsgBuffer.h"

// What all reports to the statistics servers share.

// The first byte of a datagram.
enum class ReportType : std::uint8_t {
  kUsage = 'a',
  kSurvey = 'g',
  kSurveyAcknowledgement = 'h',
  kDriverInformation = 'q',
};

// Each of these two starts the report afresh.
void BeginReport(common::CMsgBuffer& report, ReportType type);
void WriteEncipheredReport(common::CMsgBuffer& report, common::ReportKind kind,
                           const common::CMsgBuffer& body);

// Waits behind the busy cursor until the directory has answered or timed out, and draws the address
// of one server. Empty when there is none.
std::string WaitForStatisticsServer();
