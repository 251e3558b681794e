/*
 * Drives the install wizard from the request for a game to its last page, against an engine whose
 * calls are scripted to end, hang or fail, and checks what lands on disk. The wizard and the tests
 * work on one acquisition session, so a test may open the wizard, change `session` and only then
 * press NextButton to see the change take effect. Engine scripts have to be in place before that
 * click, because it starts the loading. Other tests ask the session itself for sizes and cache
 * order, or run the shortcut and language code on a retail folder.
 */
#include "TovekUI/games/install/InstallAppWizard.h"
#include "TovekUI/games/install/RetailFiles.h"
#include "TovekUI/games/install/RetailShortcuts.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/games/properties/InstallExplanationDialog.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/desktop/DesktopEntry.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace sample;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kBaseGame = 20;
constexpr int kMirelle = 30;
constexpr int kOddGame = 90;

class InstallTest : public ClientTest {
 protected:
  InstallTest() : ClientTest(Fonts::kReal) {
    AddGame(kBaseGame, "Brannock", R"("gamedir" "quarn" "megabytes" "2")");
    AddGame(kMirelle, "Mirelle", R"("gamedir" "mirelle" "megabytes" "2")");
    // Resolved against the retail folder, this gamedir leads back to its Quarn folder, which
    // MakeRetailFolder creates. Finding no copy jobs for this game therefore shows that the path
    // was refused, not that nothing was there to copy.
    AddGame(kOddGame, "Rod & Reel", R"("gamedir" "../Old Games/Quarn" "megabytes" "39")");
  }

  static WizardPanel* Wizard() { return ShownWindow<WizardPanel>(); }
  static void Open(int appId) {
    GetDialogManager().RequestInstall(appId);
    Settle();
  }
  static void Begin(int appId) {
    Open(appId);
    Click(*Wizard(), "NextButton");
  }
  // Wizard() is dereferenced at each poll, so the wizard has to stay open until the last page or
  // the timeout comes.
  static bool Completes() {
    return WaitUntil(
        [] { return Wizard()->GetCurrentSubPanel()->GetName() == "InstallSubComplete"; });
  }
  // Goes by the text of InfoLabel, where Completes goes by the name of the page. It needs an open
  // wizard just the same.
  static bool Fails() {
    return WaitUntil([] {
      return Find<Label>(*Wizard(), "InfoLabel").GetText() ==
             TextOf("#TovekUI_ConversionCompleteInfoFailed");
    });
  }
  static void CloseWizard() {
    Wizard()->Close();
    Settle();
  }

  // One tree serves the tests of copying, skipping and deleting: `SAVE` differs in case from the
  // `save` expected after an install, and there are a nested save, a hidden file and a config
  // file.
  void MakeRetailFolder() {
    for (const char* file : {"Brn.exe", "Quarn/SAVE/one.sav", "Quarn/SAVE/old/two.sav",
                             "Quarn/SAVE/.hidden", "Quarn/config.cfg"}) {
      os::ReplaceFile(retail / file, "retail");
    }
    // The first key names a folder that exists but is no retail install, so detection has to pass
    // it over and go on to the second key.
    RegistryValue(R"(HKEY_CURRENT_USER\Software\Quarn\Brannock\InstallPath)")
        .SetString(os::HomeFolder().string());  // Holds no program.
    RegistryValue(R"(HKEY_CURRENT_USER\Software\Quarn\Hoskar\InstallPath)")
        .SetString(retail.string());
  }
  // `quarn` is the gamedir that the constructor gives kBaseGame, so both have to change together.
  static fs::path InstalledFolder() { return fs::path(Game(kBaseGame).GetAppDir()) / "quarn"; }

  const fs::path retail = os::HomeFolder() / "Old Games";
  CAcquisitionSession& session = GetAcquisitionSession();
};

