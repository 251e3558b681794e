#include "TovekUI/games/survey/SurveySummary.h"

#include "Interfaces/Text.h"
#include "TovekUI/games/survey/HardwareProbes.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/core/Toolkit.h"

using skarl2::GetLocalize;

namespace {

constexpr std::size_t kLongestSummary = 8192;
constexpr char16_t kIndent[] = u"    ";
constexpr std::string_view kGameSettings = R"(HKEY_CURRENT_USER\Software\Quarn\Brannock\Settings\)";

enum Renderer { kUnknownRenderer = 0, kSoftware = 1, kOpenGL = 2, kDirect3D = 3 };

std::optional<std::u16string_view> FindLabel(std::string_view label) {
  return GetLocalize()->FindToken(std::string("TovekUI_QuarnSurvey_Summary_").append(label));
}

std::u16string_view GetLabel(std::string_view label) {
  return FindLabel(label).value_or(u"MISSING LABEL");
}

int ReadGameSetting(ValueNames names) {
  return ReadRegistryIntegerFromList(kGameSettings, names).value_or(0);
}

// Newer games store a number from 0, older ones the name of a library.
int ReadRenderer() {
  if (const auto type = ReadRegistryIntegerFromList(kGameSettings, {"EngineType"})) {
    return static_cast<int>(static_cast<unsigned>(*type) + 1);
  }
  const std::string library = ReadRegistryStringFromList(kGameSettings, {"EngineDLL"}).value_or("");
  if (text::EqualsNoCase(library, "hw.dll")) {
    return ReadGameSetting({"EngineD3D"}) == 1 ? kDirect3D : kOpenGL;
  }
  return text::EqualsNoCase(library, "sw.dll") ? kSoftware : kUnknownRenderer;
}

std::string_view LabelOfRenderer(int renderer) {
  if (renderer == kSoftware) return "RenderModeSoftware";
  if (renderer == kOpenGL) return "RenderModeGL";
  return renderer == kDirect3D ? "RenderModeD3D" : "RenderModeUnk";
}

std::string_view LabelOfDrive(os::OpticalDrive drive) {
  if (drive == os::OpticalDrive::kCd) return "CDROM";
  return drive == os::OpticalDrive::kDvd ? "DVD" : "UnknownMedia";
}

}  // namespace

std::u16string SurveySummary::Collect() {
  static constexpr std::pair<std::string_view, void (SurveySummary::*)()> kSections[] = {
      {"Processor", &SurveySummary::AddProcessorRows}, {"IP", &SurveySummary::AddNetworkRows},
      {"OSVersion", &SurveySummary::AddSystemRows},    {"VideoCard", &SurveySummary::AddVideoRows},
      {"Memory", &SurveySummary::AddMemoryRows},       {"Misc", &SurveySummary::AddOtherRows},
  };
  text_.clear();
  for (const auto& [heading, addRows] : kSections) {
    text_.append(FindLabel(heading).value_or(u"")) += u'\n';
    (this->*addRows)();
    text_.append(kIndent) += u'\n';
  }
  return text_.substr(0, kLongestSummary);
}

void SurveySummary::AddProcessorRows() {
  AddText("CPUVendor", "CPUVendor", GetCPUVendor());
  const int knownSpeed = data_.GetInt("ProcessorSpeed");
  AddNumber("CPUSpeed", "ProcessorSpeed", knownSpeed != 0 ? knownSpeed : GetCPUSpeedMHz());

  const auto [physical, logical] = GetProcessorCounts();
  AddNumber(logical == 1 ? "LogicalSingular" : "LogicalPlural", "LogicalProcessors", logical);
  AddNumber(physical == 1 ? "PhysicalSingular" : "PhysicalPlural", "PhysicalProcessors", physical);
  AddFlag("HyperThreading", "HyperThreading", physical < logical);

  static constexpr std::pair<std::string_view, CPUFeature> kFeatures[] = {
      {"RDTSC", CPUFeature::kRDTSC}, {"CMOV", CPUFeature::kCMOV}, {"FCMOV", CPUFeature::kFCMOV},
      {"SSE", CPUFeature::kSSE},     {"SSE2", CPUFeature::kSSE2}, {"3DNow", CPUFeature::k3DNow},
  };
  for (const auto& [name, feature] : kFeatures)
    AddFlag(name, name, HasCPUFeature(feature));
}

