// Acting on what the user asks for: on the command line, by a link, or through a second client.

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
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
#include "host/os/files/Folders.h"
#include "host/os/processes/CommandLine.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/data/ParseToken.h"

using skarl2::MakeKeyValues;

namespace {

constexpr std::string_view kUrlScheme = "tovek://";
using client_entry::kShutdownSwitch;
constexpr float kFirstAccountCheckSeconds = 10;
constexpr float kRepeatedAccountCheckSeconds = 60;
constexpr float kSettingsPageSeconds = 0.1f;

using Words = std::vector<std::string>;

// The words as they were given, without the log-in words, which go no further than the log-in.
Words SplitIntoWords(std::string_view line) {
  static constexpr skarl2::CharacterSet kBlanks(" \n\t");
  Words words;
  // Each word brings the rest of the line with it, which is the input for the next; the loop ends
  // when no word is left.
  for (auto word = ParseToken(line, kBlanks); word; word = ParseToken(word->rest, kBlanks))
    words.push_back(os::DecodeWord(word->text));
  return os::WithoutSwitch(words, client_entry::kLoginSwitch, client_entry::kLoginValueCount);
}

// The whole request, in the form that the engine splits again; the engine picks out the game's own
// words.
std::string MakeLaunchText(std::span<const std::string> words) {
  return os::JoinCommandLine(words);
}

// The launcher puts the program's own path first, which no game's folder holds.
bool IsThisProgram(const Words& words, Words::const_iterator word) {
  return word == words.begin() && *word == os::ExecutablePath().native();
}

bool AsksToShutDown(const HandedOverRequest& request) {
  // The log-in words are gone by now, so a user name or password that happens to equal the switch
  // does not end the client.
  return std::ranges::any_of(SplitIntoWords(request.commandLine), [](const std::string& word) {
    return text::EqualsNoCase(word, kShutdownSwitch);
  });
}

bool LaunchHandedOverApp(const HandedOverRequest& request) {
  // A request without a path answers false, which sends the caller on to the command line.
  return !request.appPath.empty() &&
         GetGamesUIModule().LaunchAppByPath(request.appPath,
                                            MakeLaunchText(SplitIntoWords(request.commandLine)));
}

void PostToGamesDialog(skarl2::KeyValuesPtr message, float delaySeconds) {
  skarl2::GetSkarl()->PostMessage(GetGamesUIModule().GetMainPanel(), std::move(message),
                                  skarl2::kNoPanel, delaySeconds);
}

bool IsConnectionRateChosen() {
  int rate = GetConnectionRate();
  // The lowest rate may mean that none was chosen, so the stored value decides. If none is stored,
  // the rate stays at the lowest and counts as not chosen.
  if (rate == kLowestConnectionRate) rate = ClientValue("SetRate").GetInt().value_or(rate);
  return rate != 0 && rate != kLowestConnectionRate;
}

// The verbs of a link. Each gets what follows its name and answers whether it understood it.

// An id is a whole number, which a browser may end with a slash.
std::optional<int> ReadId(std::string_view text) {
  // Takes off one slash: "70/" gives 70, while "70//" gives nothing.
  if (text.ends_with('/')) text.remove_suffix(1);
  int id = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, id);
  // The number must fill the text, so "70x" fails, as do an empty text and a number too large for
  // an int. The parser would accept a minus sign, hence the separate test.
  const bool whole = !text.starts_with('-') && error == std::errc() && stop == end;
  return whole ? std::optional(id) : std::nullopt;
}

// Fits an action that takes an id to the signature of the verb table. Without a readable id the
// action is not run, and the false makes DispatchURL report the link.
template <void (*kAction)(int id)>
bool WithId(std::string_view rest) {
  const std::optional<int> id = ReadId(rest);
  if (id) kAction(*id);
  return id.has_value();
}

