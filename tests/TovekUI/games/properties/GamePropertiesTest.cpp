/*
 * Drives the game properties window as a user would: a message to the library opens it, named
 * controls are clicked, and then labels, calls counted by the scripted engine and stored values
 * are compared. The fixture prepares one installed game and one that is merely listed, so a test
 * can pick either state by its id. The helpers look the window up anew on each call instead of
 * keeping a pointer, so apart from the lookup itself they need it to be open.
 */
#include "TovekUI/games/install/InstallAppWizard.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/games/properties/GameLaunchOptionsDialog.h"
#include "TovekUI/games/properties/GamePropertiesDialog.h"
#include "TovekUI/games/properties/InstallDirextXDialog.h"
#include "TovekUI/shared/ConfirmPasswordDialog.h"
#include "TovekUI/shared/ContentProvider.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/text/ComboBox.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using namespace sample;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kAddOn = 500;

class GamePropertiesTest : public ClientTest {
 protected:
  // Runs before SetUp, so the second game and the subscription list are already in place when the
  // base class sets up the client.
  GamePropertiesTest() : ClientTest(Fonts::kReal) {
    AddGame(kAddOn, "Night & Tide",
            R"("caches" "30010" "developer" "Rod & Reel" "homepage" "ftp://files.example/")");
    os::ReplaceFile(os::DataFolder() / "Catalogue/Subscriptions.qdf",
                    R"("Subscriptions" { "4" { "name" "Cafe" "forSale" "1" } })");
  }

  void SetUp() override {
    ClientTest::SetUp();
    // The other game stays without local files until a test installs it.
    Install(kFreeGame);
  }

  // The message is only posted, so Settle must let it be handled before the window is looked up.
  // An id without a game, such as 999, gives null.
  CGamePropertiesDialog* Open(int appId = kFreeGame) {
    Library().PostMessage(&Library(), MakeKeyValues("GameProperties", "gameID", appId));
    Settle();
    return Dialog();
  }
  static CGamePropertiesDialog* Dialog() { return ShownWindow<CGamePropertiesDialog>(); }
  static std::string Shown(std::string_view label) {
    return Find<Label>(*Dialog(), label).GetText();
  }
  static void ChooseUpdates(bool on) {
    // Item 0 keeps the game updated, item 1 stops that.
    Find<ComboBox>(*Dialog(), "UpdateCombo").ActivateItem(on ? 0 : 1);
    Wait(100);
  }
  static void PressDelete(std::string_view answer) {
    Click(*Dialog(), "DeleteCacheButton");
    AnswerBox(answer);
  }
};

TEST_F(GamePropertiesTest, AnInstalledGameIsShownOnceAndCanBePlayed) {
  EXPECT_FALSE(Open(999));
  CGamePropertiesDialog* dialog = Open();
  // Asking again for the same game must bring back the window already open, not a second one.
  EXPECT_EQ(Open(), dialog);
  ExpectComplete(*dialog, "properties");
  EXPECT_EQ(Shown("StatusLabel"), TextOf("#TovekUI_GamePropertiesContent_ReadyToPlay"));
  EXPECT_EQ(Shown("DeveloperInfo"), "Low Water Games");
  EXPECT_EQ(Shown("CacheUsageInfo"), "100%");
  EXPECT_EQ(Shown("DiskUsageInfo"), std::to_string(Game(kFreeGame).GetPrimaryCacheSize()) + " MB");
  Click(*dialog, "HomepageLabel");
  EXPECT_THAT(openedOutside, ElementsAre("https://lantern-tide.example/"));

  Click(*dialog, "PlayButton");
  EXPECT_FALSE(Dialog());
  // The window is gone at once, but the launch may reach the engine later, hence a wait instead of
  // a plain count.
  EXPECT_TRUE(WaitUntil([&] { return engine.CallCount(TovekLaunchApp) == 1; }));
}

TEST_F(GamePropertiesTest, WhatCannotBeDoneIsOff) {
  EXPECT_THAT(ShownText(*Open(kAddOn)), HasSubstr("Rod & Reel"));
  EXPECT_EQ(Shown("DiskUsageInfo"), TextOf("#Tovek_DiskUsageNone"));
  for (const char* name : {"UpdateCombo", "DeleteCacheButton", "BackupFilesButton"})
    EXPECT_FALSE(FindControl(*Dialog(), name).IsEnabled()) << name;
  // This homepage is an ftp address, and clicking it must open nothing, unlike the https one of
  // the installed game.
  Click(*Dialog(), "HomepageLabel");
  EXPECT_TRUE(openedOutside.empty());

  GoOffline();
  // This game is installed, so here it is being offline that turns the choice off.
  EXPECT_FALSE(FindControl(*Open(), "UpdateCombo").IsEnabled());
}

TEST_F(GamePropertiesTest, TheStatusFollowsTheDownloadAndTheLaunch) {
  std::uint64_t received = 5'000'000;
  // The local is captured by reference, so changing it below changes what the next poll is told.
  engine.Replace(TovekGetAppUpdateStats,
                 [&](int32_t, EngineUpdateKind, EngineUpdateStats* stats, EngineError*) {
                   *stats = {.total = received, .done = 1};
                   return true;
                 });
  Open();
  EXPECT_EQ(Shown("StatusLabel"), TextOf("#TovekUI_GamePropertiesContent_RequiresUpdate"));
  received += 1'000'000;
  Wait(3200);
  // Only the start of the rate is compared, as the rest depends on the exact time between polls.
  // If the total counts bytes, a million in 3.2 seconds makes 2.5 million bits a second.
  EXPECT_THAT(Shown("StatusLabel"), HasSubstr("Updating at 2."));
  GetContentProvider().SetProviderId(kFreeGame);
  received = 0;
  Wait(3200);
  EXPECT_EQ(Shown("CacheUsageInfo"), "0%");
  EXPECT_EQ(Shown("StatusLabel"), TextOf("#TovekUI_GamePropertiesContent_Launching"));
}

TEST_F(GamePropertiesTest, UpdatesAreSwitchedAndAFailureIsUndone) {
  Open();
  ChooseUpdates(true);
  // Choosing what already holds must not reach the engine.
  EXPECT_EQ(engine.CallCount(TovekStartLoadingCache), 0);

  // One call uses the failure up: the same choice succeeds further down without a reset.
  engine.Fail(TovekStopLoadingCache, EngineCode::kUnknown, "Stuck.");
  ChooseUpdates(false);
  EXPECT_EQ(ShownBox()->GetTitle(), "Tovek - Error stopping preloader");
  EXPECT_EQ(AnswerBox(), "Stuck.");
  // After the error the list must show the state that still holds, not the one that was asked for.
  EXPECT_EQ(Find<ComboBox>(*Dialog(), "UpdateCombo").GetActiveItem(), 0);

  ChooseUpdates(false);
  EXPECT_FALSE(ShownBox());
  EXPECT_EQ(Shown("UpdateInfoText"), TextOf("#Tovek_GameProperties_NeverUpdateInfo"));

  engine.Fail(TovekStartLoadingCache, EngineCode::kCacheNeedsValidation);
  ChooseUpdates(true);
  EXPECT_TRUE(GetTovekStartup().IsCacheWorkDialogVisible());
}

TEST_F(GamePropertiesTest, OnlyAConfirmedDeletionStopsUpdatesAndPlayInstallsAgain) {
  Open();
  // Cancelling first shows that the single stop call counted below comes from the confirmed
  // deletion.
  PressDelete("CancelButton");
  EXPECT_EQ(engine.CallCount(TovekStopLoadingCache), 0);
  PressDelete("OKButton");
  EXPECT_EQ(engine.CallCount(TovekStopLoadingCache), 1);
  EXPECT_EQ(Shown("DiskUsageInfo"), TextOf("#Tovek_DiskUsageNone"));
  ExpectComplete(*Dialog(), "properties-deleted");

  Click(*Dialog(), "PlayButton");
  Click(*ShownWindow<CInstallAppWizard>(), "NextButton");
  EXPECT_TRUE(WaitUntil([] { return Game(kFreeGame).IsContentComplete(); }));
}

TEST_F(GamePropertiesTest, FilesThatAnotherGameUsesStay) {
  Install(kAddOn);
  Click(*Open(), "DeleteCacheButton");
  EXPECT_THAT(ShownText(*ShownBox()), HasSubstr("Night & Tide"));
  // The box's own text is matched only up to the ampersand, along with the line break and indent
  // that put the name on its own row.
  EXPECT_THAT(AnswerBox(), HasSubstr("\n            Night"));
  EXPECT_TRUE(Game(kFreeGame).HasLocalCache());
}

TEST_F(GamePropertiesTest, ACafeAccountDeletesOnlyWithItsPassword) {
  engine.Subscribe(CTovekDoc::GetCyberCafeSubscriptionId());
  Refresh();
  Open();
  PressDelete("OKButton");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CyberCafe_FeatureLocked"));

  // With a remembered password the locked message gives way to a password prompt, and the files
  // stay until that prompt is answered.
  GetTovekDoc().SetCurrentUser(ScriptedEngine::kUser, /*rememberPassword=*/true);
  PressDelete("OKButton");
  EXPECT_TRUE(Game(kFreeGame).HasLocalCache());
  Fill(*ShownWindow<CConfirmPasswordDialog>(), "PasswordEdit", ScriptedEngine::kPassword);
  Click(*ShownWindow<CConfirmPasswordDialog>(), "OKButton");
  EXPECT_FALSE(Game(kFreeGame).HasLocalCache());
}

TEST_F(GamePropertiesTest, OnlyOKStoresTheLaunchOptions) {
  struct Case {
    const char *typed, *button, *stored;
  };
  Open();
  // The second round types a different text, so a Cancel that stored it would show as "-other".
  for (const Case& c :
       {Case{"-windowed", "OKButton", "-windowed"}, Case{"-other", "CancelButton", "-windowed"}}) {
    Click(*Dialog(), "LaunchOptionsButton");
    auto& options = *ShownWindow<CGameLaunchOptionsDialog>();
    ExpectComplete(options, "launch-options");
    Fill(options, "LaunchOptions", c.typed);
    Click(options, c.button);
    EXPECT_EQ(AppValue(kFreeGame, "LaunchOptions").GetString(), c.stored);
  }
}

TEST_F(GamePropertiesTest, OnAFullDiskTheLaunchOptionsStayOpenAsTypedAndSaySo) {
  Open();
  Click(*Dialog(), "LaunchOptionsButton");
  // The handle turns false once the window is deleted, so it can be tested after closing where a
  // plain pointer could not.
  const HandleTo<CGameLaunchOptionsDialog> options = ShownWindow<CGameLaunchOptionsDialog>();
  Fill(*options.Get(), "LaunchOptions", "-windowed");
  {
    // The limit ends with this block, so the later attempt to store the same text can succeed.
    const FileSizeLimit fullDisk(1);
    Click(*options.Get(), "OKButton");
  }
  ASSERT_TRUE(ShownBox());
  SaveScreenshot(*ShownBox(), "launch-options-not-saved");
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_LaunchOptionsNotSaved_Info"));
  ASSERT_TRUE(options);
  EXPECT_EQ(options->GetControlString("LaunchOptions"), "-windowed");
  // A failed save must not leave the new value readable either.
  EXPECT_EQ(AppValue(kFreeGame, "LaunchOptions").GetString(), std::nullopt);

  Click(*options.Get(), "OKButton");
  Settle();
  EXPECT_FALSE(options);
  EXPECT_EQ(AppValue(kFreeGame, "LaunchOptions").GetString(), "-windowed");
}

TEST_F(GamePropertiesTest, TheDirectXPromptGoesWhenItIsClosed) {
  const HandleTo<Frame> prompt = new CInstallDirextXDialog(nullptr);
  prompt->SetDialogVariable("game", "Skyward Freight");
  prompt->Activate();
  Settle();
  ExpectComplete(*prompt.Get(), "directx-prompt");
  PressKey(KeyCode::kEnter);
  // Nothing here deletes the prompt; closing it does, and that empties the handle.
  EXPECT_FALSE(prompt);
}

}  // namespace
}  // namespace test