void SurveySummary::AddNetworkRows() {
  AddRow("NetworkSpeed", data_.GetWString("NetSpeedLabel"));
  const std::optional<os::IPAddress> found = GetLocalIPAddress();
  const os::IPAddress address = found.value_or(os::kAnyAddress);
  SetKeys(data_, "IP0", address[0], "IP1", address[1], "IP2", address[2]);
  const std::string masked = text::Format("%i.%i.%i.XXX", address[0], address[1], address[2]);
  AddRow("IPAddress", found ? text::ToWide(masked) : GetLabel("NoIP"));
}

void SurveySummary::AddSystemRows() {
  AddText("OSVersionString", "OSVersion", GetOSVersionString());
  AddFlag("NTFS", "NTFS", IsSystemVolumeNTFS());
}

void SurveySummary::AddVideoRows() {
  AddAdapterRows();
  AddRendererRow();
  AddNumber("ScreenSize", "ScreenWidth", ReadGameSetting({"EngineModeW", "ScreenWidth"}));
  AddNumber("BPS", "ScreenDepth", ReadGameSetting({"EngineModeBPP", "ScreenBPP"}));
}

void SurveySummary::AddAdapterRows() {
  const VideoAdapterInfo adapter = ProbeDirect3D8Adapter();
  AddText("VideoDriverName", "VideoCardDriver", adapter.driverName);
  AddText("VideoDescription", "VideoCard", adapter.description);
  AddNumber("VideoVendorID", "D3DVendorID", static_cast<int>(adapter.vendorId));
  AddNumber("VideoDeviceID", "D3DDeviceID", static_cast<int>(adapter.deviceId));
  AddText("VideoDriverVersion", "VideoCardVersion", adapter.FormatDriverVersion());
  data_.Set("DriverVersionHighPart", adapter.versionHigh);
  data_.Set("DriverVersionLowPart", adapter.versionLow);
}

void SurveySummary::AddRendererRow() {
  const int renderer = ReadRenderer();
  data_.Set("Renderer", renderer);
  AddRow("Renderer", GetLabel(LabelOfRenderer(renderer)));
}

void SurveySummary::AddMemoryRows() {
  AddNumber("RAM", "RAM", GetPhysicalMemoryMB());
}

void SurveySummary::AddOtherRows() {
  AddLanguageRow();
  const os::OpticalDrive drive = GetOpticalDriveType();
  data_.Set("DriveType", drive);
  AddRow("Media", GetLabel(LabelOfDrive(drive)));
  AddNumber("HDAvail", "TotalHD", GetTotalFixedDiskMB());
  AddNumber("FreeHDBlock", "FreeHD", GetLargestFreeDiskMB());
}

void SurveySummary::AddLanguageRow() {
  const std::string language = GetLanguage();
  data_.Set("LanguageId", GetLanguageIndex(language).value_or(0));
  auto name = GetLocalize()->FindToken(GetLanguageToken(language));
  if (!name) name = GetLocalize()->FindToken(kInvalidLanguageToken);
  AddRow("LanguageId", name.value_or(u""));
}

void SurveySummary::AddAGPRow() {
  AddText("AGP", "AGP", "");
}

void SurveySummary::AddBusSpeedRow() {
  AddNumber("PCIBusSpeed", "BusSpeed", 0);
}

// A value is shown even without its label, since it will be sent.
void SurveySummary::AddRow(std::string_view label, std::u16string_view value) {
  const std::u16string_view format = FindLabel(label).value_or(u"%s1");
  text_ += kIndent + GetLocalize()->ConstructString(format, {value}) + u'\n';
}

void SurveySummary::AddText(std::string_view label, std::string_view key, std::string_view value) {
  data_.Set(key, value);
  AddRow(label, text::ToWide(value));
}

void SurveySummary::AddNumber(std::string_view label, std::string_view key, int value) {
  data_.Set(key, value);
  AddRow(label, text::ToWide(std::to_string(value)));
}

void SurveySummary::AddFlag(std::string_view label, std::string_view key, bool supported) {
  data_.Set(key, supported);
  AddRow(label, GetLabel(supported ? "Supported" : "Unsupported"));
}
