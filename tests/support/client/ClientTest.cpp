/*
 * Puts the client's shared objects into a fresh state for each test, sets them beside a scripted
 * engine and offers steps such as logging in or installing a game. The constructor renews the
 * objects and replaces the desktop opener, and the destructor puts the opener back. The steps
 * change the engine first and end in Refresh, which carries the change into the document and the
 * library. The free functions read texts, answer message boxes and check whole windows.
 */
#include "tests/support/client/ClientTest.h"

#include <memory>
#include <stdexcept>

#include "Interfaces/Text.h"
#include "TovekUI/games/drivers/VideoDriverManager.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/ContentProvider.h"
#include "TovekUI/shared/DamagedFiles.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/monitor/MonitorUIModule.h"
#include "TovekUI/shell/news/ProductMarketingManager.h"
#include "TovekUI/shell/startup/Notifications.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/files/DamagedFile.h"
#include "host/os/processes/CommandLine.h"
#include "tests/support/toolkit/LayoutFaults.h"

namespace test {

using namespace skarl2;

namespace {

// Each object is destroyed and built again in place before the next one is touched, so its address
// stays the same.
template <typename... Objects>
void Renew(Objects&... objects) {
  ((std::destroy_at(&objects), std::construct_at(&objects)), ...);
}

}  // namespace

std::string TextOf(std::string_view token) {
  const std::optional<std::u16string_view> found = GetLocalize()->FindToken(token);
  if (!found) throw std::runtime_error("no text for " + std::string(token));
  return text::ToNarrow(*found);
}

std::string TextOf(std::string_view token, std::string_view value) {
  std::string format = TextOf(token);
  if (format.find("%s1") != std::string::npos) return text::ReplaceAll(format, "%s1", value);
  // In "Install %game% now" the percent signs are at 8 and 13, so 13 - 8 + 1 = 6 characters are
  // replaced, both signs included.
  const std::size_t open = format.find('%');
  return format.replace(open, format.find('%', open + 1) - open + 1, value);
}

MessageBox* ShownBox() {
  Settle();
  return ShownWindow<MessageBox>();
}

std::string AnswerBox(std::string_view buttonName) {
  MessageBox* box = ShownBox();
  if (!box) return {};
  // The text is copied first, because the click may close the box.
  std::string message = box->GetText();
  Click(*box, buttonName);
  return message;
}

void ExpectComplete(Panel& window, std::string_view screenshotName) {
  Settle();
  EXPECT_THAT(ShownText(window), testing::Not(testing::HasSubstr("#Tovek")));
  EXPECT_THAT(Automation().TakeMissingResources(), testing::IsEmpty());
  EXPECT_THAT(FindLayoutFaults(window), testing::IsEmpty()) << screenshotName;
  SaveScreenshot(window, screenshotName);
}

void AddGame(int appId, std::string_view name, std::string_view moreKeys) {
  // The views are copied into strings because "%s" needs a terminating null, which a string_view
  // does not promise.
  WriteFile(text::Format("Catalogue/Apps/game-%d.qdf", appId),
            text::Format(R"("app" { "id" "%d" "name" "%s" "program" "sample-game" %s })", appId,
                         std::string(name).c_str(), std::string(moreKeys).c_str()));
}

LoggedOutClientTest::LoggedOutClientTest(Fonts fonts) : ToolkitTest(fonts) {
  os::SetArguments({});
  // Notifications still queued from an earlier test are dropped here.
  while (PopNotification())
    continue;
  Renew(GetModuleLoader(), GetTovekDoc(), GetDialogManager(), GetEngineErrorReporter(),
        GetGamesUIModule(), GetContentProvider(), GetMonitorUIModule(),
        GetProductMarketingManager(), GetUsageStatsReporter(), GetVideoDriverManager(),
        GetAcquisitionSession());
  InstallDamagedFilePolicy();  // As the client's entry does.
  GetLocalize()->AddFile(*GetFileSystem(), "Resource/platform_%language%.txt");
  GetLocalize()->AddFile(*GetFileSystem(), "Public/tovekui_%language%.txt");
  // The lambda holds `this`, so the destructor must put the kept opener back before the fixture is
  // gone.
  realOpener_ = os::SetOutsideOpener([this](std::string_view target) {
    openedOutside.emplace_back(target);
    return desktopOpens;
  });
}

LoggedOutClientTest::~LoggedOutClientTest() {
  Renew(GetTovekStartup());  // Its calls and locks belong to this test's engine and home.
  skarl2::SetDamagedFilePolicy({});
  os::SetDamagedFileHandler({});
  os::SetOutsideOpener(std::move(realOpener_));
}

void LoggedOutClientTest::LogIn(bool rememberPassword) {
  engine.LogIn(ScriptedEngine::kUser, rememberPassword);
  GetTovekDoc().LoadOfflineState();
  GetTovekDoc().SetCurrentUser(ScriptedEngine::kUser, rememberPassword);
  Refresh();
}

void LoggedOutClientTest::Refresh() {
  GetTovekDoc().RefreshAfterLogin();
  GetGamesUIModule().RefreshGamesList();
  Settle();
  // Calls made up to here are forgotten, so a test sees just what the engine is asked after the
  // refresh.
  engine.ForgetCalls();
}

void LoggedOutClientTest::Install(int appId) {
  engine.Install(appId);
  Refresh();
}

void LoggedOutClientTest::GoOffline() {
  engine.SetOfflineStatus(EngineOfflineStatus::kOffline);
  GetTovekDoc().LoadOfflineState();
  Refresh();
}

CGameInfo& LoggedOutClientTest::Game(int appId) {
  CGameInfo* game = GetTovekDoc().FindGame(appId);
  if (!game) throw std::runtime_error("no game has the id " + std::to_string(appId));
  return *game;
}

CGamesDialog& LoggedOutClientTest::Library() {
  CTovekGamesUIModule& module = GetGamesUIModule();
  // The constructor renews the module, so the first call in a test links it and gives it a parent.
  // Once it is ready, later calls go straight to the dialog.
  if (!module.IsReady()) {
    module.LinkModules({});
    module.SetParentPanel(Root().GetRuntimePanel());
    Settle();
  }
  return *module.GetGamesDialog();
}

}  // namespace test
