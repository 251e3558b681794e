#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/document/Offers.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using namespace sample;

class DialogManagerTest : public ClientTest {
 protected:
  static std::string RefusalOf(int subscriptionId) {
    GetDialogManager().StartPurchase(subscriptionId);
    return AnswerBox();
  }
  static std::string Naming(const char* token, int subscriptionId) {
    return TextOf(token, GetTovekDoc().FindSubscription(subscriptionId)->GetName());
  }
};

TEST_F(DialogManagerTest, APurchaseThatMakesNoSenseIsRefused) {
  EXPECT_EQ(RefusalOf(999), "Specified subscription is invalid.");
  EXPECT_EQ(RefusalOf(CTovekDoc::GetDefaultSubscriptionId()),
            "Specified subscription is not available for credit card purchase.");

  engine.Subscribe(kBoxSubscription);
  Refresh();
  EXPECT_EQ(RefusalOf(kBoxSubscription),
            Naming("#Tovek_PurchaseError_SubscriptionAlreadyOwned", kBoxSubscription));
  EXPECT_EQ(
      RefusalOf(kPaidGameSubscription),
      Naming("#Tovek_PurchaseError_AllAppsInSubscriptionAlreadyOwned", kPaidGameSubscription));
}

TEST_F(DialogManagerTest, GoodsCanBeBoughtForOwnedGamesAndCostShipping) {
  engine.Subscribe(kPaidGameSubscription);
  engine.Subscribe(kJustReleasedSubscription);
  Refresh();
  ASSERT_TRUE(AreAllAppsOwned(kBoxSubscription));
  EXPECT_EQ(RefusalOf(kBoxSubscription), "");

  const int domestic = GetShippingCost(kBoxSubscription, "UNITED STATES");
  EXPECT_GT(domestic, 0);
  EXPECT_GT(GetShippingCost(kBoxSubscription, "France"), domestic);
  EXPECT_EQ(GetShippingCost(kPaidGameSubscription, "France"), 0);
}

TEST_F(DialogManagerTest, AnInstallWaitsForPaymentAndForTheService) {
  engine.Replace(TovekIsAppSubscribed, [](int32_t, bool* subscribed, bool* pending, EngineError*) {
    return *subscribed = *pending = true;
  });
  GetDialogManager().RequestInstall(kFreeGame);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorPurchasePending_Info"));

  GoOffline();
  GetDialogManager().RequestInstall(kFreeGame);
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_OfflineMode_GameNotReady"));
  GetDialogManager().RequestInstall(kPreloadOnlyGame);
  EXPECT_EQ(AnswerBox(), "");
}

TEST_F(DialogManagerTest, TheStatusCodeFollowsAPreorder) {
  using enum AppStatusCode;
  const auto status = &GetAppStatusCode;
  EXPECT_EQ(status(kFreeGame), kOwnedReleased);
  EXPECT_EQ(status(kPreloadOnlyGame), kNotForSale);
  EXPECT_EQ(status(kPreorderOrPreload), kForSale);
  EXPECT_TRUE(CanBuyApp(kPreorderOrPreload));
  EXPECT_FALSE(CanBuyApp(kPreloadOnlyGame));

  engine.Subscribe(kPreorderSubscription);
  Refresh();
  EXPECT_EQ(status(kPreorderOrPreload), kPreordered);
  EXPECT_FALSE(CanBuyApp(kPreorderOrPreload));
  engine.BeginInstall(kPreorderOrPreload);
  Refresh();
  EXPECT_EQ(status(kPreorderOrPreload), kPreorderedPreloading);
  Install(kPreorderOrPreload);
  EXPECT_EQ(status(kPreorderOrPreload), kPreorderedPreloaded);
}

}  // namespace
}  // namespace test
