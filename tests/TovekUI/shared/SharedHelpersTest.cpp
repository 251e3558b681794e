#include <filesystem>

#include "TovekUI/shared/Formats.h"
#include "TovekUI/shared/HtmlTemplate.h"
#include "TovekUI/shared/SafeNames.h"
#include "TovekUI/shared/SlowRequest.h"
#include "TovekUI/shared/TovekProgressDialog.h"
#include "TovekUI/shared/WebAddress.h"
#include "skarl2/controls/wizards/WizardPanel.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace skarl2;

TEST(SafeNamesTest, OutsideNamesCannotLeaveTheirFolderOrAddSwitches) {
  EXPECT_EQ(MakeSafeName("Glass Orchard: First Frost"), "Glass Orchard First Frost");
  EXPECT_EQ(MakeSafeName("../..\\Café\n\"x\""), "Caféx");
  EXPECT_EQ(MakeSafeName("./."), "");

  EXPECT_EQ(MakeModArguments("nightshift"), "-game nightshift");
  EXPECT_EQ(MakeModArguments("night -shift"), "-game \"night -shift\"");
  for (const char* folder : {"", "..", "a/b", "a\\b", "a\" -login"}) {
    EXPECT_EQ(MakeModArguments(folder), std::nullopt) << folder;
  }
}

TEST(FormatsTest, MoneyKeepsItsCents) {
  EXPECT_EQ(FormatPrice(1405), "$14.05");
  EXPECT_EQ(FormatCents(-5), "-0.05");
}

TEST(HtmlTemplateTest, ValuesAreEscapedAndNeverFilledAgain) {
  const TemplateValues values = {{"name", "<b>%%mail%%&"}, {"mail", "m"}};
  EXPECT_EQ(FillHtmlTemplate("100%%%name%% %%other%% %%mail%%%%mail%% %%", values),
            "100%&lt;b&gt;%%mail%%&amp; %%other%% mm %%");
  EXPECT_EQ(FillHtmlTemplate("%%Mail%% %%mail%% %%mail%%", values, FillPlaces::kFirstOfEachName),
            "%%Mail%% m %%mail%%");
}

using SharedHelpersTest = LoggedOutClientTest;

TEST_F(SharedHelpersTest, TheTemporaryPageIsPrivateAndCanBeRemoved) {
  EXPECT_EQ(WriteTemporaryPage("page.html", {}), std::nullopt);
  WriteFile("page.html", "Hello %%who%%");
  const fs::path page = DataFolder() / "public/temp.html";
  EXPECT_THAT(WriteTemporaryPage("page.html", {{"who", "you"}}).value(),
              testing::MatchesRegex("file:///.*/public/temp.html"));
  EXPECT_EQ(ReadFile(page), "Hello you");
  EXPECT_EQ(fs::status(page).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  RemoveTemporaryPage();
  EXPECT_FALSE(fs::exists(page));
}

TEST_F(SharedHelpersTest, OnlyWebAddressesAreOpened) {
  for (const char* address : {"/bin/sh", "file:///etc/passwd", "HTTPS://a.example/", "httpx"}) {
    OpenWebAddress(address);
  }
  EXPECT_THAT(openedOutside, testing::ElementsAre("HTTPS://a.example/"));
  EXPECT_EQ(MakeFileAddress("/a b/#é"), "file:///a%20b/%23%C3%A9");
}

class SlowPage : public CWizardPage {
 public:
  using CWizardPage::CWizardPage;

  bool ConfirmNext() override {
    if (request_.TakeDone()) return true;
    request_.Schedule({.delaySeconds = 2, .modal = true});
    return false;
  }

 private:
  void OnThink() override {
    if (request_.TakeDue()) request_.EndAndMoveOn();
  }

  SlowRequest request_{*this};
};

class SlowRequestTest : public LoggedOutClientTest {
 protected:
  SlowRequestTest() : LoggedOutClientTest(Fonts::kReal) {}
};

TEST_F(SlowRequestTest, HoldsTheWizardUntilItIsDueEvenWithoutItsDialog) {
  auto* wizard = new WizardPanel(nullptr, "Wizard");
  wizard->SetBounds(0, 0, 400, 300);
  auto* last = new SlowPage(wizard, "Last");
  auto* first = new SlowPage(wizard, "First", "Last");
  wizard->Run(first);
  Settle();

  Click(*wizard, "NextButton");
  auto* progress = ShownWindow<CTovekProgressDialog>();
  ASSERT_TRUE(progress);
  ExpectComplete(*progress, "progress-dialog");
  progress->Close();
  Wait(1500);
  EXPECT_EQ(wizard->GetCurrentSubPanel(), first);
  EXPECT_FALSE(FindControl(*wizard, "CancelButton").IsEnabled());

  Wait(1000);
  EXPECT_EQ(wizard->GetCurrentSubPanel(), last);
  EXPECT_EQ(GetInput()->GetAppModalPanel(), kNoPanel);
}

}  // namespace
}  // namespace test
