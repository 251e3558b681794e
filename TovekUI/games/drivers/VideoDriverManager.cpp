/*
 * Decides whether a game may go ahead or a dialog about DirectX or the video driver must come
 * first. CheckVideoDriver tests the DirectX version, then probes the adapter, then loads the
 * game's driver table and picks one kind of warning from it. Having no adapter, table or page
 * address is no obstacle, but an adapter without a record in the table is warned about. LoadTable
 * and Warn read adapter_ without testing it, so they must follow a ProbeOnce that returned true.
 */
#include "TovekUI/games/drivers/VideoDriverManager.h"

#include <tuple>

#include "Common/Misc/Bytes.h"
#include "Common/Misc/Crc32.h"
#include "Interfaces/HexText.h"
#include "Interfaces/debug/Debug.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/GameInfo.h"
#include "TovekUI/games/drivers/DriverUpdatePageDialog.h"
#include "TovekUI/games/properties/InstallDirextXDialog.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/WebAddress.h"
#include "host/os/processes/CommandLine.h"
#include "skarl2/controls/labels/LabelText.h"

using namespace skarl2;

namespace {

constexpr std::size_t kLongestAddress = 511;

bool IsDirectXTooOld() {
  // Nothing installs the value on this platform, and without it no newer game could start.
  constexpr char kAssumedVersion[] = "4.09.00.0900";
  // Compared with the second to fourth parts of the version; the first is ignored. "4.08.01.0881"
  // gives (8, 1, 881), which sorts below (9, 0, 900) and is too old, while the assumed version is
  // exactly equal and passes.
  constexpr std::tuple kOldestAccepted = {9, 0, 900};
  const std::string version =
      RegistryValue(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\DirectX\Version)")
          .GetString()
          .value_or(kAssumedVersion);
  const std::vector<std::string_view> numbers = text::Split(version, '.');
  // Absent parts count as 0, so "4.9" reads as (9, 0, 0) and is too old.
  const auto number = [&](std::size_t i) {
    return i < numbers.size() ? text::ParseInt(numbers[i]) : 0;
  };
  return std::tuple(number(1), number(2), number(3)) < kOldestAccepted;
}

bool CheckDirectX(const CGameInfo& game) {
  // The switch brings up the prompt whatever the game needs or the registry says, which lets the
  // dialog be tried on a current system.
  if (!os::HasSwitch("-drivernodx9") && !(game.RequiresDirectX9() && IsDirectXTooOld()))
    return true;
  auto* prompt = new CInstallDirextXDialog(nullptr);
  prompt->SetDialogVariable("game", AsLabelText(game.GetName()));
  prompt->Activate();
  return false;
}

const KeyValues* FindRecord(const KeyValues& table, const VideoAdapterInfo& adapter) {
  const auto vendorId = static_cast<int>(adapter.vendorId);
  const auto deviceId = static_cast<int>(adapter.deviceId);
  for (const KeyValues& record : table.SubKeys()) {
    // The table holds ids in hexadecimal: "1A2B" becomes 6699. Text that does not parse becomes
    // -1, which matches no ordinary vendor.
    const auto id = [&](std::string_view key) {
      const std::optional<std::uint32_t> value = text::ParseHex(record.GetString(key));
      return value ? static_cast<int>(*value) : -1;
    };
    // Both ends of the range belong to it, and the first match wins, so a narrow range has to
    // stand before a wider one that covers it.
    if (id("VendorID") == vendorId && id("MinDeviceID") <= deviceId &&
        deviceId <= id("MaxDeviceID")) {
      return &record;
    }
  }
  return nullptr;
}

// The order settles which warning wins: a missing record hides the other two kinds, and an
// unsupported adapter is reported whatever its build. The switches force a kind, except on Windows
// 98, where the first line returns before they are read.
DriverWarningKind ChooseWarning(const KeyValues& table, const VideoAdapterInfo& adapter) {
  if (adapter.GetDriverProduct() == kProductWindows98) return DriverWarningKind::kNone;
  const KeyValues* record = FindRecord(table, adapter);
  if (!record || os::HasSwitch("-driverunknown")) return DriverWarningKind::kUnknown;
  if (record->GetInt("Unsupported") == 1 || os::HasSwitch("-driverunsupported")) {
    return DriverWarningKind::kUnsupported;
  }
  const auto oldestBuild = static_cast<std::uint32_t>(record->GetInt("m_nDriverVersion_Build"));
  // A version that could not be read does not count as outdated, and a build equal to the oldest
  // accepted one passes.
  const bool isOutdated = adapter.IsDriverVersionKnown() && adapter.GetDriverBuild() < oldestBuild;
  return isOutdated || os::HasSwitch("-driveroutdated") ? DriverWarningKind::kOutdated
                                                        : DriverWarningKind::kNone;
}

std::string_view GetAddressToken(DriverWarningKind kind) {
  if (kind == DriverWarningKind::kUnknown) return "#TovekUI_UnknownDriverURL";
  if (kind == DriverWarningKind::kUnsupported) return "#TovekUI_DriverUnsupportedURL";
  return "#TovekUI_DriverUpdateURL";
}

}  // namespace

