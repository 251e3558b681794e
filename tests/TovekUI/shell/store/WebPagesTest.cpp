/*
 * Lets the client load its store, banner and news from a small web server and checks which paths
 * it asks for and where clicks on the answers lead. The fixture writes the server's address into
 * the settings before a dialog opens. A test then opens a window or clicks a link, which sends a
 * request, and calls Serve to answer it, wait for the page's colour and get the requested path.
 * The order matters, as the page can't show before it is answered.
 */
#include "TovekUI/accounts/purchase/PurchaseWizard.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/monitor/MonitorUIModule.h"
#include "TovekUI/shell/news/ProductMarketingManager.h"
#include "TovekUI/shell/store/StorefrontDialog.h"
#include "tests/TovekUI/shell/store/Pages.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/toolkit/WebServer.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};
// Lies within the link that Serve puts at the start of its page.
constexpr Point kFirstWord = {16, 16};

// The settings name a service's web server in place of the local pages.
class WebPagesTest : public ClientTest {
 protected:
  // The server's address ends in a slash, so the names are appended without one: "shop" becomes
  // /shop in the requested path.
  WebPagesTest() : ClientTest(Fonts::kReal) {
    const std::string& site = server.GetAddress();
    WriteFile("Catalogue/Apps/tovek.qdf", R"("app" { "id" "3" "name" "Tovek" "StorefrontURL" ")" +
                                              site + R"(shop" "SponsorURL" ")" + site +
                                              R"(banner" })");
    WriteFile("Tovek/Games/TovekUIConfig.qdf",
              R"("settings" { "VersionURL" ")" + site + R"(news/" })");
  }

  // The point lies to the right of the short link, so it meets the body's colour and no letters.
  static Color Background(Panel& window) {
    return Automation().GetPixel(PageOf(window).GetRuntimePanel(), {200, 50});
  }

  // Answers with a page that begins with a link, and waits until it shows.
  std::string Serve(Panel& window, Color background, const std::string& linkAttributes) {
    // Red and blue are the colours it can serve; another one would be sent as blue and the wait
    // below would run out.
    const std::string color = background == kRed ? "red" : "blue";
    const std::string path =
        server.Answer("<body bgcolor=" + color + "><a " + linkAttributes + ">Onward</a></body>");
    // A window that already has this colour would end the wait at once, so successive pages in one
    // window need different colours.
    EXPECT_TRUE(WaitUntil([&] { return Background(window) == background; }));
    return path;
  }

  // Returns without waiting for the page, which can't arrive until the test has answered the
  // request.
  static CStorefrontDialog& OpenStore() {
    GetDialogManager().OpenStorefront(CStorefrontDialog::kPacksPage);
    return *ShownWindow<CStorefrontDialog>();
  }

  // As a member it is constructed before the constructor's body runs, which needs its address.
  WebServer server;
};

TEST_F(WebPagesTest, TheStoreLeadsFromPageToPageAndToAPurchase) {
  CStorefrontDialog& store = OpenStore();
  EXPECT_EQ(Serve(store, kRed, "href='games.php?gId=40&amp;x=1'"),
            "/shop/packs.php?p=0&g=0&l=english&s=0&i=0&ver=1");
  Click(PageOf(store), kFirstWord);
  // The link is relative to /shop/packs.php, so games.php is asked for under /shop/, and its &amp;
  // is sent as a plain &.
  EXPECT_EQ(Serve(store, kBlue, "href='tovek://purchase/6'"), "/shop/games.php?gId=40&x=1");
  Click(PageOf(store), kFirstWord);
  EXPECT_NE(ShownWindow<CPurchaseWizard>(), nullptr);

  // The page that explains a failure takes the place of the last one.
  GetDialogManager().RefreshStorefront();
  // This body is blue like the page before it. Only a third page, the client's own, can make the
  // blue go away.
  server.Answer("<body bgcolor=blue>", "503 Service Unavailable");
  EXPECT_TRUE(WaitUntil([&] { return Background(store) != kBlue; }));
}

TEST_F(WebPagesTest, ABannersLinkOpensOutside) {
  GetMonitorUIModule().LinkModules({});
  GetMonitorUIModule().SetParentPanel(GetSurface()->GetRootPanel());
  GetMonitorUIModule().Activate();
  Panel& monitor = *GetMonitorUIModule().GetMonitorDialog();
  EXPECT_EQ(Serve(monitor, kRed, "href=offer target=_blank"), "/banner");
  Click(PageOf(monitor), kFirstWord);
  // The relative link is resolved against the banner's address before it is handed on, so /banner
  // and offer give /offer on the same server.
  EXPECT_THAT(openedOutside, ElementsAre(server.GetAddress() + "offer"));
}

TEST_F(WebPagesTest, AGamesNewsIsAskedForInTheClientsLanguage) {
  GetProductMarketingManager().ShowAppPage(sample::kFreeGame);
  // The game's name becomes part of the path, so its space has to be sent as %20.
  EXPECT_EQ(Serve(*GetProductMarketingManager().GetDialog(), kRed, ""),
            "/news/Lantern%20Tide.html?l=english");
}

TEST_F(WebPagesTest, OfflineAPageOfTheClientStandsIn) {
  const ScopedVariable page("HTML_OFFLINE_DIR", "offline.html");
  WriteFile("offline.html", "<body bgcolor=blue>Offline</body>");
  // Set before the store opens. The server is given no answer in this test, so the blue page can
  // come only from the file.
  ClientValue("Offline").SetInt(1);
  CStorefrontDialog& store = OpenStore();
  Settle();
  EXPECT_EQ(Background(store), kBlue);
}

}  // namespace
}  // namespace test