// The dialog manager refuses an id that is not one.
bool Purchase(std::string_view rest) {
  constexpr std::string_view kSubscription = "subscription";
  if (text::StartsWithNoCase(rest, kSubscription)) rest.remove_prefix(kSubscription.size());
  // Counts as understood in any case: "purchase/12" asks for 12 and "purchase/abc" for 0.
  GetDialogManager().StartPurchase(ReadId(rest).value_or(0));
  return true;
}

void Install(int appId) {
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  if (!game) return;
  // The order decides: a game that can be preloaded gets that dialog even when it is subscribed. A
  // game that fits none of the three is passed over in silence.
  if (game->CanPreload()) {
    GetDialogManager().OpenPreloadDialog(appId);
  } else if (game->IsSubscribed()) {
    GetDialogManager().RequestInstall(appId);
  } else if (game->IsPurchasable()) {
    GetDialogManager().OpenStorefront(appId);
  }
}

void Preload(int appId) {
  // An id that is not a game's is ignored, yet the link counts as understood.
  if (GetTovekDoc().IsGame(appId)) GetDialogManager().OpenPreloadDialog(appId);
}

void Run(int appId) {
  if (GetTovekDoc().IsGame(appId)) GetGamesUIModule().LaunchApp(appId);
}

void UpdateNews(int appId) {
  GetProductMarketingManager().ShowAppPage(appId);
}

bool Open(std::string_view rest) {
  // Both names are compared as prefixes, so "main/" works like "main", and a module whose name
  // begins with either word cannot be opened this way.
  if (text::StartsWithNoCase(rest, "storefront")) {
    GetDialogManager().OpenStorefront(0);
  } else if (text::StartsWithNoCase(rest, "main")) {
    GetGamesUIModule().ShowDefaultDialog();
  } else {
    GetModuleLoader().ActivateModuleByName(rest);
  }
  return true;
}

void Backup(int appId) {
  GetTovekStartup().OpenBackupWizard(appId);
}

void Store(int appId) {
  GetDialogManager().OpenStorefront(appId);
}

// The action gets the text after the prefix, and answers false when it cannot make sense of it.
struct UrlVerb {
  std::string_view prefix;
  bool (*action)(std::string_view rest);
};

// The first match wins. No prefix here begins another, so the order is free; a new verb must keep
// it so or stand before the shorter one.
constexpr UrlVerb kUrlVerbs[] = {
    {"purchase/", Purchase},              //
    {"install/", WithId<Install>},        //
    {"preload/", WithId<Preload>},        //
    {"run/", WithId<Run>},                //
    {"updatenews/", WithId<UpdateNews>},  //
    {"open/", Open},                      //
    {"backup/", WithId<Backup>},          //
    {"store/", WithId<Store>},
};

}  // namespace

void CTovekStartup::RunPostLoginTasks() {
  CloseProgressBox();
  // A cache-work dialog that is already on the screen starts its work now that the log-in and the
  // loading are over.
  if (IsCacheWorkDialogVisible()) cacheWorkDialog_->StartWork();
  PostToGamesDialog(MakeKeyValues(tovek_msg::kRefreshAccountInfoIfPending, tovek_key::kRepeat, 0),
                    kFirstAccountCheckSeconds);
  PostToGamesDialog(MakeKeyValues(tovek_msg::kRefreshAccountInfoIfPending, tovek_key::kRepeat, 1),
                    kRepeatedAccountCheckSeconds);
  // A silent start still does what the command line asks; it leaves out just the dialog that would
  // open by default.
  if (!DispatchCommandLine(os::GetCommandLine()) && !os::HasSwitch("-silent")) OpenFirstDialog();
  // The list is taken out of the member first, so a request that is added while these are served
  // cannot disturb the loop.
  for (const HandedOverRequest& request : std::exchange(earlyRequests_, {}))
    ServeRequest(request);
  GetProductMarketingManager().ShowStartupNews();
}

