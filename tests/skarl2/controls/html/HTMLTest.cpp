/*
 * Tests the HTML view with pages that are mostly plain red or blue, so that reading a single pixel
 * tells which page or image is on show. WatchedHTML counts finished pages and updates, which lets
 * a test wait for a load or show that none took place. Pages come from files in the data folder or
 * from a local WebServer, where Open returns while the request is still pending and Answer
 * supplies the reply. Links meant for an outside program are caught by the fixture and only
 * recorded.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "host/os/processes/Environment.h"
#include "host/os/processes/Process.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/html/HTML.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "tests/support/toolkit/ToolkitTest.h"
#include "tests/support/toolkit/WebServer.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};
constexpr char kRedPage[] = "<body bgcolor=red>red</body>";
constexpr char kBluePage[] = "<body bgcolor=blue>blue</body>";
constexpr char kRedImage[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="99" height="99">
    <rect width="99" height="99" fill="red"/></svg>)";
constexpr Point kFirstWord = {16, 16};
// Lies under the text of a one-line page, so it reads the background there, and inside the picture
// on pages that begin with a large image.
constexpr Point kBelowFirstLine = {50, 60};

class WatchedHTML : public HTML {
 public:
  using HTML::HTML;

  // HTML:
  void OnFinishURL() override {
    // The base class does its work first, so a test that waits for the count finds the page
    // already handled.
    HTML::OnFinishURL();
    ++finished;
  }
  void OnUpdate() override {
    HTML::OnUpdate();
    ++updates;
  }

  int finished = 0;
  int updates = 0;
};

class HTMLTest : public ToolkitTest {
 protected:
  HTMLTest() {
    WriteFile("blue.html", kBluePage);
    os::SetOutsideOpener([this](std::string_view target) {
      openedOutside_.emplace_back(target);
      return true;
    });
  }
  // The opener holds a pointer to this fixture and would outlive it if it were not taken back.
  ~HTMLTest() override { os::SetOutsideOpener({}); }

  static std::string AddressOf(std::string_view name) {
    return "file://" + (DataFolder() / name).string();
  }
  void Open(std::string_view address, bool force = false) {
    view_.OpenURL(address, force);
    Settle();
  }
  void Show(std::string_view content) {
    WriteFile("page.html", content);
    Open(AddressOf("page.html"));
  }
  Color Shown() { return Automation().GetPixel(view_.GetRuntimePanel(), kBelowFirstLine); }

  WatchedHTML& view_ = Add<WatchedHTML>({0, 0, 400, 300}, "view");
  std::vector<std::string> openedOutside_;
};

TEST_F(HTMLTest, OpensAFileInEverySpelling) {
  WriteFile("50% #1/Red.html", kRedPage);
  const std::string folder = DataFolder();
  // The same file is named in three ways: with raw space, percent and hash signs; with an extra
  // slash, a backslash, other letter case and a query; and escaped, where %25%20%23 stands for a
  // percent sign, a space and a hash.
  for (const std::string& address :
       {"file://" + folder + "/50% #1/Red.html", "file:///" + folder + "/50% #1\\red.HTML?id=7",
        "file://" + folder + "/50%25%20%231/Red.html?id=7"}) {
    // The red of the last round must be gone first, or it would satisfy the check after Open.
    view_.BrowserCommandC();
    EXPECT_NE(Shown(), kRed);
    Open(address);
    EXPECT_EQ(Shown(), kRed) << address;
  }
}

TEST_F(HTMLTest, WhatCannotBeLoadedEndsInAnErrorPage) {
  // Opening a pipe that has no writer blocks, so a view that read it like a file would hang here.
  mkfifo("pipe.html", 0600);
  for (const std::string& address : {AddressOf("absent.html"), AddressOf("pipe.html"),
                                     std::string("gopher://example.invalid")}) {
    // Starting from red shows that the error page really took over, and the count is cleared after
    // it so that only the failed load is counted.
    Show(kRedPage);
    view_.finished = 0;
    Open(address);
    EXPECT_EQ(view_.finished, 1) << address;
    EXPECT_NE(Shown(), kRed) << address;
  }
  SaveScreenshot(view_, "html-error");
}

TEST_F(HTMLTest, TheOfflinePageTakesThePlaceOfAnyUnlessForced) {
  WriteFile("Tovek/cached/offline_english.html", kRedPage);
  // The variable names a file that does not exist, so the view has to fall back to the cached
  // offline page.
  os::SetEnvironment("HTML_OFFLINE_DIR", "absent.html");
  GetSystem()->SetRegistryInteger(R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\Offline)", 1);
  Open(AddressOf("blue.html"));
  EXPECT_EQ(Shown(), kRed);
  Open(AddressOf("blue.html"), /*force=*/true);
  EXPECT_EQ(Shown(), kBlue);
  os::SetEnvironment("HTML_OFFLINE_DIR", "");
}

