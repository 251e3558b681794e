// Opens every window of the client, once with everyday names and once with very long ones.

#include <functional>

#include "TovekUI/accounts/creation/CreationPage.h"
#include "TovekUI/accounts/creation/EmailAddressAlreadyUsedDialog.h"
#include "TovekUI/accounts/creation/WelcomeToTovekDialog.h"
#include "TovekUI/accounts/purchase/DuplicateCCDialog.h"
#include "TovekUI/accounts/receipts/PurchaseReceiptDialog.h"
#include "TovekUI/accounts/recovery/ForgotPasswordWizard.h"
#include "TovekUI/accounts/recovery/RecoveryPage.h"
#include "TovekUI/accounts/settings/ChangeContactEmailWizard.h"
#include "TovekUI/accounts/settings/ChangePasswordWizard.h"
#include "TovekUI/games/backup/BackupWizard.h"
#include "TovekUI/games/drivers/DriverUpdatePageDialog.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/games/properties/GameLaunchOptionsDialog.h"
#include "TovekUI/games/properties/GamePropertiesDialog.h"
#include "TovekUI/games/properties/InstallDirextXDialog.h"
#include "TovekUI/games/properties/InstallExplanationDialog.h"
#include "TovekUI/games/survey/QuarnSurveyWizard.h"
#include "TovekUI/shared/ConfirmPasswordDialog.h"
#include "TovekUI/shared/TovekProgressDialog.h"
#include "TovekUI/shell/login/RefreshLoginDialog.h"
#include "TovekUI/shell/login/UseOfflineModeDialog.h"
#include "TovekUI/shell/root/NotifyTrayHintDialog.h"
#include "TovekUI/shell/root/TovekRootDialog.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/layout/BuildGroup.h"
#include "skarl2/controls/pickers/DirectorySelectDialog.h"
#include "skarl2/controls/sheets/PropertySheet.h"
#include "tests/TovekUI/shell/gallery/CommandFaults.h"
#include "tests/TovekUI/shell/gallery/KeyboardFaults.h"
#include "tests/TovekUI/shell/gallery/Sources.h"
#include "tests/support/client/ShellTest.h"
#include "tests/support/toolkit/LayoutFaults.h"

namespace test {
namespace {

using namespace skarl2;
using namespace sample;
using testing::IsEmpty;

constexpr std::string_view kLongName =
    "The Remarkable Voyages of Wilhelmina Marsh: Homeward Edition";
constexpr std::string_view kLongAddress =
    "wilhelmina.marsh-hammersmith@harbourmasters-guild.example.com";

enum class NameLength { kEveryday, kLong };

class GalleryTest : public ShellTest, public testing::WithParamInterface<NameLength> {
 protected:
  GalleryTest() : ShellTest(Fonts::kReal) {}

  void SetUp() override {
    if (HasLongNames()) LengthenNames();
    // Pages that are at work stay so.
    engine.Hold(TovekCreateAccount);
  }

  void StartWithGames() {
    Start({"-silent"});
    engine.Subscribe(kBoxSubscription);
    Install(kFreeGame);
    for (Panel* window : ShownWindows())
      window->SetVisible(false);
  }

  static bool HasLongNames() { return GetParam() == NameLength::kLong; }
  static std::string Address() {
    return std::string(HasLongNames() ? kLongAddress : ScriptedEngine::kEmail);
  }

  void LengthenNames() {
    for (const char* file : {"Subscriptions.qdf", "Apps/lantern-tide.qdf", "Apps/ember-hollow.qdf",
                             "Apps/glass-orchard.qdf", "Apps/skyward-freight.qdf"}) {
      std::string content = ReadFile(ClientFolder() / "Catalogue" / file);
      for (const char* name : {"Lantern Tide", "Ember Hollow", "Glass Orchard: First Frost",
                               "Skyward Freight", "Collector's Box"}) {
        content = text::ReplaceAll(content, name, kLongName);
      }
      WriteFile(std::string("Catalogue/") + file, content);
    }
    engine.Replace(TovekGetCurrentEmailAddress,
                   [](char* address, uint32_t size, uint32_t* length, EngineError*) {
                     *length = static_cast<uint32_t>(kLongAddress.copy(address, size - 1));
                     return true;
                   });
  }

