/*
 * Places orders from the review page and checks what the buyer is told and which buttons remain.
 * The outcomes covered are a receipt, a declined card, a call that fails, and no answer before the
 * deadline. Most tests go through GoToReview and Next, then either Deliver the engine's answer or
 * Skip time until the wizard gives up waiting. Buttons and Layout then show which way on the
 * outcome leaves open.
 */
#include "TovekUI/accounts/purchase/DuplicateCCDialog.h"
#include "TovekUI/accounts/receipts/Receipts.h"
#include "TovekUI/games/caches/PreloadAppDialog.h"
#include "skarl2/controls/windows/ProgressBox.h"
#include "tests/TovekUI/accounts/purchase/PurchaseTest.h"

namespace test {
namespace {

using skarl2::ProgressBox;
using testing::HasSubstr;
using testing::Not;

constexpr int kHoskar = sample::kPaidGameSubscription;

class OrderTest : public PurchaseTest {
 protected:
  // The clock counts milliseconds, so Skip(170) moves it by 170000. Settling afterwards lets the
  // timers that fell due do their work.
  static void Skip(int seconds) {
    Automation().AdvanceClock(seconds * 1000);
    Settle();
  }

  // The service takes every order and decides none.
  void NeverAnswer() {
    // An account refresh is started in place of the order, so the wizard gets a genuine pending
    // call from which no subscription or receipt can come.
    engine.Replace(TovekSubscribe, [](int, const EngineBillingInfo*, EngineError* error) {
      return TovekRefreshAccountInfo(error);
    });
    engine.Hold(TovekSubscribe);
  }
};

TEST_F(OrderTest, ATestCardBuysTheGameAndLeadsOnToItsInstallation) {
  engine.EndAsAlreadyDone(TovekSubscribe);
  GoToReview();
  Next();
  EXPECT_EQ(Buttons(), "");
  ExpectComplete(*ShownWindow<ProgressBox>(), "purchase-progress");
  Deliver();
  EXPECT_EQ(Layout(), receipt_layout::kSuccess);
  for (const char* amount : {"Price", "Tax", "Total"})
    EXPECT_THAT(ShownText(FindControl(Page(), amount)), testing::StartsWith("$")) << amount;
  EXPECT_EQ(Buttons(), "Next");
  EXPECT_THAT(ShownWindows(), testing::ElementsAre(&Wizard()));
  EXPECT_THAT(engine.Calls(TovekAckSubscriptionReceipt), testing::ElementsAre("6"));
  // A card that paid is not kept as the last one tried, so the next purchase with it raises no
  // duplicate question.
  EXPECT_EQ(GetTovekDoc().GetUserCardHash(), "");

  Click(Page(), "PrintButton");
  EXPECT_THAT(ReadFile("public/temp.html"),
              AllOf(HasSubstr("Visa ending in 4242"), HasSubstr("<td>$"), Not(HasSubstr("$$"))));
  Skip(4);
  // Saves first, so that the search below also covers what the document writes to disk. The full
  // card number may not turn up in any file of the home folder.
  GetTovekDoc().SaveUsers();
  for (const auto& file : std::filesystem::recursive_directory_iterator(HomeFolder())) {
    if (!file.is_regular_file()) continue;
    EXPECT_THAT(ReadFile(file), Not(HasSubstr(kGoodCard))) << file;
  }

  Next();
  EXPECT_EQ(PageName(), "InstallSubChooseApps");
  Click(FindControl(Page(), "GameCheckButtonList"), {16, 14});  // The first game's box.
  ExpectComplete(Wizard(), "purchase-install");
  Next();
  ASSERT_TRUE(WaitUntil([] { return PageName() == "InstallSubComplete"; }));
  EXPECT_TRUE(Game(sample::kPaidGame).HasLocalCache());
  Click(Wizard(), "FinishButton");
  EXPECT_EQ(engine.CallCount(TovekSubscribe), 1);
  EXPECT_FALSE(std::filesystem::exists("public/temp.html"));
}

TEST_F(OrderTest, APreorderFinishesOnItsReceiptAndOffersThePreload) {
  GoToReview(sample::kPreorderSubscription);
  Next();
  Deliver();
  EXPECT_EQ(Layout(), receipt_layout::kPreorder);
  EXPECT_EQ(Buttons(), "Finish");
  // The game is not out yet, so there are no installation pages and the wizard ends on the
  // receipt.
  Click(Wizard(), "FinishButton");
  EXPECT_EQ(CPurchaseWizard::GetCurrent(), nullptr);
  EXPECT_NE(ShownWindow<CPreloadAppDialog>(), nullptr);
}

TEST_F(OrderTest, WhenTheEngineCannotTellTheDocumentDecidesTheOutcome) {
  GoToReview();
  Next();
  GetTovekDoc().RefreshAfterLogin();
  // With the engine's own check failing, OnReceipt has to go by the document, which lists Hoskar
  // after the refresh but not the box.
  engine.Fail(TovekIsSubscribed, EngineCode::kUnknown);
  EXPECT_FALSE(Wizard().OnReceipt(sample::kBoxSubscription, {}));
  EXPECT_TRUE(Wizard().OnReceipt(kHoskar, {}));
  EXPECT_EQ(Buttons(), "Next");
}

TEST_F(OrderTest, TryingADeclinedCardAgainAsksFirst) {
  GoToReview(kHoskar, kDeclinedCard);
  Next();
  Deliver();
  EXPECT_EQ(Layout(), receipt_layout::kDeclined);
  EXPECT_EQ(Buttons(), "Prev Cancel");

  // Back leads from the receipt past the review to the billing page. That is why two Nexts follow:
  // one to the review and one to order again.
  Back();
  Next();
  Next();
  ExpectComplete(*ShownWindow<CDuplicateCCDialog>(), "purchase-duplicate");
  Click(*ShownWindow<CDuplicateCCDialog>(), "CancelButton");
  EXPECT_EQ(engine.CallCount(TovekSubscribe), 1);
  Next();
  Click(*ShownWindow<CDuplicateCCDialog>(), "OKButton");
  EXPECT_EQ(engine.CallCount(TovekSubscribe), 2);
  EXPECT_EQ(Buttons(), "");
}

TEST_F(OrderTest, AFailedCallIsExplainedAndLeavesTheWayBack) {
  engine.FailToStart(TovekSubscribe, EngineCode::kBadArgument);
  engine.Fail(TovekSubscribe, EngineCode::kBadArgument);
  GoToReview();
  Next();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_SubscribeFailedInfo", "Hoskar"));
  EXPECT_EQ(Buttons(), "Prev Cancel");

  Back();
  // Another post code makes it another card, so the second try does not stop at the duplicate
  // question.
  Fill(Page(), "PostCodeEntry", "98363");
  Next();
  Next();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_PurchaseFailedMessage"));
  EXPECT_EQ(Buttons(), "Prev Cancel");
  EXPECT_EQ(ShownWindow<ProgressBox>(), nullptr);
}

TEST_F(OrderTest, TheDeadlineRunsWithoutTheProgressBoxAndALateReceiptStillCounts) {
  NeverAnswer();
  GoToReview();
  Next();
  ShownWindow<ProgressBox>()->Close();
  // The deadline is 180 seconds: at 170 the wizard still waits without buttons, and ten more bring
  // the alert. Closing the progress box must not stop that clock.
  Skip(170);
  EXPECT_EQ(Buttons(), "");
  Skip(10);
  EXPECT_EQ(Layout(), receipt_layout::kAlert);
  EXPECT_THAT(ShownText(Page()), HasSubstr("Visa ending in 4242"));
  EXPECT_EQ(Buttons(), "Prev Cancel");

  // The receipt arrives after the wizard gave up, and must still turn the alert into a success.
  engine.Subscribe(kHoskar);
  engine.Notify(EngineNotification::kSubscriptionReceipt, kHoskar);
  Deliver();
  EXPECT_EQ(Layout(), receipt_layout::kSuccess);
  EXPECT_EQ(Buttons(), "Next");
}

TEST_F(OrderTest, AnOrderThatTimedOutIsAbortedBeforeTheNextAndNeverBoughtTwice) {
  NeverAnswer();
  GoToReview();
  Next();
  Skip(180);
  Back();
  Fill(Page(), "PostCodeEntry", "98363");
  Next();
  Next();
  EXPECT_EQ(engine.AbortCount(TovekSubscribe), 1);

  Skip(180);
  Back();
  // The first order has come through in the meantime. The next try must notice this, so the count
  // stays at 2 and the wizard goes on to the installation.
  engine.Subscribe(kHoskar);
  Next();
  Next();
  EXPECT_EQ(engine.CallCount(TovekSubscribe), 2);
  Next();
  EXPECT_EQ(PageName(), "InstallSubChooseApps");
  Click(Wizard(), "CancelButton");
  EXPECT_EQ(engine.PendingCount(), 0);
}

TEST_F(OrderTest, ASubscriptionThatAFailedRefreshLosesCountsAsNotBought) {
  GoToReview();
  Next();
  // The failed refresh leaves the document without the subscription, although the order went
  // through. The wizard then has to treat it as not bought.
  engine.Fail(TovekGetSubscriptionIds, EngineCode::kUnknown, {}, /*times=*/2);
  Skip(180);
  ASSERT_FALSE(GetTovekDoc().HasSubscription(kHoskar));
  EXPECT_EQ(Layout(), receipt_layout::kAlert);
  EXPECT_THAT(ShownText(Page()), HasSubstr("Hoskar"));
  EXPECT_EQ(Buttons(), "Prev Cancel");
}

TEST_F(OrderTest, SubscribedWithoutAReceiptLeavesOnlyCancel) {
  GoToReview();
  Next();
  // Nothing is delivered, so the receipt is missing although the account is subscribed. Without
  // Prev the buyer cannot order the same thing again.
  Skip(180);
  EXPECT_EQ(Layout(), receipt_layout::kTimeout);
  EXPECT_EQ(Buttons(), "Cancel");
  ExpectComplete(Wizard(), "purchase-timeout");
}

TEST_F(OrderTest, SubscribedWithoutAReceiptIsASuccessInBFSMode) {
  engine.SetOfflineStatus(EngineOfflineStatus::kBFS);
  // The document must take over the engine's status before the purchase starts, as it decides
  // between Next here and Cancel in the test above.
  GetTovekDoc().LoadOfflineState();
  GoToReview();
  Next();
  Skip(180);
  EXPECT_EQ(Layout(), receipt_layout::kTimeoutBFS);
  EXPECT_EQ(Buttons(), "Next");
  ExpectComplete(Wizard(), "purchase-timeout-owned");
}

TEST_F(OrderTest, TheConfiguredTestCardOrdersNothingButWaitsLikeAnyOther) {
  WriteFile("Tovek/games/TovekUIConfig.qdf",
            R"("settings" { "TestCardNumber" "4242424242424242" })");
  GoToReview();
  Next();
  EXPECT_EQ(engine.CallCount(TovekSubscribe), 0);
  EXPECT_EQ(engine.CallCount(TovekRefreshAccountInfo), 0);
  Skip(10);
  Deliver();
  Skip(10);
  // No order is sent, but the wait still refreshes the account as time passes: none at first, two
  // after twenty seconds.
  EXPECT_EQ(engine.CallCount(TovekRefreshAccountInfo), 2);
}

}  // namespace
}  // namespace test
