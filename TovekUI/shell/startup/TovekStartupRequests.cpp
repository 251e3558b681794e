// Acting on what the user asks for: on the command line, by a link, or through a second client.

#include <algorithm>
#include <string>
#include <vector>

#include "Interfaces/Text.h"
#include "Interfaces/module/ClientEntry.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/caches/TovekCacheWorkDialog.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/news/ProductMarketingManager.h"
#include "TovekUI/shell/root/Quit.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/CommandLine.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/data/ParseToken.h"

using skarl2::MakeKeyValues;

namespace {

constexpr std::string_view kUrlScheme = "tovek://";
constexpr std::string_view kShutdownSwitch = "-shutdown";
constexpr float kFirstAccountCheckSeconds = 10;
constexpr float kRepeatedAccountCheckSeconds = 60;
constexpr float kSettingsPageSeconds = 0.1f;

std::vector<std::string> SplitIntoWords(std::string_view line) {
  static constexpr skarl2::CharacterSet kBlanks(" \n\t");
  std::vector<std::string> words;
  for (auto word = ParseToken(line, kBlanks); word; word = ParseToken(word->rest, kBlanks))
    words.emplace_back(word->text);
  return words;
}

std::string WithoutLoginWords(std::string_view line) {
  const std::vector<std::string> words = SplitIntoWords(line);
  const std::vector<std::string> kept =
      os::WithoutSwitch(words, client_entry::kLoginSwitch, client_entry::kLoginValueCount);
  return kept.size() == words.size() ? std::string(line) : os::JoinCommandLine(kept);
}

bool AsksToShutDown(const HandedOverRequest& request) {
  return std::ranges::any_of(SplitIntoWords(request.commandLine), [](const std::string& word) {
    return text::EqualsNoCase(word, kShutdownSwitch);
  });
}

bool LaunchHandedOverApp(const HandedOverRequest& request) {
  return !request.appPath.empty() && GetGamesUIModule().LaunchAppByPath(
                                         request.appPath, WithoutLoginWords(request.commandLine));
}

void PostToGamesDialog(skarl2::KeyValuesPtr message, float delaySeconds) {
  skarl2::GetSkarl()->PostMessage(GetGamesUIModule().GetMainPanel(), std::move(message),
                                  skarl2::kNoPanel, delaySeconds);
}

bool IsConnectionRateChosen() {
  int rate = GetConnectionRate();
  if (rate == kLowestConnectionRate) rate = ClientValue("SetRate").GetInt().value_or(rate);
  return rate != 0 && rate != kLowestConnectionRate;
}

// The verbs of a link. Each gets what follows its name.

void Purchase(std::string_view rest) {
  constexpr std::string_view kSubscription = "subscription";
  if (text::StartsWithNoCase(rest, kSubscription)) rest.remove_prefix(kSubscription.size());
  GetDialogManager().StartPurchase(text::ParseInt(rest));
}

void Install(std::string_view rest) {
  const int appId = text::ParseInt(rest);
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  if (!game) return;
  if (game->CanPreload()) {
    GetDialogManager().OpenPreloadDialog(appId);
  } else if (game->IsSubscribed()) {
    GetDialogManager().RequestInstall(appId);
  } else if (game->IsPurchasable()) {
    GetDialogManager().OpenStorefront(appId);
  }
}

void Preload(std::string_view rest) {
  const int appId = text::ParseInt(rest);
  if (GetTovekDoc().IsGame(appId)) GetDialogManager().OpenPreloadDialog(appId);
}

void Run(std::string_view rest) {
  const int appId = text::ParseInt(rest);
  if (GetTovekDoc().IsGame(appId)) GetGamesUIModule().LaunchApp(appId);
}

void UpdateNews(std::string_view rest) {
  GetProductMarketingManager().ShowAppPage(text::ParseInt(rest));
}

void Open(std::string_view rest) {
  if (text::StartsWithNoCase(rest, "storefront")) {
    GetDialogManager().OpenStorefront(0);
  } else if (text::StartsWithNoCase(rest, "main")) {
    GetGamesUIModule().ShowDefaultDialog();
  } else {
    GetModuleLoader().ActivateModuleByName(rest);
  }
}

void Backup(std::string_view rest) {
  GetTovekStartup().OpenBackupWizard(text::ParseInt(rest));
}

void Store(std::string_view rest) {
  GetDialogManager().OpenStorefront(text::ParseInt(rest));
}

struct UrlVerb {
  std::string_view prefix;
  void (*action)(std::string_view rest);
};

constexpr UrlVerb kUrlVerbs[] = {
    {"purchase/", Purchase},      //
    {"install/", Install},        //
    {"preload/", Preload},        //
    {"run/", Run},                //
    {"updatenews/", UpdateNews},  //
    {"open/", Open},              //
    {"backup/", Backup},          //
    {"store/", Store},
};

}  // namespace