void CTovekStartup::OpenFirstDialog() {
  if (IsConnectionRateChosen()) return GetGamesUIModule().ShowDefaultDialog();
  // Posted with a short delay, so the box below is put up before the settings page is asked for.
  PostToGamesDialog(MakeKeyValues(tovek_msg::kShowSettingsPage), kSettingsPageSeconds);
  ShowBox("#Tovek_InternetSpeed_Title", "#Tovek_InternetSpeed_Text");
}

bool CTovekStartup::DispatchCommandLine(std::string_view commandLine) {
  const Words words = SplitIntoWords(commandLine);
  // Acts on the first word that means something and ignores the rest, apart from passing the whole
  // line to a launched game as its launch text.
  for (auto word = words.begin(); word != words.end(); ++word) {
    if (text::StartsWithNoCase(*word, kUrlScheme)) {
      DispatchURL(*word);
    } else if (text::EqualsNoCase(*word, "-applaunch")) {
      // Looks at the next word only if there is one: "-applaunch 70" gives 70, and a bare
      // "-applaunch" gives 0, which falls back to the path in the handed-over request.
      const int appId = word + 1 == words.end() ? 0 : text::ParseInt(word[1]);
      if (appId == 0) {
        LaunchHandedOverApp(HandedOverRequest::Read());
      } else if (GetTovekDoc().IsGame(appId)) {
        GetGamesUIModule().LaunchApp(appId, MakeLaunchText(words));
      }
    } else if (text::EqualsNoCase(*word, kShutdownSwitch)) {
      PostQuit();
    } else if (IsThisProgram(words, word) ||
               !GetGamesUIModule().LaunchAppByPath(*word, MakeLaunchText(words))) {
      // Reached when the word is the program's own path or starts no game. The branches above fall
      // through to the true below, even if their launch came to nothing.
      continue;
    }
    return true;
  }
  return false;
}

void CTovekStartup::DispatchURL(std::string_view url) {
  // The limit keeps substr from throwing on a text shorter than the scheme, which leaves an empty
  // request that matches no verb.
  const std::string_view request = url.substr(std::min(url.size(), kUrlScheme.size()));
  const auto verb = std::ranges::find_if(
      kUrlVerbs, [&](const UrlVerb& verb) { return text::StartsWithNoCase(request, verb.prefix); });
  if (verb != std::end(kUrlVerbs) && verb->action(request.substr(verb->prefix.size()))) return;
  skarl2::GetSkarl()->ErrorPrintf("Tovek does not know the link %s\n", std::string(url).c_str());
}

void CTovekStartup::ServeRequest(const HandedOverRequest& request) {
  // Tries the path, then the words, and at last shows the default dialog, so a plain second start
  // brings up the running client.
  if (!LaunchHandedOverApp(request) && !DispatchCommandLine(request.commandLine))
    GetGamesUIModule().ShowDefaultDialog();
}

void CTovekStartup::StopTakingRequests() {
  ipcWindow_.reset();
}

void CTovekStartup::OnWindowMessage(const os::WindowMessage& message) {
  // One that is ending leaves the request where it is, for the sender to take back.
  if (!skarl2::GetSkarl()->IsRunning()) return StopTakingRequests();
  if (message.id == os::kShutdownPlatformMessage) {
    PostQuit();
  } else if (message.id == client_entry::kLaunchRequestMessage) {
    const HandedOverRequest request = HandedOverRequest::Read();
    // Until the modules are up there is nothing to launch a game with, so requests wait for
    // RunPostLoginTasks. A shutdown does not wait, as the log-in may never be completed.
    if (GetModuleLoader().IsInitialized() || AsksToShutDown(request)) {
      ServeRequest(request);
    } else {
      earlyRequests_.push_back(request);
    }
    // Cleared after serving, because a bare "-applaunch" reads the stored request once more.
    HandedOverRequest::Clear();
  } else if (message.id == client_entry::kShowMainDialogMessage) {
    GetGamesUIModule().ShowDefaultDialog();
  }
}