// With the words that it was asked to start with.
TEST_F(InstallTest, LaunchingAnOwnedGameInstallsItAndThenStartsIt) {
  Library().LaunchGame(kFreeGame, R"(-x "a b")", /*checkVideoDriver=*/false);
  Settle();
  EXPECT_THAT(ShownText(*Wizard()),
              HasSubstr(std::to_string(Game(kFreeGame).GetMissingCacheSize()) + " MB"));
  ExpectComplete(*Wizard(), "install-choose");

  // The two scripts combine: the call hangs at 40% so that the conversion page can be looked at,
  // and once released it ends as already done.
  engine.EndAsAlreadyDone(TovekStartLoadingCache);
  engine.Hold(TovekStartLoadingCache, 0.4f);
  Click(*Wizard(), "NextButton");
  ExpectComplete(*Wizard(), "install-convert");
  engine.Release(TovekStartLoadingCache);
  ASSERT_TRUE(Completes());
  Settle();
  ExpectComplete(*Wizard(), "install-complete");
  EXPECT_TRUE(Game(kFreeGame).HasLocalCache());
  // Downloads here end at once.
  EXPECT_EQ(Find<Label>(*Wizard(), "Heading").GetText(),
            TextOf("#Tovek_Install_AlreadyHereHeading"));
  // MakeRetailFolder was not called, so there is no folder to load caches from.
  EXPECT_EQ(engine.CallCount(TovekLoadCacheFromDir), 0);

  Click(*Wizard(), "FinishButton");
  EXPECT_FALSE(Wizard());
  // The wizard is gone right after the click, but the launch reaches the engine only later, so it
  // has to be waited for.
  ASSERT_TRUE(WaitUntil([&] { return engine.CallCount(TovekLaunchApp) == 1; }));
  EXPECT_EQ(engine.Calls(TovekLaunchApp).back(), R"(10, 0, -x "a b")");
}

TEST_F(InstallTest, AnInstallPageComesFirstAndAnOpenWizardKeepsItsGame) {
  // The page is found by the game's name, here that of kFreeGame.
  os::ReplaceFile(os::DataFolder() / "tovek/games/Lantern Tide install.html",
                  "<h3>Mind the tide</h3><p>This game needs a mouse.</p>");
  Open(kFreeGame);
  auto& explanation = *ShownWindow<CInstallExplanationDialog>();
  Wait(200);
  ExpectComplete(explanation, "install-explanation");
  Click(explanation, "InstallButton");
  EXPECT_FALSE(ShownWindow<CInstallExplanationDialog>());

  // The address is kept to show that the two requests below neither replace the open wizard nor
  // touch its session.
  const WizardPanel* first = Wizard();
  GetDialogManager().OpenInstallWizard(kModHost);
  GetDialogManager().StartPurchase(kPaidGameSubscription);
  Settle();
  EXPECT_EQ(Wizard(), first);
  EXPECT_THAT(session.GetApps(), ElementsAre(kFreeGame));
  EXPECT_FALSE(session.IsPurchase());
}

// In MiB, as the engine counts the sizes of caches: not in millions of bytes, which overstate it.
TEST_F(InstallTest, TheFreeSpaceCountsInTheUnitOfTheCaches) {
  session.MeasureFreeSpace();
  const double free = static_cast<double>(os::GetDiskSpace(GetCacheFolder()).freeBytes);
  // Counted in millions of bytes the figure would be about 4.9% higher (1,048,576 against
  // 1,000,000), so a tolerance of 1% still tells the two units apart.
  const double mebibytes = free / (1024 * 1024);
  EXPECT_NEAR(session.GetFreeSpace(), mebibytes, mebibytes / 100);  // Whatever else writes.
}