void CTovekStartup::RunPostLoginTasks() {
  CloseProgressBox();
  if (IsCacheWorkDialogVisible()) cacheWorkDialog_->StartWork();
  PostToGamesDialog(MakeKeyValues(tovek_msg::kRefreshAccountInfoIfPending, tovek_key::kRepeat, 0),
                    kFirstAccountCheckSeconds);
  PostToGamesDialog(MakeKeyValues(tovek_msg::kRefreshAccountInfoIfPending, tovek_key::kRepeat, 1),
                    kRepeatedAccountCheckSeconds);
  if (!DispatchCommandLine(os::GetCommandLine()) && !os::HasSwitch("-silent")) OpenFirstDialog();
  for (const HandedOverRequest& request : std::exchange(earlyRequests_, {}))
    ServeRequest(request);
  HandedOverRequest::Clear();
  GetProductMarketingManager().ShowStartupNews();
}

void CTovekStartup::OpenFirstDialog() {
  if (IsConnectionRateChosen()) return GetGamesUIModule().ShowDefaultDialog();
  PostToGamesDialog(MakeKeyValues(tovek_msg::kShowSettingsPage), kSettingsPageSeconds);
  ShowBox("#Tovek_InternetSpeed_Title", "#Tovek_InternetSpeed_Text");
}

bool CTovekStartup::DispatchCommandLine(std::string_view commandLine) {
  const std::string launchText = WithoutLoginWords(commandLine);
  const std::vector<std::string> words = SplitIntoWords(launchText);
  for (auto word = words.begin(); word != words.end(); ++word) {
    if (text::StartsWithNoCase(*word, kUrlScheme)) {
      DispatchURL(*word);
    } else if (text::EqualsNoCase(*word, "-applaunch")) {
      const int appId = word + 1 != words.end() ? text::ParseInt(word[1]) : 0;
      if (appId == 0) {
        LaunchHandedOverApp(HandedOverRequest::Read());
      } else if (GetTovekDoc().IsGame(appId)) {
        GetGamesUIModule().LaunchApp(appId, launchText);
      }
    } else if (text::EqualsNoCase(*word, kShutdownSwitch)) {
      PostQuit();
    } else if (!GetGamesUIModule().LaunchAppByPath(*word, launchText)) {
      continue;
    }
    return true;
  }
  return false;
}

void CTovekStartup::DispatchURL(std::string_view url) {
  const std::string_view request = url.substr(std::min(url.size(), kUrlScheme.size()));
  for (const UrlVerb& verb : kUrlVerbs) {
    if (text::StartsWithNoCase(request, verb.prefix))
      return verb.action(request.substr(verb.prefix.size()));
  }
  skarl2::GetSkarl()->ErrorPrintf("Tovek does not know the link %s\n", std::string(url).c_str());
}

void CTovekStartup::ServeRequest(const HandedOverRequest& request) {
  if (!LaunchHandedOverApp(request) && !DispatchCommandLine(request.commandLine))
    GetGamesUIModule().ShowDefaultDialog();
}

void CTovekStartup::OnWindowMessage(const os::WindowMessage& message) {
  if (message.id == client_entry::kLaunchRequestMessage) {
    const HandedOverRequest request = HandedOverRequest::Read();
    if (GetModuleLoader().IsInitialized() || AsksToShutDown(request)) {
      ServeRequest(request);
    } else {
      earlyRequests_.push_back(request);
    }
    HandedOverRequest::Clear();
  } else if (message.id == client_entry::kShowMainDialogMessage) {
    GetGamesUIModule().ShowDefaultDialog();
  }
}