  // Opens a window, looks at it or at each of its pages, and takes it away. `open` may look at
  // further states itself.
  void Exhibit(const std::string& name, const std::function<void()>& open) {
    SCOPED_TRACE(name);
    open();
    Settle();
    ASSERT_FALSE(ShownWindows().empty());
    if (auto* wizard = ShownWindow<WizardPanel>()) {
      LookAtPages(*wizard, name);
    } else if (auto* dialog = dynamic_cast<PropertyDialog*>(&Front())) {
      LookAtPages(*dialog->GetPropertySheet(), name);
    } else {
      Look(name);
    }
    while (!ShownWindows().empty())
      PutAway(Front());
  }

  static Panel& Front() {
    Settle();
    return *ShownWindows().at(ShownWindows().size() - 1);
  }

  static void PutAway(Panel& window) {
    GetInput()->ReleaseAppModalPanel();
    window.SetVisible(false);
    if (dynamic_cast<WizardPanel*>(&window)) window.MarkForDeletion();
    Settle();
  }

  void LookAtPages(WizardPanel& wizard, const std::string& name) {
    Look(name + '-' + std::string(wizard.GetCurrentSubPanel()->GetName()), wizard);
    const Panel* first = wizard.GetCurrentSubPanel();
    for (Panel* child : wizard.GetChildren()) {
      auto* page = dynamic_cast<WizardSubPanel*>(child);
      if (!page || page == first) continue;
      wizard.GetCurrentSubPanel()->SetVisible(false);
      wizard.SetNextButtonText(std::nullopt);
      wizard.ActivateNextSubPanel(page);
      Look(name + '-' + std::string(page->GetName()), wizard);
      if (&Front() != &wizard) PutAway(Front());
    }
  }

  void LookAtPages(PropertySheet& sheet, const std::string& name) {
    for (int page = 0; page < sheet.GetNumPages(); ++page) {
      sheet.ChangeActiveTab(page);
      Look(name + '-' + std::to_string(page));
    }
  }

  void Look(const std::string& name) { Look(name, Front()); }
  void Look(const std::string& name, Panel& window) {
    SCOPED_TRACE(name);
    Settle();
    // A button that sent what no class takes would have done nothing.
    EXPECT_THAT(Automation().TakeDebugOutput(),
                testing::Not(testing::HasSubstr(" takes no command ")));
    EXPECT_THAT(FindCommandFaults(window), IsEmpty());
    NoteLayouts(window);
    if (HasLongNames()) return ExpectRoomForLongNames(window, "long-" + name);
    ExpectComplete(window, "gallery-" + name);
    // A page that is at work shows its progress in a window in front.
    if (&Front() == &window) {
      EXPECT_THAT(FindKeyboardFaults(window), IsEmpty());
    }
  }

  // A label of one line may shorten a long name, and nothing else may give way.
  void ExpectRoomForLongNames(Panel& window, const std::string& name) {
    std::vector<std::string> faults = FindLayoutFaults(window);
    std::erase_if(faults, [&](const std::string& fault) {
      if (!fault.ends_with(" cuts its text")) return false;
      auto& label = Find<Label>(window, fault.substr(0, fault.find(' ')));
      return !label.IsWrapping() &&
             text::ToLower(label.GetText()).find("wilhelmina") != std::string::npos;
    });
    EXPECT_THAT(faults, IsEmpty());
    EXPECT_LE(window.GetWide(), Root().GetWide());
    SaveScreenshot(window, name);
  }

  void NoteLayouts(Panel& panel) {
    if (!panel.IsVisible()) return;
    if (auto* editable = dynamic_cast<EditablePanel*>(&panel)) {
      const std::string layout = editable->GetBuildGroup()->GetResourceName();
      if (!layout.empty()) shownLayouts.insert(layout);
    }
    for (Panel* child : panel.GetChildren())
      NoteLayouts(*child);
  }

  // The layouts whose file names begin like that.
  static std::vector<std::string> LayoutsNamed(std::string_view start) {
    std::vector<std::string> layouts;
    for (const std::string& layout : FindLayoutFiles()) {
      if (NameOf(layout).starts_with(start)) layouts.push_back(layout);
    }
    return layouts;
  }
  static std::string NameOf(const std::string& layout) {
    return std::filesystem::path(layout).stem();
  }

  void ExhibitWelcome(const std::string& name);
  void ExhibitShell();
  void ExhibitAccounts();
  void ExhibitPurchases();
  void ExhibitGames();

