#include "TovekUI/document/GameInfo.h"

#include <utility>

#include "Interfaces/Text.h"
#include "Interfaces/engine/Engine.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/ClientConfig.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/SafeNames.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

constexpr int kDefaultOrder = 100;
constexpr int kFirstAppWithDirectX9 = 200;
constexpr char kUpdateNewsVersion[] = "UpdateNewsVersion";

GameState ParseState(std::string_view name) {
  constexpr std::pair<std::string_view, GameState> kStates[] = {
      {"eStateUnavailable", GameState::kUnavailable},
      {"eStateComingSoonNoPreload", GameState::kComingSoonNoPreload},
      {"eStatePreloadOnly", GameState::kPreloadOnly},
      {"eStatePreorderOrPreload", GameState::kPreorderOrPreload},
      {"eStatePreorderThenPreload", GameState::kPreorderThenPreload},
      {"eStateJustReleased", GameState::kJustReleased},
      {"eStateTool", GameState::kTool},
  };
  for (const auto& [stateName, state] : kStates) {
    if (text::EqualsNoCase(name, stateName)) return state;
  }
  return GameState::kAvailable;
}

}  // namespace

bool CGameInfo::Fill(int appId) {
  const CAppRecord* app = GetTovekDoc().FindAppRecord(appId);
  if (!app) return false;

  appId_ = appId;
  ReadDependencies();
  gameDir_ = app->GetUserDefinedText("gamedir");
  developer_ = app->GetUserDefinedText("developer");
  homepage_ = app->GetUserDefinedText("homepage");
  manualUrl_ = app->GetUserDefinedText("GameManualURL");
  serverBrowserName_ = app->GetUserDefinedText("serverbrowsername");
  visibleOnlyWhenSubscribed_ = app->GetUserDefinedInt("VisibleOnlyWhenSubscribed", 1) != 0;
  hasServers_ = app->GetUserDefinedInt("NoServers", 1) == 0;
  newerEngine_ = app->GetUserDefinedInt("irrethgame") != 0;
  primaryCacheId_ = app->GetUserDefinedInt("primarycache", kNoCache);
  dependantOnAppId_ = app->GetUserDefinedInt("dependantOnApp");
  order_ = app->GetUserDefinedInt("order", kDefaultOrder);
  updateNewsVersion_ = app->GetUserDefinedInt(kUpdateNewsVersion);
  state_ = ParseState(app->GetUserDefinedText("state"));
  fileName_ = MakeSafeName(app->GetName());
  return true;
}

CAppRecord& CGameInfo::GetAppRecord() const {
  return *GetTovekDoc().FindAppRecord(appId_);
}

const std::string& CGameInfo::GetName() const {
  return GetAppRecord().GetName();
}

const std::string& CGameInfo::GetAppDir() const {
  if (appDir_.empty()) {
    EngineTextBuffer folder(kEnginePathSize);
    EngineError error;
    if (TovekGetAppDir(appId_, folder.GetData(), &error)) appDir_ = folder.GetText();
  }
  return appDir_;
}

bool CGameInfo::IsSubscribed() const {
  return GetAppRecord().IsSubscribed();
}

bool CGameInfo::IsSubscriptionPending() const {
  CAppRecord& app = GetAppRecord();
  return app.RefreshSubscription() && app.WasSubscriptionPending();
}

bool CGameInfo::IsVisible() const {
  return state_ != GameState::kUnavailable && (!visibleOnlyWhenSubscribed_ || IsSubscribed());
}

bool CGameInfo::IsPreRelease() const {
  return state_ >= GameState::kComingSoonNoPreload && state_ <= GameState::kPreorderThenPreload;
}

bool CGameInfo::CanPreload() const {
  return IsVisible() &&
         (state_ == GameState::kPreloadOnly || state_ == GameState::kPreorderOrPreload ||
          (state_ == GameState::kPreorderThenPreload && IsSubscribed()));
}

bool CGameInfo::IsPurchasable() const {
  return IsVisible() && !IsSubscribed() && state_ != GameState::kPreloadOnly && !IsTool();
}

bool CGameInfo::RequiresDirectX9() const {
  return appId_ >= kFirstAppWithDirectX9;
}

bool CGameInfo::HasSeenUpdateNews() const {
  const std::optional<int> seen = AppValue(appId_, kUpdateNewsVersion).GetInt();
  if (!seen) MarkUpdateNewsSeen();
  return !seen || *seen == updateNewsVersion_;
}

void CGameInfo::MarkUpdateNewsSeen() const {
  AppValue(appId_, kUpdateNewsVersion).SetInt(updateNewsVersion_);
}

std::string CGameInfo::GetVersionPageURL() const {
  const std::string address = GetClientConfig("VersionURL");
  return address.empty() ? "about:blank" : address + fileName_ + ".html";
}

std::optional<std::string> CGameInfo::GetInstallPageURL() const {
  std::string page = "tovek/games/" + fileName_ + " install.html";
  if (!skarl2::GetFileSystem()->FileExists(page)) return std::nullopt;
  return page;
}