CVideoDriverManager& GetVideoDriverManager() {
  static CVideoDriverManager manager;
  return manager;
}

IVideoDriverManager& VideoDriverChecks() {
  return GetVideoDriverManager();
}

// False means that a dialog was shown in place of going on; true covers both a clean result and a
// check that could not be made.
bool CVideoDriverManager::CheckVideoDriver(const CGameInfo& game, std::string_view arguments) {
  if (!CheckDirectX(game)) return false;
  if (!ProbeOnce()) return true;
  const KeyValuesPtr table = LoadTable(game.GetAppId());
  if (!table) return true;
  const DriverWarningKind kind = ChooseWarning(*table, *adapter_);
  return kind == DriverWarningKind::kNone || !Warn(kind, game, arguments);
}

bool CVideoDriverManager::SetNoWarning(int appId, DriverWarningKind kind, bool noWarning) {
  return GetSettings(appId).SetWarningOff(kind, noWarning);
}

bool CVideoDriverManager::NeedsDriverInfoUpload(int appId) {
  return !GetSettings(appId).IsUploaded();
}

void CVideoDriverManager::SetDriverInfoUploaded(int appId, bool uploaded) {
  GetSettings(appId).SetUploaded(uploaded);
}

bool CVideoDriverManager::ProbeOnce() {
  // A failed probe is remembered too: adapter_ stays empty and later calls return false without
  // listing the adapters again.
  if (std::exchange(probed_, true)) return adapter_.has_value();
  const std::vector<os::VideoAdapter> adapters = os::ListVideoAdapters();
  if (adapters.empty()) {
    Error("GetDeviceCaps failed\n");
    return false;
  }
  const int wanted = text::ParseInt(GetSystem()->GetCommandLineParamValue("-adapter").value_or(""));
  // An index outside the list falls back to the first adapter: with two adapters, 1 picks the
  // second and 2 picks the first.
  const bool exists = wanted >= 0 && wanted < std::ssize(adapters);
  adapter_.emplace(adapters[exists ? static_cast<std::size_t>(wanted) : 0]);
  return true;
}

DriverCheckAppSettings& CVideoDriverManager::GetSettings(int appId) {
  // Builds the settings only for an app id not seen before. Map entries stay in place, so the
  // reference survives later insertions.
  return settings_.try_emplace(appId, appId).first->second;
}

KeyValuesPtr CVideoDriverManager::LoadTable(int appId) {
  const std::optional<std::string> content = GetFileSystem()->ReadFile(
      text::Format("Tovek/DriverCheck/%d/dxsupport.cfg", appId), "PLATFORM");
  if (!content) return nullptr;
  // Has to happen before Warn asks these settings whether a warning is off, so that they know
  // which table and adapter the question is about.
  GetSettings(appId).SetSubject({static_cast<int>(common::CRC32_Of(common::AsBytes(*content))),
                                 static_cast<int>(adapter_->vendorId),
                                 static_cast<int>(adapter_->deviceId)});
  KeyValuesPtr table = MakeKeyValues("dxsupport");
  table->LoadFromText(*content);
  return table;
}

bool CVideoDriverManager::Warn(DriverWarningKind kind, const CGameInfo& game,
                               std::string_view arguments) {
  const auto baseAddress = GetLocalize()->FindToken(GetAddressToken(kind));
  // Returning false here makes CheckVideoDriver let the game go on.
  if (!baseAddress || GetSettings(game.GetAppId()).IsWarningOff(kind)) return false;

  const std::string language = ClientValue("Language").GetString().value_or("");
  const std::string address =
      text::Format("%s?game=%i&l=%s&vendorid=%i&deviceid=%i", text::ToNarrow(*baseAddress).c_str(),
                   game.GetAppId(), PercentEncode(language).c_str(),
                   static_cast<int>(adapter_->vendorId), static_cast<int>(adapter_->deviceId));
  // One page serves all games; it is created again only when the handle no longer holds one.
  if (!page_) page_ = new CDriverUpdatePageDialog(nullptr, "DriverUpdatePageDialog");
  page_->ShowDriverPage(kind, game, arguments, *adapter_, text::Truncate(address, kLongestAddress));
  return true;
}