  Names shownLayouts;
};

void GalleryTest::ExhibitShell() {
  Exhibit("login", [&] { startup.OpenLoginDialog(Address()); });
  Exhibit("login-again", [] {
    auto* dialog = new CRefreshLoginDialog;
    dialog->ShowTicketExpired();
    dialog->Activate();
  });
  Exhibit("confirm", [] { (new CConfirmPasswordDialog(nullptr))->ActivateCentered(); });
  Exhibit("menu", [] { (new CTovekRootDialog)->Activate(); });
  Exhibit("tray-hint", [] { (new CNotifyTrayHintDialog)->Activate(); });
  Exhibit("progress", [] {
    (new CTovekProgressDialog(nullptr, "Progress", "#TovekUI_TovekProgress_Title",
                              "#TovekUI_CreatingAccount"))
        ->Activate();
  });
  for (const std::string module : {"games", "storefront", "monitor", "news", "settings"})
    Exhibit(module, [&] { startup.DispatchURL("tovek://open/" + module); });
  for (const auto status :
       {EngineOfflineStatus::kOffline, EngineOfflineStatus::kOfflineFileSystem}) {
    Exhibit("offline-" + std::to_string(static_cast<int>(status)), [&] {
      engine.SetOfflineStatus(status);
      GetTovekDoc().LoadOfflineState();
      (new CUseOfflineModeDialog(nullptr))->Activate();
    });
  }
}

void GalleryTest::ExhibitWelcome(const std::string& name) {
  Exhibit(name, [] {
    auto* wizard = new CWelcomeToTovekDialog;
    SetKeys(*wizard->GetWizardData(), creation_key::kAccountName, "alice", creation_key::kPassword,
            "open-sesame", creation_key::kEmail, Address());
    wizard->RunFromIntro();
  });
}

void GalleryTest::ExhibitAccounts() {
  ExhibitWelcome("create");
  Exhibit("address-used", [&] { (new CEmailAddressAlreadyUsedDialog(&Root()))->DoModal(); });
  for (const bool hasQuestion : {true, false}) {
    Exhibit(hasQuestion ? "recovery" : "recovery-by-mail", [&] {
      auto* wizard = new CForgotPasswordWizard(Address());
      wizard->Start();
      SetKeys(*wizard->GetWizardData(), recovery_key::kHasQuestion, hasQuestion,
              recovery_key::kQuestion, ScriptedEngine::kQuestion, recovery_key::kEmail, Address());
    });
  }
  Exhibit("password", [] {
    auto* wizard = new CChangePasswordWizard;
    wizard->Start();
    wizard->GetWizardData()->SetString("outcome", "#Tovek_ChangeSecretQuestionSuccessful");
  });
  Exhibit("address", [] {
    auto* wizard = new CChangeContactEmailWizard(nullptr);
    wizard->Start();
    wizard->GetWizardData()->SetString("email", Address());
  });
}

void GalleryTest::ExhibitPurchases() {
  Exhibit("purchase", [] {
    GetDialogManager().StartPurchase(kPreorderSubscription);
    SetKeys(*ShownWindow<WizardPanel>()->GetWizardData(), "CardHolderName", "Alice Marsh",
            "CardType", "Visa", "CardNumber", ScriptedEngine::kTestCard, "ExpirationMonth", "06",
            "ExpirationYear", "2031", "Address", "12 Quay Lane", "City", "Port Ash", "State", "OR",
            "PostCode", "98362", "Country", "United States", "TotalCostInCents", 1995);
  });
  Exhibit("same-card", [&] { (new CDuplicateCCDialog(&Root()))->DoModal(); });
  GetTovekDoc().AddReceipt(kBoxSubscription, {.paymentKind = PaymentKind::kCreditCard,
                                              .confirmationCode = "K7Q2M9X4TB5D",
                                              .cardType = CardType::kAmericanExpress,
                                              .cardLastFourDigits = "0005",
                                              .cardHolderName = "Alice Marsh",
                                              .billingPostCode = "98362",
                                              .transactionDate = "06/15/31",
                                              .transactionTime = "14:05:09",
                                              .priceWithoutTax = 4995,
                                              .tax = 440});
  for (const std::string& layout : LayoutsNamed("Receipt_")) {
    Exhibit(NameOf(layout), [&] {
      auto* dialog = new CPurchaseReceiptDialog(nullptr, "Receipt");
      dialog->ShowReceipt(kBoxSubscription, layout);
      dialog->Activate();
    });
  }
}

void GalleryTest::ExhibitGames() {
  Exhibit("properties", [] { (new CGamePropertiesDialog(nullptr, kFreeGame))->Activate(); });
  Exhibit("launch-options", [] { (new CGameLaunchOptionsDialog(kFreeGame))->Activate(); });
  Exhibit("explanation", [] {
    WriteFile("tovek/games/" + Game(kModHost).GetName().str() + " install.html",
              "<p>Bring a lamp.</p>");
    (new CInstallExplanationDialog(nullptr, kModHost))->Activate();
  });
  Exhibit("install", [] { GetDialogManager().OpenInstallWizard(kModHost); });
  Exhibit("directx", [] {
    auto* dialog = new CInstallDirextXDialog(nullptr);
    dialog->SetDialogVariable("game", Game(kFreeGame).GetName());
    dialog->Activate();
  });
  for (const auto kind : {DriverWarningKind::kUnsupported, DriverWarningKind::kUnknown,
                          DriverWarningKind::kOutdated}) {
    Exhibit("driver-" + std::to_string(static_cast<int>(kind)), [&] {
      (new CDriverUpdatePageDialog(nullptr, "DriverUpdatePageDialog"))
          ->ShowDriverPage(kind, Game(kFreeGame), {}, {}, "https://support.tovek.example");
    });
  }
  Exhibit("survey", [] { (new CQuarnSurveyWizard(nullptr))->RunSurvey(); });
  Exhibit("backup", [] { (new CBackupWizard(nullptr))->StartBackup(kFreeGame); });
  Exhibit("folder", [] {
    auto* picker = new DirectorySelectDialog(nullptr, "#Tovek_SelectBackupDirectory_Title");
    picker->SetStartDirectory("/");
    picker->ActivateCentered();
  });
  Exhibit("preload-delete", [&] {
    GetDialogManager().OpenPreloadDialog(kPreorderOrPreload);
    auto& dialog = dynamic_cast<Frame&>(Front());
    for (const std::string& layout : LayoutsNamed("PreloadSubscription_")) {
      dialog.SetControlVisible("PauseButton", false);
      dialog.SetControlVisible("CancelButton", false);
      dialog.LoadControlSettings(layout);
      dialog.RequestFocusNext();
      Look(NameOf(layout));
    }
    dialog.OnCommand("CancelPreloading");
  });
  Exhibit("cache-work", [&] {
    engine.Hold(TovekRepairOrDecryptCaches, 0.4f);
    startup.RunCacheWork(kFreeGame, /*activate=*/true, /*decrypt=*/false);
  });
  Exhibit("launch-waiting", [&] {
    engine.Hold(TovekWaitForAppReadyToLaunch);
    Library().LaunchGame(kFreeGame, {}, /*checkVideoDriver=*/false);
    Look("launch");
    Wait(3000);
    engine.Hold(TovekWaitForAppReadyToLaunch, 0.4f);
    Wait(1100);
  });
}

TEST_P(GalleryTest, EveryWindowIsCompleteAndEveryLayoutIsShown) {
  ExhibitWelcome("welcome");
  StartWithGames();
  engine.Hold(TovekStartLoadingCache, 0.4f);
  ExhibitAccounts();
  ExhibitPurchases();
  ExhibitGames();
  ExhibitShell();  // Last, since it ends offline.

  EXPECT_THAT(Without(FindLayoutFiles(), shownLayouts), IsEmpty()) << "never shown";
  EXPECT_THAT(Without(shownLayouts, FindLayoutFiles()), IsEmpty()) << "no such file";
}

INSTANTIATE_TEST_SUITE_P(, GalleryTest, testing::Values(NameLength::kEveryday, NameLength::kLong),
                         [](const auto& test) {
                           return test.param == NameLength::kLong ? "LongNames" : "EverydayNames";
                         });

using WizardKeysTest = LoggedOutClientTest;

TEST_F(WizardKeysTest, AHotkeyLeadsBackFromARadioGroupThatKeepsTab) {
  auto* wizard = new CForgotPasswordWizard({});
  wizard->Start();
  Settle();
  PressKey(KeyCode::kDown);
  PressKey(KeyCode::kEnter);
  ASSERT_EQ(wizard->GetCurrentSubPanel()->GetName(), recovery_page::kAccountName);
  PressKeys({KeyCode::kLeftAlt, KeyCode::kB});
  EXPECT_EQ(wizard->GetCurrentSubPanel()->GetName(), recovery_page::kResetType);
}

}  // namespace
}  // namespace test
