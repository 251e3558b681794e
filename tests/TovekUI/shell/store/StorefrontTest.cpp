/*
 * Opens the store dialog in a running client and checks three things: the address it builds for
 * its local pages, the HTML those pages show, and what their links lead to. A test first arranges
 * what the account and the disk hold, then calls Open, which settles the client and hands back the
 * dialog on show. PageOf gives that dialog's page for its address, clicks and pixels, while
 * ShownHtml gives its markup. The last two tests turn to the sponsor's banner: which address it
 * gets, and how a waiting launch leads from it to the store.
 */
#include "TovekUI/accounts/purchase/PurchaseWizard.h"
#include "TovekUI/games/install/InstallAppWizard.h"
#include "TovekUI/games/launch/JoinGameDialog.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/pages/LocalPages.h"
#include "TovekUI/shared/pages/SponsorBanner.h"
#include "TovekUI/shell/news/ProductMarketingDialog.h"
#include "TovekUI/shell/store/StorefrontDialog.h"
#include "tests/TovekUI/shell/store/Pages.h"
#include "tests/support/FileSizeLimit.h"

namespace test {
namespace {

using namespace skarl2;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class StorefrontTest : public ClientTest {
 protected:
  // Game 500 carries markup, doubled percent signs and a file address, so that its page shows how
  // foreign text is treated. Game 510 names a subscription, and the store is expected to keep it
  // hidden.
  StorefrontTest() : ClientTest(Fonts::kReal) {
    AddGame(500, "Tom & <Jo>", R"("description" "%%inner%% <b>" "homepage" "file:///etc")");
    AddGame(510, "Secret", R"("subscriptions" "3")");
  }

  // A gameId of 0 opens the front page. Repeated calls give the same dialog, so a reference from
  // an earlier call stays usable.
  static CStorefrontDialog& Open(int gameId) {
    GetDialogManager().OpenStorefront(gameId);
    Settle();
    return *ShownWindow<CStorefrontDialog>();
  }
};

TEST_F(StorefrontTest, TheAddressTellsWhatTheAccountHas) {
  EXPECT_EQ(PageOf(Open(0)).GetAddress(),
            "local://tovek/store/packs.php?p=0&g=0&l=english&s=0&i=0&ver=1");

  engine.Own(sample::kJustReleasedGame);
  engine.Subscribe(sample::kPaidGameSubscription);
  for (const int id : {sample::kFreeGame, sample::kPaidGame, 500})  // The first game never counts.
    Install(id);
  ClientValue("Language").SetString("a&b");
  // Both lists begin with 0. The two grants add 6 and 7 to s, and the installs add 40 and 500 to
  // i, while 10 stays out. The language's & has to arrive as %26, because a bare one would end the
  // l parameter early and start another called b.
  EXPECT_EQ(PageOf(Open(40)).GetAddress(),
            "local://tovek/store/games.php?gId=40&p=60&g=40010&l=a%26b&s=0,6,7&i=0,40,500&ver=1");

  // The parameters after a language of 500 letters must survive, so the address may not be cut to
  // a fixed length.
  ClientValue("Language").SetString(std::string(500, 'x'));
  EXPECT_THAT(PageOf(Open(0)).GetAddress(), testing::EndsWith("&i=0,40,500&ver=1"));
}

TEST_F(StorefrontTest, ALocalPageThatCannotBeWrittenSaysWhyUntilItCan) {
  constexpr Color kBlue = {0, 0, 255, 255};
  const auto background = [](Panel& window) {
    return Automation().GetPixel(PageOf(window).GetRuntimePanel(), {200, 50});
  };
  // Written before the limit below begins, since that limit is there to make writing files fail.
  // Its blue body tells this page from the regular one.
  WriteFile("Tovek/cached/unwritable_english.html", "<body bgcolor=blue>Full</body>");
  // Declared outside the block because the dialog is used further once the limit has ended at the
  // closing brace.
  CStorefrontDialog* store = nullptr;
  {
    const FileSizeLimit fullDisk(1);
    store = &Open(0);
    EXPECT_TRUE(WaitUntil([&] { return background(*store) == kBlue; }));
  }
  ExpectComplete(*store, "store-unwritable");
  // Nothing reopens the store here: the dialog has to try its page again by itself once the clock
  // has moved on.
  Automation().AdvanceClock(1000);
  EXPECT_TRUE(WaitUntil([&] { return background(*store) != kBlue; }));
  EXPECT_THAT(ShownHtml(*store), HasSubstr("<html"));
}

TEST_F(StorefrontTest, AGamesPageCanBeReachedAndLeftByKeyboard) {
  CStorefrontDialog& store = Open(0);
  // One Tab is enough to reach a link to a game's page, and after the page has changed one more
  // reaches a link that leads away from it.
  PressKey(KeyCode::kTab);
  SaveScreenshot(store, "store-focus");
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(ShownHtml(store), HasSubstr("About this game"));
  PressKey(KeyCode::kTab);
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(ShownHtml(store), Not(HasSubstr("About this game")));
}

TEST_F(StorefrontTest, OneDialogServesTheModuleAndComesBackAfterClosing) {
  // A refresh with no store open must not bring one up.
  GetDialogManager().RefreshStorefront();
  EXPECT_EQ(ShownWindow<CStorefrontDialog>(), nullptr);

  EXPECT_TRUE(ActivateModule("TovekUIStorefront001"));
  CStorefrontDialog& store = *ShownWindow<CStorefrontDialog>();
  ExpectComplete(store, "store");
  TurnWheel(PageOf(store), -22);
  ExpectComplete(store, "store-scrolled");
  store.SetSize(620, 440);
  // Turns the wheel back much further than it was turned before, so the page is at its top again
  // whatever its height at the new width.
  TurnWheel(PageOf(store), 100);
  ExpectComplete(store, "store-small");
  EXPECT_FALSE(FindControl(store, "HorizScrollBar").IsVisible());
  store.SetSize(800, 640);
  store.Close();
  // Comparing addresses shows that Close keeps the dialog and that opening it again reuses it.
  EXPECT_EQ(&Open(sample::kPreorderOrPreload), &store);
  ExpectComplete(store, "store-game");

  // A refresh leaves the game's page and returns to the front page.
  GetDialogManager().RefreshStorefront();
  EXPECT_THAT(PageOf(store).GetAddress(), HasSubstr("/packs.php?"));
}

TEST_F(StorefrontTest, EachGameOffersItsNextStep) {
  engine.Subscribe(sample::kPaidGameSubscription);
  Install(sample::kFreeGame);
  // The set-up above decides the steps. Game 10 is installed and can run, 40 is subscribed but not
  // installed, and 500 names no subscription, so it can be installed at once.
  const struct {
    int appId;
    std::string link;
  } cases[] = {{sample::kFreeGame, "run/10"},
               {sample::kPaidGame, "install/40"},
               {sample::kJustReleasedGame, "purchase/7"},
               {sample::kPreorderOrPreload, "purchase/9"},
               {sample::kPreloadOnlyGame, "preload/250"},
               {500, "install/500"}};
  const std::string front = ShownHtml(Open(0));
  for (const auto& [appId, link] : cases) {
    // The closing quote ends the link, so that run/10 can't be matched by a longer number such as
    // run/100.
    EXPECT_THAT(front, HasSubstr("tovek://" + link + '"'));
    EXPECT_THAT(ShownHtml(Open(appId)), HasSubstr("tovek://" + link + '"'));
  }
  // The offer purchase/6 has to be gone because the account already holds that subscription.
  EXPECT_THAT(front,
              AllOf(HasSubstr("$24.95"), HasSubstr("purchase/8"), Not(HasSubstr("purchase/6")),
                    Not(HasSubstr("Secret")), Not(HasSubstr("Salt and Signal"))));
  // Asking for a hidden game by its number must not reveal it either.
  EXPECT_THAT(ShownHtml(Open(510)), HasSubstr("no such page"));
}

TEST_F(StorefrontTest, AGameThatIsPreloadedWholeOffersNoPreload) {
  ASSERT_TRUE(PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStartLoadingCache,
                                     sample::kPreloadOnlyGame)
                  .Succeeded());
  // The client has to learn of the finished download first; the assertion below makes sure of it,
  // or the missing links would prove nothing.
  Refresh();
  ASSERT_TRUE(Game(sample::kPreloadOnlyGame).IsFullyDownloaded());
  EXPECT_THAT(ShownHtml(Open(0)), Not(HasSubstr("tovek://preload/")));
  EXPECT_THAT(ShownHtml(Open(sample::kPreloadOnlyGame)), Not(HasSubstr("tovek://preload/")));
}

TEST_F(StorefrontTest, AnAddedGamesTextsAreNeverMarkup) {
  // Markup must arrive escaped and the percent signs unchanged, while the file address must not
  // appear on the page at all.
  EXPECT_THAT(ShownHtml(Open(500)),
              AllOf(HasSubstr("Tom &amp; &lt;Jo&gt;"), HasSubstr("%%inner%% &lt;b&gt;"),
                    Not(HasSubstr("file:///etc"))));
}

TEST_F(StorefrontTest, APageKeepsUpWithTheAccountAndItsLinksWork) {
  Library();
  CStorefrontDialog& store = Open(0);
  FollowLink(store, "tovek://store/10");
  EXPECT_THAT(PageOf(store).GetAddress(), HasSubstr("gId=10&"));

  FollowLink(store, "tovek://install/10");
  ASSERT_NE(ShownWindow<CInstallAppWizard>(), nullptr);
  ShownWindow<CInstallAppWizard>()->Close();

  Install(sample::kFreeGame);
  // The page is neither reopened nor refreshed by the test, so this wait gives the open dialog
  // time to notice the installation.
  Wait(1100);
  FollowLink(store, "tovek://run/10");
  EXPECT_TRUE(WaitUntil([&] { return engine.CallCount(TovekLaunchApp) == 1; }));

  FollowLink(store, "tovek://open/storefront");
  FollowLink(store, "tovek://purchase/6");
  EXPECT_NE(ShownWindow<CPurchaseWizard>(), nullptr);
}

TEST_F(StorefrontTest, TheLastSponsorStandsInWhenTheEngineNamesNone) {
  EXPECT_EQ(GetSponsorURL(sample::kFreeGame), kLocalBannerAddress);
  NameSponsor(engine, "https://sponsor.example/a");
  EXPECT_EQ(GetSponsorURL(sample::kFreeGame), "https://sponsor.example/a");

  // A failed call and, further down, an empty name are treated alike: the address named last stays
  // in use. The local banner serves only while no sponsor has been named yet.
  engine.Fail(TovekGetSponsorUrl, EngineCode::kOffline);
  EXPECT_EQ(GetSponsorURL(sample::kFreeGame), "https://sponsor.example/a");
  NameSponsor(engine, "");
  EXPECT_EQ(GetSponsorURL(sample::kFreeGame), "https://sponsor.example/a");
}

TEST_F(StorefrontTest, AWaitingLaunchLeadsToTheStoreAndTheNews) {
  Install(sample::kFreeGame);
  // Keeps the launch waiting, so that its dialog is still there when the banner is compared and
  // clicked.
  engine.Hold(TovekWaitForAppReadyToLaunch, 0.4f);
  Library().LaunchGame(sample::kFreeGame, "", /*checkVideoDriver=*/false);
  Wait(200);
  auto& dialog = *ShownWindow<CJoinGameDialog>();
  ExpectComplete(dialog, "launch-banner");

  // The answer false keeps the banner's own page where it is; the click below shows that the store
  // opens instead.
  EXPECT_FALSE(PageOf(dialog).OnStartURL("https://sponsor.example/", {}, /*first=*/false));
  Click(PageOf(dialog), Point{40, 32});
  Settle();
  ASSERT_NE(ShownWindow<CStorefrontDialog>(), nullptr);
  EXPECT_THAT(PageOf(*ShownWindow<CStorefrontDialog>()).GetAddress(), HasSubstr("games.php"));

  // The store has opened since, so the launch dialog is made active again before its button is
  // clicked.
  dialog.Activate();
  Click(dialog, "UpdateNewsButton");
  EXPECT_THAT(ShownHtml(*ShownWindow<CProductMarketingDialog>()), HasSubstr("Six new harbours"));
}

}  // namespace
}  // namespace test
