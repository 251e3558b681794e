/*
 * Tests the news window: which messages and game news a start shows, in what order, and what
 * counts as seen. The constructor writes a small catalogue, GiveNews marks games as having changed
 * news, and ReadStartupNews pages through the window and collects the addresses. Seen marks last
 * from one start to the next within a test, so the order of the calls matters. The last test opens
 * the news module, which reads its address from a settings file.
 */
#include "TovekUI/games/survey/QuarnSurveyWizard.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/news/ProductMarketingManager.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "skarl2/controls/buttons/Button.h"
#include "tests/TovekUI/shell/store/Pages.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class NewsTest : public ClientTest {
 protected:
  NewsTest() : ClientTest(Fonts::kReal) {
    // Neither of the first two messages appears in an expected list: one has a backslash in its
    // name, the other asks for app 40. That makes "first" the earliest one shown.
    WriteFile("Catalogue/Apps/tovek.qdf", R"("app" { "id" "3" "name" "Tovek"
        "Msg1Name" "..\Rate"  "Msg1Url" "about:unsafe"
        "Msg2Name" "owners"   "Msg2Url" "about:owners"  "Msg2HaveAppId" "40"
        "Msg3Name" "first"    "Msg3Url" "about:first"
        "Msg4Name" "second"   "Msg4Url" "about:second" })");
    AddGame(500, "Hidden", R"("subscriptions" "3" "state" "eStateJustReleased")");
  }

  static CProductMarketingDialog* Dialog() {
    Settle();
    return GetProductMarketingManager().GetDialog();
  }

  // The stored version of -1 differs from that of the game's news, so the next start treats the
  // news as changed.
  static void GiveNews(std::initializer_list<int> appIds) {
    for (const int id : appIds)
      AppValue(id, "UpdateNewsVersion").SetInt(-1);
  }

  // The addresses of the pages that a start shows.
  static std::vector<std::string> ReadStartupNews() {
    GetProductMarketingManager().ShowStartupNews();
    std::vector<std::string> addresses;
    // The button turns the page and on the last one closes the window, which ends the loop. With
    // no news there is no window and the list stays empty.
    while (CProductMarketingDialog* dialog = Dialog()) {
      addresses.push_back(PageOf(*dialog).GetAddress());
      Find<Button>(*dialog, "NextButton").DoClick();
    }
    return addresses;
  }

  static std::string NewsOf(const std::string& game) {
    return "local://tovek/news/" + game + ".html?l=english";
  }
};

TEST_F(NewsTest, EachStartShowsOneUnseenMessageForThisUserOrElseTheSurvey) {
  EXPECT_THAT(ReadStartupNews(), ElementsAre("about:first?l=english"));
  EXPECT_THAT(ReadStartupNews(), ElementsAre("about:second?l=english"));
  // The survey comes only on the third start, when both messages have been seen and nothing is
  // left to show.
  EXPECT_FALSE(GetSurveyWizardHandle());
  EXPECT_THAT(ReadStartupNews(), IsEmpty());
  EXPECT_TRUE(GetSurveyWizardHandle());
}

TEST_F(NewsTest, ChangedNewsShowsOnceForInstalledAndNewGames) {
  Install(sample::kFreeGame);
  // Six games get news and three are shown, after the one message for this start. kModHost is not
  // installed and app 500 is left out as well.
  GiveNews({sample::kFreeGame, sample::kModHost, sample::kPaidGame, sample::kJustReleasedGame,
            sample::kComingSoonGame, 500});
  EXPECT_THAT(ReadStartupNews(), ElementsAre(HasSubstr("first"), NewsOf("Lantern Tide"),
                                             NewsOf("Skyward Freight"), NewsOf("The Quiet Ferry")));
  EXPECT_THAT(ReadStartupNews(), ElementsAre(HasSubstr("second")));
}

TEST_F(NewsTest, NewsThatASwitchHoldsBackCountsAsSeen) {
  Install(sample::kFreeGame);
  GiveNews({sample::kFreeGame, sample::kJustReleasedGame});
  ClientValue("NotifyAvailableGames").SetInt(0);
  // The switch for available games holds back the client's message too. The message is not used up
  // by this and appears below, but the news of the released game does not come back.
  EXPECT_THAT(ReadStartupNews(), ElementsAre(NewsOf("Lantern Tide")));

  GiveNews({sample::kFreeGame});
  ClientValue("NotifyAvailableGames").SetInt(1);
  ClientValue("NotifyMyGames").SetInt(0);
  EXPECT_THAT(ReadStartupNews(), ElementsAre(HasSubstr("first")));
}

TEST_F(NewsTest, ANewAccountSeesTheFirstMessageInFrontAndNoGameNews) {
  GetProductMarketingManager().ShowStartupNews();
  EXPECT_TRUE(Dialog()->IsMinimized());
  Dialog()->Close();
  Settle();

  GiveNews({sample::kJustReleasedGame});
  GetTovekDoc().SetCreatingNewAccount(true);
  // A message window that starts minimized for others opens in front for a new account. It gets
  // "about:first" although that was put up before, and the released game's news is left out.
  GetProductMarketingManager().ShowStartupNews();
  EXPECT_FALSE(Dialog()->IsMinimized());
  EXPECT_THAT(ReadStartupNews(), ElementsAre("about:first?l=english"));
}

TEST_F(NewsTest, ThePagesTurnBothWaysAndAGameIsListedOnce) {
  GetProductMarketingManager().AddAppPage(sample::kModHost);
  GetTovekStartup().DispatchURL("tovek://updatenews/10");
  // Five requests leave two pages. App 10 is asked for twice, by link and by id, but listed once,
  // so the button on the second page already reads close.
  for (const int id : {sample::kPaidGame, sample::kFreeGame, sample::kSharedSounds})
    GetProductMarketingManager().AddAppPage(id);
  CProductMarketingDialog& dialog = *Dialog();
  auto& next = Find<Button>(dialog, "NextButton");
  EXPECT_EQ(next.GetText(), TextOf("#skarl_next"));
  EXPECT_FALSE(IsShown(FindControl(dialog, "PrevButton")));

  Click(next);
  EXPECT_EQ(next.GetText(), TextOf("#skarl_close"));
  EXPECT_THAT(ShownHtml(dialog), HasSubstr("Caravans"));
  ExpectComplete(dialog, "news-game");
  Click(dialog, "PrevButton");
  EXPECT_EQ(PageOf(dialog).GetAddress(), NewsOf("Lantern Tide"));

  PressKey(KeyCode::kEnter);
  PressKey(KeyCode::kEnter);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(NewsTest, TheModuleReadsItsAddressEachTimeAndHandsOnlyTheWebToTheDesktop) {
  EXPECT_TRUE(ActivateModule("SkarlModuleNews001"));
  EXPECT_THAT(ShownHtml(*Dialog()), HasSubstr("Caravans"));
  ExpectComplete(*Dialog(), "news");
  Dialog()->Close();

  // The file is rewritten between activations of the same running module, so each new address must
  // be read afresh. Activation reports true each time, but only the https address reaches the
  // desktop.
  for (const std::string address : {"", "/usr/bin/env", "https://news.example/"}) {
    WriteFile("Tovek/games/TovekUIConfig.qdf",
              R"("settings" { "TovekNewsURL" ")" + address + "\" }");
    EXPECT_TRUE(ActivateModule("SkarlModuleNews001"));
  }
  EXPECT_THAT(openedOutside, ElementsAre("https://news.example/"));
  EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
}  // namespace test