TEST_F(HTMLTest, ALinkShowsTheHandAndLeadsToItsPage) {
  Show("<a href='blue.html'>Onward</a>");
  MoveMouse(view_, kFirstWord);
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kHand);
  Click(view_, kFirstWord, MouseCode::kRight);
  // A right click must not follow the link, or blue would already show.
  EXPECT_NE(Shown(), kBlue);
  Click(view_, kFirstWord);
  EXPECT_EQ(Shown(), kBlue);
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kArrow);
}

TEST_F(HTMLTest, ACustomProtocolBecomesAMessage) {
  MessageLog& log = Listen(view_);
  view_.AddCustomURLHandler("tovek", &log);
  // The > inside the quoted title must not end the tag. The scheme matches in any case and is
  // reported as registered, and &amp; is decoded, so the message carries a=1&b=2.
  Show(R"(<a title="a > b" href="TOVEK://Run/7?a=1&amp;b=2">Onward</a>)");
  Click(view_, kFirstWord);
  EXPECT_THAT(log.Take(), ElementsAre("CustomURL url=Run/7?a=1&b=2 protocol=tovek"));
  EXPECT_EQ(view_.finished, 1);
}

TEST_F(HTMLTest, WithNewWindowsOnlyALinkOpensOutsideOrNotAtAll) {
  for (const std::string target : {"", "side", "_BLANK"}) {
    // Off while the page itself loads, so that only the click falls under the setting. Of the
    // three targets just _BLANK goes outside, and the count of 3 comes from the calls to Show
    // alone.
    view_.SetNewWindowsOnly(false);
    Show("<a href='https://example.invalid/" + target + "' target='" + target + "'>Onward</a>");
    view_.SetNewWindowsOnly(true);
    Click(view_, kFirstWord);
  }
  EXPECT_THAT(openedOutside_, ElementsAre("https://example.invalid/_BLANK"));
  EXPECT_EQ(view_.finished, 3);
}

TEST_F(HTMLTest, APagePrintsByALinkOrWhenItHasLoaded) {
  Show("<a href='javascript:window.print()'>Print it</a>");
  // Taking the output also empties it, so each later check sees only what was printed since.
  EXPECT_THAT(Automation().TakeDebugOutput(), IsEmpty());
  Click(view_, kFirstWord);
  EXPECT_THAT(Automation().TakeDebugOutput(), HasSubstr("Printing"));
  Show("<body onLoad='window.print()'>Receipt</body>");
  EXPECT_THAT(Automation().TakeDebugOutput(), HasSubstr("Printing"));
}

TEST_F(HTMLTest, ATallPageScrollsAndTheNextStartsAtItsTop) {
  WriteFile("red.svg", kRedImage);
  Show("<img src=red.svg height=200 width=100><br><img src=absent.png height=800 width=100>");
  auto& bar = Find<ScrollBar>(view_, "VertScrollBar");
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_FALSE(Find<ScrollBar>(view_, "HorizScrollBar").IsVisible());
  TurnWheel(view_, -1);
  // One notch of the wheel scrolls 25 and a page 200 more, hence 225 below. At 25 the sampled
  // point is 85 down the page, still in the red image; at 225 it is 285 down, past the image's
  // 200.
  EXPECT_EQ(bar.GetValue(), 25);
  EXPECT_EQ(Shown(), kRed);
  Click(view_);
  PressKey(KeyCode::kPageDown);
  EXPECT_EQ(bar.GetValue(), 225);
  EXPECT_NE(Shown(), kRed);

  view_.BrowserCommandB();
  Settle();
  EXPECT_EQ(Shown(), kRed);
  Show(kBluePage);
  EXPECT_FALSE(bar.IsVisible());
}

TEST_F(HTMLTest, TabGoesThroughTheLinksAndOnAndEnterFollowsOne) {
  auto& button = Add<Button>({0, 310, 80, 24}, "ok", "OK");
  button.SetCommand("accept");
  button.SetTabPosition(1);
  button.SetAsDefaultButton(true);
  view_.SetTabPosition(2);
  // Hears both the button's command and the links' addresses, so one log tells what Enter set off.
  MessageLog& log = Listen(button);
  view_.AddCustomURLHandler("tovek", &log);
  // The anchor without an address is no stop for Tab, and the tall image pushes the second link
  // out of view, so reaching it has to scroll.
  Show(
      "<a href='tovek://near'>One <b>link</b></a> <a name=none>text</a><br>"
      "<img src=absent.png height=900 width=9><br><a href='tovek://far'>Far</a>");
  const auto& bar = Find<ScrollBar>(view_, "VertScrollBar");
  const auto followed = [&] {
    PressKey(KeyCode::kEnter);
    return log.Take();
  };
  button.RequestFocus();
  log.Take();

  PressKey(KeyCode::kTab);
  EXPECT_THAT(followed(), ElementsAre(HasSubstr("url=near")));
  PressKey(KeyCode::kTab);
  EXPECT_THAT(followed(), ElementsAre(HasSubstr("url=far")));
  EXPECT_GT(bar.GetValue(), 600);
  PressKey(KeyCode::kTab);
  EXPECT_TRUE(button.HasFocus());
  // Coming back from the button enters the view at its end, so the last link gets the focus first.
  PressKeys({KeyCode::kLeftShift, KeyCode::kTab});
  EXPECT_THAT(followed(), ElementsAre(HasSubstr("url=far")));
  PressKeys({KeyCode::kLeftShift, KeyCode::kTab});
  EXPECT_EQ(bar.GetValue(), 0);

  // After a click no link has the focus, and Tab begins with what is in view.
  Click(view_);
  // With no link focused, Enter falls to the default button.
  EXPECT_THAT(followed(), ElementsAre(HasSubstr("accept")));
  // Scrolls the first link out at the top, so the next Tab starts at the far one.
  PressKey(KeyCode::kDown);
  EXPECT_EQ(bar.GetValue(), 25);
  PressKey(KeyCode::kTab);
  EXPECT_THAT(followed(), ElementsAre(HasSubstr("url=far")));
}

TEST_F(HTMLTest, TheFocusMarkSurroundsItsLinkWhileTheViewHasTheFocus) {
  Show(
      "<body bgcolor=blue><table cellspacing=0 cellpadding=0><tr><td width=100></td><td>"
      "<a href=blue.html><img src=absent.png width=40 height=40 align=top></a></td></table>");
  // The empty cell of 100 and the page's margin put this point just left of the linked image,
  // where the focus mark is drawn.
  const auto besideLink = [&] { return Automation().GetPixel(view_.GetRuntimePanel(), {104, 28}); };
  view_.RequestFocus();
  EXPECT_EQ(besideLink(), kBlue);
  PressKey(KeyCode::kTab);
  EXPECT_NE(besideLink(), kBlue);
  Add<Button>({0, 310, 80, 24}, "ok", "OK").RequestFocus();
  EXPECT_EQ(besideLink(), kBlue);
}

TEST_F(HTMLTest, FramesGoOnWhileAWebPageAndItsImageLoad) {
  WebServer server;
  Open(server.GetAddress());
  // The server has not answered yet, so Open did not wait for it.
  EXPECT_EQ(view_.finished, 0);
  server.Answer("<img src=picture.svg>");
  ASSERT_TRUE(WaitUntil([&] { return view_.finished == 1; }));
  server.Answer(kRedImage);
  EXPECT_TRUE(WaitUntil([&] { return Shown() == kRed; }));
  Open(server.GetAddress());  // Still under way when the view goes.
}

TEST_F(HTMLTest, AWebImageOfAGivenSizeIsFetchedAndShown) {
  WebServer server;
  Open(server.GetAddress());
  server.Answer("<img src=picture.svg width=200 height=200>");
  ASSERT_TRUE(WaitUntil([&] { return view_.finished == 1; }));
  server.Answer(kRedImage);
  EXPECT_TRUE(WaitUntil([&] { return Shown() == kRed; }));
}

TEST_F(HTMLTest, AVectorImageFromTheWebReachesNoFile) {
  WriteFile("red.svg", kRedImage);
  WebServer server;
  Open(server.GetAddress());
  server.Answer("<img src=picture.svg>");
  ASSERT_TRUE(WaitUntil([&] { return view_.finished == 1; }));
  // Cleared once the page is done, so the next update comes from the image. Without that wait, a
  // picture that had not yet arrived would pass as not red.
  view_.updates = 0;
  server.Answer(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
      width="99" height="99"><image width="99" height="99" xlink:href=")" +
      (DataFolder() / "red.svg").string() + R"("/></svg>)");
  ASSERT_TRUE(WaitUntil([&] { return view_.updates > 0; }));
  EXPECT_NE(Shown(), kRed);
}

// The image of a page from disk may show what it names, but never itself inside itself.
TEST_F(HTMLTest, AVectorImageOnDiskShowsWhatItNamesButNeverItselfAgain) {
  const auto naming = [](const std::string& file, std::string_view fill) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
        width="99" height="99"><rect width="99" height="99" fill=")" +
           std::string(fill) + R"("/><image width="99" height="99" xlink:href=")" + file +
           R"("/></svg>)";
  };
  WriteFile("red.svg", kRedImage);
  // Blue ground under a red picture: red shows only if the named file is drawn. The other files
  // have a red ground and name themselves, directly, in another letter case, or in a circle
  // through a and b, so red there means that the circle was broken and the rest still drawn.
  WriteFile("names-red.svg", naming("red.svg", "blue"));
  WriteFile("self.svg", naming((DataFolder() / "self.svg").string(), "red"));
  WriteFile("SELF-RELATIVE.svg", naming("self-relative.svg", "red"));
  WriteFile("a.svg", naming("b.svg", "red"));
  WriteFile("b.svg", naming("a.svg", "red"));
  for (const std::string image : {"names-red", "self", "self-relative", "a"}) {
    Show("<img src=" + image + ".svg width=200 height=200>");
    EXPECT_EQ(Shown(), kRed) << image;
  }
}