TEST_F(InstallTest, TooLittleSpaceKeepsTheFirstPage) {
  Open(kFreeGame);
  // Added once the wizard is open, so the space has to be summed up at the click and not when the
  // page was made.
  session.AddCopyJob({.kind = "config", .size = 2'000'000'000});
  Click(*Wizard(), "NextButton");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorNotEnoughDiskSpace"));
  EXPECT_EQ(Wizard()->GetCurrentSubPanel()->GetName(), kFirstInstallPage);
}

TEST_F(InstallTest, AfterAPurchaseTheUserPicksTheGames) {
  engine.Subscribe(kBoxSubscription);
  Refresh();
  auto* wizard = new WizardPanel(nullptr, "Purchase");
  wizard->SetSize(480, 396);
  session.Reset();
  // Only the subscription is set. The page itself puts the subscription's game into the session,
  // which GetApps shows below without any AddApp here.
  session.SetSubscriptionId(kBoxSubscription);
  AddInstallPages(*wizard);
  wizard->Run(wizard->GetSubPanelByName(kFirstInstallPage));
  Settle();
  ExpectComplete(*wizard, "install-choose-list");
  EXPECT_THAT(session.GetApps(), ElementsAre(kJustReleasedGame));

  // Clears each ticked box. With no game left to install, the wizard must not go on.
  for (Panel* child : FindControl(*wizard, "GameCheckButtonList").GetChildren()) {
    if (auto* box = dynamic_cast<CheckButton*>(child); box && box->IsSelected()) Click(*box);
  }
  EXPECT_FALSE(FindControl(*wizard, "NextButton").IsEnabled());
}

TEST_F(InstallTest, CachesThatEveryAccountHasAreLoadedLast) {
  session.Reset();
  // Added first, so that the order of GetCaches cannot be the order of adding.
  session.AddApp(kBaseGame);
  session.AddApp(kJustReleasedGame);
  EXPECT_EQ(session.GetCaches().front(), PrimaryCacheOf(kJustReleasedGame));
  EXPECT_EQ(session.GetCaches().back(), PrimaryCacheOf(kBaseGame));
}

TEST_F(InstallTest, TheSpaceNeededHasAMarginAndCountsOnTheRetailFiles) {
  MakeRetailFolder();
  session.AddApp(kOddGame);
  session.AddApp(kFreeGame);
  EXPECT_EQ(session.GetFullInstallSize(), 40 + 10);

  ASSERT_TRUE(session.DetectRetailInstall());
  WriteFile("list.txt", "Brn.exe");
  constexpr std::uintmax_t kMebibyte = 1024 * 1024;
  // One byte short of 31 MiB counts as 30 whole ones. The need is then 50 - 30 = 20, where
  // rounding up would give 19.
  fs::resize_file(retail / "Brn.exe", 31 * kMebibyte - 1);
  session.LoadFileList("list.txt");
  EXPECT_EQ(session.GetSpaceNeeded(), 20);
  session.ClearApps();
  // With no games the retail files still count for 30, and the result must stop at zero instead of
  // going negative.
  EXPECT_EQ(session.GetSpaceNeeded(), 0);
}

TEST_F(InstallTest, AGamesNameIsNoMarkupAndItsFolderNoPath) {
  MakeRetailFolder();
  Open(kOddGame);
  EXPECT_THAT(ShownText(*Wizard()), HasSubstr("Install Rod & Reel"));
  EXPECT_TRUE(session.GetCopyJobs().empty());
  // The origin exists, so it is the destination outside the game's folder that makes this return
  // false.
  EXPECT_FALSE(CarryOver({.origin = retail / "Brn.exe", .appId = kBaseGame, .destination = "../x"},
                         /*copy=*/true));
}

TEST_F(InstallTest, DamageAndLockedCachesGetOneMoreTry) {
  // `times` is how many calls in a row fail. After one failure the second call succeeds and the
  // install completes; after two it fails. Either way the loading starts exactly twice, and a
  // repair comes between only when decryption was asked for. Each case takes another game, so none
  // starts from what an earlier one installed.
  struct Case {
    EngineCode code;
    int times, appId, repairs;
  };
  for (const Case& c : {Case{EngineCode::kCacheUnreadable, 1, kFreeGame, 0},
                        Case{EngineCode::kCacheUnreadable, 2, kModHost, 0},
                        Case{EngineCode::kCacheNeedsDecryption, 1, kBaseGame, 1}}) {
    engine.ForgetCalls();
    engine.Fail(TovekStartLoadingCache, c.code, {}, c.times);
    Begin(c.appId);
    if (c.times == 1) {
      ASSERT_TRUE(Completes());
      Settle();
      Click(*Wizard(), "AutoLaunchCheck");
      CloseWizard();
    } else {
      // Answering the box is what closes the wizard here, so this branch does without CloseWizard.
      ASSERT_TRUE(Fails());
      AnswerBox();
    }
    EXPECT_FALSE(Wizard());
    EXPECT_EQ(engine.CallCount(TovekStartLoadingCache), 2);
    EXPECT_EQ(engine.CallCount(TovekRepairOrDecryptCaches), c.repairs);
  }
}

TEST_F(InstallTest, NeitherAFailedRepairNorAFailedStartStalls) {
  engine.Fail(TovekStartLoadingCache, EngineCode::kCacheNeedsValidation);
  // The repair never succeeds, so a wizard that kept trying would repair more than once and never
  // reach the failure below.
  engine.Fail(TovekRepairOrDecryptCaches, EngineCode::kCacheNeedsValidation, {}, engine.kAlways);
  Begin(kFreeGame);
  ASSERT_TRUE(Fails());
  ExpectComplete(*Wizard(), "install-failed");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ContentServersBusy_Info", "Lantern Tide"));
  EXPECT_EQ(engine.CallCount(TovekRepairOrDecryptCaches), 1);

  // The call does not start and yet reports no error. No end of the call will ever arrive, so the
  // wizard has to fail on the refusal itself.
  engine.FailToStart(TovekStartLoadingCache, EngineCode::kOk);
  Begin(kFreeGame);
  EXPECT_TRUE(Fails());
}

TEST_F(InstallTest, CancelOrAnExpiredTicketEndsTheWizard) {
  engine.Fail(TovekStartLoadingCache, EngineCode::kTicketExpired);
  // Keeps the call pending, so that Cancel has something to take back: afterwards nothing may be
  // left waiting.
  engine.Hold(TovekStartLoadingCache);
  Begin(kFreeGame);
  Click(*Wizard(), "CancelButton");
  EXPECT_FALSE(Wizard());
  EXPECT_EQ(engine.PendingCount(), 0);

  engine.Release(TovekStartLoadingCache);
  // Not held this time, so the expired ticket reaches the wizard, which closes without a click.
  engine.Fail(TovekStartLoadingCache, EngineCode::kTicketExpired);
  Begin(kModHost);
  EXPECT_TRUE(WaitUntil([] { return !Wizard(); }));
}

TEST_F(InstallTest, ARetailFolderIsConvertedAndLeftAsItWas) {
  MakeRetailFolder();
  // The link leads back to the retail folder itself, so a copy that followed it would descend
  // without end.
  fs::create_directory_symlink(retail, retail / "Quarn/SAVE/loop");
  // Differs only in case from the retail `config.cfg`. It counts as the same file, so the player's
  // own copy stays and no second one appears beside it.
  os::ReplaceFile(InstalledFolder() / "Config.cfg", "mine");
  Open(kBaseGame);
  EXPECT_EQ(Find<Label>(*Wizard(), "CopyInfo").GetText(),
            TextOf("#Tovek_Install_WillConvertExistingFiles"));
  Click(*Wizard(), "NextButton");
  ASSERT_TRUE(Completes());

  EXPECT_THAT(engine.Calls(TovekLoadCacheFromDir), ElementsAre("30020, " + retail.string()));
  EXPECT_EQ(os::ReadFile(InstalledFolder() / "save/old/two.sav"), "retail");
  EXPECT_EQ(os::ReadFile(InstalledFolder() / "Config.cfg"), "mine");
  for (const char* skipped : {"save/.hidden", "save/loop", "config.cfg"})
    EXPECT_FALSE(fs::exists(InstalledFolder() / skipped)) << skipped;
  EXPECT_TRUE(fs::exists(retail / "Quarn/SAVE/one.sav"));
}

TEST_F(InstallTest, ACopyOrAMoveThatFailsFailsTheInstall) {
  MakeRetailFolder();
  // A plain file stands where the folder for the saves has to go, so neither copying nor moving
  // can succeed.
  os::ReplaceFile(InstalledFolder() / "save", "a file in the folder's place");
  for (const bool copies : {true, false}) {
    GetDialogManager().OpenInstallWizard(kBaseGame);
    session.SetCopiesCustomContent(copies);
    Settle();
    Click(*Wizard(), "NextButton");
    EXPECT_TRUE(Fails());
    EXPECT_FALSE(FindControl(*Wizard(), "NextButton").IsEnabled());
    // Matters most for the move: what could not be carried over must not be deleted.
    EXPECT_TRUE(fs::exists(retail / "Quarn/SAVE/one.sav"));
    CloseWizard();
  }
}

TEST_F(InstallTest, MovingDeletesWhatTheFileListNamesInsideTheRetailFolder) {
  MakeRetailFolder();
  os::ReplaceFile(os::HomeFolder() / "outside.txt", "kept");
  // The lines try a leading backslash, another case than on disk, a whole folder, a path that
  // leaves the retail folder and a name that does not exist, with both kinds of line ending.
  os::ReplaceFile(os::DataFolder() / "list.txt", "\\brn.exe\r\nquarn\n..\\outside.txt\nmissing\n");
  Open(kBaseGame);
  session.SetCopiesCustomContent(false);
  session.LoadFileList("list.txt");
  Click(*Wizard(), "NextButton");
  ASSERT_TRUE(Completes());
  EXPECT_TRUE(fs::exists(InstalledFolder() / "save/one.sav"));
  // `quarn` names a folder, so everything below it goes too. Together with Brn.exe that leaves
  // nothing.
  EXPECT_TRUE(fs::is_empty(retail));
  EXPECT_TRUE(fs::exists(os::HomeFolder() / "outside.txt"));
}

TEST_F(InstallTest, OnlyShortcutsIntoTheRetailFolderAreRedirected) {
  struct Case {
    std::string target, arguments, expected;
  };
  MakeRetailFolder();
  const fs::path file = os::DataHome() / "applications/quarn/hoskar/Game.desktop";
  // A known folder after `-game` decides the game, whatever its case, so `Mirelle` gives 30. An
  // unknown one falls back to 20, the base game. Without `-game` the program's name decides, and
  // `editor.exe` belongs to no game. The last target lies in `Old Games 2`, which merely begins
  // like the retail folder.
  for (const Case& c :
       {Case{retail / "Brn.exe", "-game Mirelle +Map", "-silent -applaunch 30 -game Mirelle +Map"},
        Case{retail / "Brn.exe", "-game unknown", "-silent -applaunch 20 -game unknown"},
        Case{retail / "mirelle.exe", "-x", "-silent -applaunch 30 -x"},
        Case{retail / "editor.exe", "-x", "-x"},
        Case{retail.string() + " 2/brn.exe", "-x", "-x"}}) {
    os::DesktopEntry entry;
    entry.name = "Game";
    entry.target = c.target;
    entry.arguments = c.arguments;
    os::WriteDesktopEntry(file, entry);
    // An empty folder must match no shortcut, although an empty string is a prefix of any path.
    RedirectRetailShortcuts({});
    EXPECT_EQ(os::ReadDesktopEntry(file)->arguments, c.arguments);
    RedirectRetailShortcuts(retail);
    EXPECT_EQ(os::ReadDesktopEntry(file)->arguments, c.expected);
  }
}

using RetailShortcutTest = ClientTest;

// The alias gives a fixture without the three games of InstallTest. There is no game to redirect
// to, so the shortcut keeps its target.
TEST_F(RetailShortcutTest, OneForWhichTheAccountHasNoGameKeepsWorking) {
  const fs::path file = os::DataHome() / "applications/quarn/hoskar/Game.desktop";
  os::DesktopEntry entry;
  entry.name = "Game";
  entry.target = os::HomeFolder() / "retail/brn.exe";
  os::WriteDesktopEntry(file, entry);
  RedirectRetailShortcuts(os::HomeFolder() / "retail");
  EXPECT_EQ(os::ReadDesktopEntry(file)->target, entry.target);
}

TEST_F(InstallTest, TheKoreanRetailEditionPicksItsLanguage) {
  MakeRetailFolder();
  session.SetSubscriptionId(CTovekDoc::GetHoskarSubscriptionId());
  ClientValue("Language").SetString("Korean");
  // The order matters, because the setting lasts from one turn to the next: the wrong section has
  // to leave `Korean` alone before `[ident]` turns it into `koreana`.
  for (const auto& [section, language] : {std::pair{"[Other]", "Korean"}, {"[ident]", "koreana"}}) {
    os::ReplaceFile(retail / "Calvoren.inf",
                    std::string(section) + "\r\nShortTitle = hoskarkra\r\n");
    PickRetailLanguage(session);
    EXPECT_EQ(*ClientValue("Language").GetString(), language);
  }
}

}  // namespace
}  // namespace test
