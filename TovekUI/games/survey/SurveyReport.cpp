#include "TovekUI/games/survey/SurveyReport.h"

#include "Interfaces/engine/Engine.h"
#include "TovekUI/games/survey/HardwareProbes.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/statistics/Reports.h"

namespace {

constexpr int kBodyVersion = 1;

enum class Encoding { kByte, kInt32, kText, kVendorAndText };
using enum Encoding;

struct Field {
  std::string_view key;
  Encoding encoding;
};

// In the order in which they are sent.
constexpr Field kFields[] = {
    {"RAM", kInt32},
    {"ProcessorSpeed", kInt32},
    {"NetSpeed", kInt32},
    {"ScreenWidth", kInt32},
    {"Renderer", kByte},
    {"ScreenDepth", kByte},
    {"VideoCardDriver", kVendorAndText},
    {"VideoCard", kVendorAndText},
    {"DriverVersionHighPart", kInt32},
    {"DriverVersionLowPart", kInt32},
    {"D3DVendorID", kInt32},
    {"D3DDeviceID", kInt32},
    {"RDTSC", kByte},
    {"CMOV", kByte},
    {"FCMOV", kByte},
    {"SSE", kByte},
    {"SSE2", kByte},
    {"3DNow", kByte},
    {"NTFS", kByte},
    {"CPUVendor", kText},
    {"PhysicalProcessors", kByte},
    {"LogicalProcessors", kByte},
    {"HyperThreading", kByte},
    {"AGP", kText},
    {"BusSpeed", kInt32},
    {"OSVersion", kText},
    {"IP2", kByte},
    {"IP1", kByte},
    {"IP0", kByte},
    {"LanguageId", kByte},
    {"DriveType", kByte},
    {"FreeHD", kInt32},
    {"TotalHD", kInt32},
};

EngineUserIdentity GetUserIdentity() {
  constexpr EngineUserIdentity kUnknownUser = {.instance = 1, .accountLow = 1, .accountHigh = 1};
  EngineTextBuffer name;
  std::uint32_t length = 0;
  EngineUserIdentity identity;
  EngineError error;
  const bool known = TovekGetUser(name.GetData(), name.GetSize(), &length, &identity, &error);
  return known ? identity : kUnknownUser;
}

void WriteVendorAndText(common::CMsgBuffer& body, std::string_view description) {
  const VideoVendor vendor = GetVideoVendorIndex(description);
  body.WriteByte(vendor.index);
  body.WriteString(description.substr(vendor.nameLength));
}

void WriteField(common::CMsgBuffer& body, const Field& field, const skarl2::KeyValues& data) {
  switch (field.encoding) {
    case kByte:
      return body.WriteByte(data.GetInt(field.key));
    case kInt32:
      return body.WriteInt32(data.GetInt(field.key));
    case kText:
      return body.WriteString(data.GetString(field.key));
    case kVendorAndText:
      return WriteVendorAndText(body, data.GetString(field.key));
  }
}

}  // namespace

void WriteSurveyReport(common::CMsgBuffer& report, const skarl2::KeyValues& data) {
  common::CMsgBuffer body;
  body.WriteByte(kBodyVersion);
  body.WriteString(HashUserIdentity(GetUserIdentity()));
  for (const Field& field : kFields)
    WriteField(body, field, data);
  WriteEncipheredReport(report, common::ReportKind::kSurvey, body);
}