// Nothing of this machine, however named: neither its style sheets nor its devices.
TEST_F(HTMLTest, AVectorImageReadsNoStyleSheet) {
  WriteFile("red.css", "rect { fill: red; }");
  const auto styled = [](const std::string& sheet) {
    return R"(<?xml version="1.0"?><?xml-stylesheet type="text/css" href=")" + sheet +
           R"("?><svg xmlns="http://www.w3.org/2000/svg" width="99" height="99">
           <rect width="99" height="99" fill="blue"/></svg>)";
  };
  WriteFile("styled.svg", styled((DataFolder() / "red.css").string()));
  Show("<img src=styled.svg width=200 height=200>");
  EXPECT_EQ(Shown(), kBlue) << "from disk";

  WebServer server;
  // The device has no end, so reading it as a style sheet would never finish.
  for (const std::string& sheet : {(DataFolder() / "red.css").string(), std::string("/dev/zero")}) {
    const int finished = view_.finished;
    Open(server.GetAddress());
    server.Answer("<img src=picture.svg>");
    ASSERT_TRUE(WaitUntil([&] { return view_.finished > finished; }));
    server.Answer(styled(sheet));
    EXPECT_TRUE(WaitUntil([&] { return Shown() == kBlue; })) << sheet;
  }
}

TEST_F(HTMLTest, FramesGoOnWhileAPageIsLaidOut) {
  WriteFile("page.html", kRedPage);
  view_.OpenURL(AddressOf("page.html"), false);
  // One frame passes while the page is still being laid out; finished rises only in a later one.
  GetSkarl()->RunFrame();
  EXPECT_EQ(view_.finished, 0);
  ASSERT_TRUE(WaitUntil([&] { return view_.finished == 1; }));
  EXPECT_EQ(Shown(), kRed);

  // Laid out again at another width, the page shows as it was meanwhile.
  view_.SetSize(300, 300);
  GetSkarl()->RunFrame();
  EXPECT_EQ(Shown(), kRed);
  Settle();
  EXPECT_EQ(Shown(), kRed);
}

