// The whole client, from an empty home. A UI script fills in the long forms; the rest is real keys
// and clicks.

#include <csignal>

#include "tests/journeys/Journey.h"
#include "tests/journeys/Marks.h"
#include "tests/journeys/UiScript.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace desktop;

constexpr char kName[] = "robin";
constexpr char kFirstPassword[] = "first-secret";
constexpr char kSecondPassword[] = "second-secret";
constexpr char kCard[] = "5555555555554444";

// Pages that are left with Enter. The script only watches for them.
const Words kAfterTheOrder = {"PurchaseWizard.PurchaseSubBillingInfoReview.PrintButton",
                              "PurchaseWizard.InstallSubChooseApps",
                              "PurchaseWizard.InstallSubComplete"};
const Words kBackupPages = {
    "BackupWizard.BackupSelectGamesPage", "BackupWizard.BackupSelectDirectoryPage",
    "BackupWizard.BackupSelectOptionsPage", "BackupWizard.BackupCompletionPage"};

UiScript WriteScript() {
  UiScript script;
  script.CreateAccount(kName, kFirstPassword)
      .Await("QuarnSurveyWizard")
      .Press("QuarnSurveyWizard.QuarnSurveyOverview.SurveyNoRadio")
      .Press("QuarnSurveyWizard.NextButton");
  script.Buy(kCard);
  for (const Words& pages : {kAfterTheOrder, kBackupPages}) {
    for (const std::string& page : pages)
      script.Await(page);
  }
  script.Await("DialogSettings")
      .Press("DialogSettings.Sheet.AccountPage.NoPersonalInfoCheck")
      .Press("DialogSettings.Sheet.AccountPage.ChangePasswordButton")
      .Await("ChangePasswordWizard.SubChangePasswordChangePassword")
      .Await("ChangePasswordWizard.SubChangePasswordComplete")
      .Press("ChangePasswordWizard.FinishButton")
      .Press("DialogSettings.OKButton");
  return script;
}

// Until the script has got past a statement with these words.
void AwaitScript(const std::string& words) {
  if (!Eventually([&] { return ReadFile("trace.txt").find(words) != std::string::npos; }))
    throw std::runtime_error("the script did not reach " + words + ":\n" + ReadFile("trace.txt"));
}

void EnterThrough(const std::string& title, const Words& pages) {
  for (const std::string& page : pages) {
    AwaitScript(page);
    AwaitWindow(title).Press({"Return"});
  }
  if (!Closes(title)) throw std::runtime_error(title + " stays open");
}

void ExpectNoSecretInTheDataFolder() {
  fs::remove_all("testscripts");
  fs::remove("trace.txt");
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(DataFolder())) {
    const std::string content = file.is_regular_file() ? ReadFile(file) : "";
    for (const char* secret : {kFirstPassword, kSecondPassword, kCard})
      EXPECT_EQ(content.find(secret), std::string::npos) << secret << " is in " << file;
  }
}

TEST(NewUserTest, FromAnEmptyHomeToAGameOfOnesOwnAndBackAgain) {
  desktop::Start();
  unsetenv("QT_QPA_PLATFORM");
  WriteFile("Catalogue/Service.qdf", "Service { KilobytesPerSecond 8192 }");
  MarkImage("Tovek/pages/button_buy");
  MarkImage("Tovek/pages/cover");  // Not shown; the pages take their buttons from beside it.
  MarkImage("Catalogue/Icons/skyward-freight");
  Program client(Tovek(WriteScript().Save()));
  AwaitScript("QuarnSurveyWizard.NextButton PressButton");
  ASSERT_TRUE(Closes("Hardware survey"));

  // A double click on a game that is for sale leads to its page in the store.
  const Window library = AwaitWindow(kLibraryTitle);
  library.DoubleClick(AwaitMark(library));
  const Window store = AwaitWindow("Tovek Store");
  store.Click(AwaitMark(store));
  EnterThrough("Buy Skyward Freight", kAfterTheOrder);
  PlayAndQuit("Skyward Freight");

  EXPECT_GE(fs::file_size("Caches/skyward-freight.tvc"), 24'000'000u);

  library.RightClick(AwaitMark(library));
  AwaitMenu();
  Xdotool({"key", "b", "Return"});  // "Back up..."
  EnterThrough("Back up games", kBackupPages);
  EXPECT_NE(ReadFile("Backups/TovekBackup Skyward Freight.exe").find("skyward-freight.tvc"),
            std::string::npos);

  EXPECT_EQ(Program(Tovek({"tovek://open/settings"})).WaitForExit(), 0);
  const Window change = AwaitWindow("Change password or question");
  change.Press({"Return"});
  AwaitScript("SubChangePasswordChangePassword");
  change.Type(std::string(kFirstPassword) + '\t' + kSecondPassword + '\t' + kSecondPassword);
  change.Press({"Return"});
  AwaitScript("OKButton PressButton");
  ASSERT_TRUE(Closes("Settings"));

  ExitByTrayMenu();
  ASSERT_EQ(client.WaitForExit(), 0) << client.GetOutput();

  // The settings asked for a log-out on exit. Only the new password opens the account again.
  Program again(Tovek({"tovek://run/220"}));
  const Window login = AwaitWindow(kLoginTitle);
  login.Type(kFirstPassword);
  login.Press({"Return"});
  AwaitWindow("Cannot log in").Press({"Return"});
  ASSERT_TRUE(Closes("Cannot log in"));
  login.Type(kSecondPassword);
  login.Press({"Return"});
  PlayAndQuit("Skyward Freight");
  EXPECT_EQ(ReadFile("errorlogs/errorlog00001.txt"), "");
  again.Signal(SIGTERM);
  EXPECT_EQ(again.WaitForExit(), 0) << again.GetOutput();
  ExpectNoSecretInTheDataFolder();
}

}  // namespace
}  // namespace test