TEST_F(HTMLTest, APageThatTakesLongHoldsUpNoOtherPageNorAClose) {
  auto& slow = Add<WatchedHTML>({300, 200, 100, 100}, "slow");
  // Has to come before the slow view opens its page, since it holds whichever page is next.
  Automation().HoldNextPage();
  slow.OpenURL(AddressOf("blue.html"), false);
  GetSkarl()->RunFrame();

  Show("<a href='blue.html'>Onward</a>");
  Click(view_, kFirstWord);
  EXPECT_EQ(Shown(), kBlue);
  EXPECT_EQ(slow.finished, 0);
  slow.MarkForDeletion();
  Settle();
  // The view has been deleted by now, so the released page must cope with having nowhere to go.
  Automation().ReleaseHeldPage();
}

TEST_F(HTMLTest, APageThatWouldTakeLongIsRefusedFromDiskAndFromTheWeb) {
  const auto repeated = [](std::string_view piece, int count) {
    // Begins with the red page, so red means the whole was accepted and another colour that it was
    // refused.
    std::string page = kRedPage;
    while (count-- > 0)
      page += piece;
    return page;
  };
  std::string tables = "x";
  // Each round puts two copies of the last result into a new table, so five rounds make 1 + 2 + 4
  // + 8 + 16 = 31 tables around 32 letters.
  for (int depth = 0; depth < 5; ++depth)
    tables = "<table><tr><td>" + tables + "<td>" + tables + "</table>";
  const struct {
    std::string what;
    std::string page;
    bool refused;
  } cases[] = {
      {"nested lists", repeated("<ul><li>", 300), true},
      {"nested bold", repeated("<b>", 300), true},
      {"nested tables", kRedPage + tables, true},
      {"tags", repeated("<br>", 20'001), true},
      {"text", repeated("some words ", 30'000), true},
      {"script", repeated("<script>", 1) + std::string(300'000, ' ') + "</script>", false},
      {"closed elements", repeated("<ul><li><b><div>a</div></b></ul>", 1'000), false},
      {"long word", repeated("<font color=red>", 1) + std::string(200'000, 'x'), false},
  };
  WebServer server;
  // Sheer size is not what counts: 300,000 blanks in a script and a word of 200,000 letters pass,
  // while 30,000 repeats of two short words do not. Elements that are closed again pass even a
  // thousand times over.
  for (const auto& [what, page, refused] : cases) {
    Show(page);
    EXPECT_EQ(Shown() != kRed, refused) << what << " from disk";
    const int finished = view_.finished;
    Open(server.GetAddress());
    server.Answer(page);
    ASSERT_TRUE(WaitUntil([&] { return view_.finished > finished; }));
    EXPECT_EQ(Shown() != kRed, refused) << what << " from the web";
  }
}

TEST_F(HTMLTest, AWebPageReachesNoFile) {
  WriteFile("red.svg", kRedImage);
  WebServer server;
  Open(server.GetAddress());
  server.Answer("<a href='" + AddressOf("blue.html") + "'>Onward</a><br><img src='" +
                AddressOf("red.svg") + "'>");
  ASSERT_TRUE(WaitUntil([&] { return view_.finished == 1; }));
  EXPECT_NE(Shown(), kRed);
  // The link names a file on disk, and the count staying at 1 shows that the click loaded nothing.
  Click(view_, kFirstWord);
  EXPECT_EQ(view_.finished, 1);
}

}  // namespace
}  // namespace test
