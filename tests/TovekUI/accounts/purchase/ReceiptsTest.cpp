/*
 * Checks which purchase receipts are shown, stored, acknowledged and printed. A test sets up the
 * shared receipt and announces it for a subscription; the replaced engine call hands out a copy,
 * and the dialog that appears, if one does, is then examined. Printing goes through a page on
 * disk, which the tests read back.
 */
#include "TovekUI/accounts/receipts/PurchaseReceiptDialog.h"
#include "TovekUI/accounts/receipts/Receipts.h"
#include "tests/TovekUI/accounts/purchase/PurchaseTest.h"

namespace test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr int kHoskar = sample::kPaidGameSubscription;
constexpr int kBox = sample::kBoxSubscription;
constexpr char kPrintedPage[] = "public/temp.html";

class ReceiptsTest : public PurchaseTest {
 protected:
  // Answers the dialog, restored, if it shows.
  CPurchaseReceiptDialog* Announce(int subscriptionId) {
    // The copy is made when the client asks, so a test changes the receipt member first and then
    // calls Announce.
    engine.Replace(TovekGetSubscriptionReceipt, [this](int, SubscriptionReceipt* out, auto*) {
      *out = receipt;
      return true;
    });
    // Notifying alone shows nothing yet: Deliver runs the frame in which the client takes the
    // notification, so the dialog is looked up only after it.
    engine.Notify(EngineNotification::kSubscriptionReceipt, subscriptionId);
    Deliver();
    auto* dialog = Root().FindChild<CPurchaseReceiptDialog>("PurchaseReceiptDialog");
    // A hidden dialog counts as none, because the dialog object can outlive its closing.
    if (!dialog || !dialog->IsVisible()) return nullptr;
    dialog->Activate();
    Settle();
    return dialog;
  }

  // Prices are in cents: 1495 plus 132 makes 1627, which the printing test expects as $16.27. The
  // ampersand in the name has to reach the screen unchanged.
  SubscriptionReceipt receipt{.paymentKind = PaymentKind::kCreditCard,
                              .confirmationCode = "K7Q2M9X4TB5D",
                              .cardType = CardType::kAmericanExpress,
                              .cardLastFourDigits = "0005",
                              .cardHolderName = "M&M Marsh",
                              .billingPostCode = "98362",
                              .transactionDate = "06/15/31",
                              .transactionTime = "14:05:09",
                              .priceWithoutTax = 1495,
                              .tax = 132};
};

TEST_F(ReceiptsTest, EachOutcomeHasItsPage) {
  using enum ReceiptStatus;
  // The page depends on more than the status. A settled receipt gives CC_Success for kHoskar,
  // CC_Success_WithShipping for kBox, and CC_Success_FromPreorder for kBox once it settles a
  // pre-order.
  const struct {
    int subscription;
    ReceiptStatus status;
    bool settlesPreorder;
    std::string page;
  } kCases[] = {
      {kHoskar, kSettled, false, "CC_Success"},
      {kBox, kSettled, false, "CC_Success_WithShipping"},
      {kBox, kSettled, true, "CC_Success_FromPreorder"},
      {sample::kPreorderSubscription, kPreordered, false, "CC_Preorder"},
      {kHoskar, kDeclined, false, "CC_Declined"},
      {kHoskar, kDeclined, true, "CC_Denied_FromPreorder"},
      {kHoskar, kCancelledByUser, true, "PreorderCancelled"},
      {kHoskar, kCancelledByService, false, "Server_Failure"},
      {kHoskar, kUseLimitReached, false, "CC_UseLimit"},
      {kHoskar, kAlert, false, "CC_Alert"},
  };
  for (const auto& [subscription, status, settlesPreorder, page] : kCases) {
    receipt.status = status;
    receipt.purchaseKind = settlesPreorder ? PurchaseKind::kSettlesPreorder : PurchaseKind::kDirect;
    EXPECT_EQ(GetReceiptLayout(subscription, receipt), "tovek/cached/Receipt_" + page + ".res");
    CPurchaseReceiptDialog* dialog = Announce(subscription);
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(Find<CReceiptSubPage>(*dialog, "ReceiptPage").GetControlString("InfoLabel"),
                HasSubstr(GetTovekDoc().FindSubscription(subscription)->GetName()));
    ExpectComplete(*dialog, "receipt-" + page);
    // An open dialog holds back later receipts, so it must close before the next case is
    // announced.
    dialog->Close();
  }
}

TEST_F(ReceiptsTest, SomeReceiptsAreNeitherKeptNorShown) {
  constexpr int kUnknown = 999;
  EXPECT_EQ(Announce(0), nullptr);
  EXPECT_EQ(Announce(kUnknown), nullptr);
  receipt.status = ReceiptStatus::kNotFinal;
  EXPECT_EQ(Announce(kBox), nullptr);
  // Assigning a whole new receipt also puts the status and the other fields back to their
  // defaults.
  receipt = {.paymentKind = PaymentKind::kNeedsNoReceipt};
  EXPECT_EQ(Announce(kHoskar), nullptr);

  // Of the four announcements just one leads to an acknowledgement, and none leaves a receipt in
  // the document.
  EXPECT_THAT(engine.Calls(TovekAckSubscriptionReceipt), ElementsAre("6"));
  for (const int id : {0, kUnknown, kBox, kHoskar})
    EXPECT_FALSE(GetTovekDoc().HasReceipt(id));
}

TEST_F(ReceiptsTest, OnlyOKAcknowledgesAndOnlyAnOpenDialogHoldsOthersBack) {
  receipt.status = ReceiptStatus::kDeclined;
  CPurchaseReceiptDialog& dialog = *Announce(kHoskar);
  // Arrives while the first dialog is open: the receipt is stored, but the dialog goes on showing
  // Hoskar.
  Announce(kBox);
  EXPECT_TRUE(GetTovekDoc().HasReceipt(kBox));
  EXPECT_THAT(ShownText(dialog), AllOf(HasSubstr("Hoskar"), HasSubstr("M&M Marsh")));
  dialog.Close();
  EXPECT_THAT(engine.Calls(TovekAckSubscriptionReceipt), IsEmpty());

  receipt = {.paymentKind = PaymentKind::kNone};  // It has no page.
  // The closed dialog is used again for the next receipt, which is why the reference taken earlier
  // still holds.
  EXPECT_EQ(Announce(kBox), &dialog);
  EXPECT_THAT(ShownText(FindControl(dialog, "ReceiptPage")), IsEmpty());
  // Enter acts as OK: it acknowledges the receipt and hides the dialog, whereas Close above
  // acknowledged nothing.
  PressKey(skarl2::KeyCode::kEnter);
  EXPECT_THAT(engine.Calls(TovekAckSubscriptionReceipt), ElementsAre("8"));
  EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(ReceiptsTest, PrintingFillsTheTemplateSafelyAndClosingRemovesThePage) {
  // The copy includes the literal's closing NUL, 13 bytes in all, so nothing of the old name is
  // left to read.
  std::ranges::copy("<i>%%email%%", receipt.cardHolderName);
  CPurchaseReceiptDialog& dialog = *Announce(kHoskar);
  Click(dialog, "PrintButton");
  // The name carries both markup and a placeholder. The markup must come out escaped and the
  // placeholder as plain text, while the template's own place for the address is filled in.
  EXPECT_THAT(ReadFile(kPrintedPage), AllOf(HasSubstr("&lt;i&gt;%%email%%"), HasSubstr(">N/A<"),
                                            HasSubstr("$16.27"), HasSubstr("alice@example.com")));
  EXPECT_EQ(ShownBox()->GetText(), TextOf("#Tovek_Printing"));
  EXPECT_TRUE(WaitUntil([] { return !ShownBox(); }));
  dialog.Close();
  EXPECT_FALSE(std::filesystem::exists(kPrintedPage));
}

TEST_F(ReceiptsTest, APageThatCannotBeWrittenIsSaidInPlaceOfTheWait) {
  // Turns the page's path into a folder, so that no file can be written there.
  WriteFile(std::string(kPrintedPage) + "/in-the-way", "");
  CPurchaseReceiptDialog& dialog = *Announce(kHoskar);
  Click(dialog, "PrintButton");
  ASSERT_TRUE(ShownBox());
  SaveScreenshot(*ShownBox(), "receipt-not-printed");
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_PrintPageNotWritten_Info"));
  // One box is all there is: the printing message does not follow the error.
  EXPECT_EQ(ShownBox(), nullptr);
}

TEST_F(ReceiptsTest, EachTemplateHasOnlyPlacesThatItsReceiptFills) {
  const std::tuple<PaymentKind, ReceiptStatus, const char*> kCases[] = {
      {PaymentKind::kCreditCard, ReceiptStatus::kSettled, "Tovek receipt"},
      {PaymentKind::kCreditCard, ReceiptStatus::kPreordered, "Tovek pre-order"},
      {PaymentKind::kNone, ReceiptStatus::kSettled, "Tovek confirmation"}};
  for (const auto& [paymentKind, status, title] : kCases) {
    receipt.paymentKind = paymentKind;
    receipt.status = status;
    // Puts the receipt straight into the document, where PrintReceipt finds it without the engine
    // or the dialog.
    GetTovekDoc().AddReceipt(kHoskar, receipt);
    PrintReceipt(kHoskar, &Window());
    // A leftover "%%" would mean that the template has a place the receipt does not fill.
    EXPECT_THAT(ReadFile(kPrintedPage), AllOf(HasSubstr(title), Not(HasSubstr("%%"))));
    // Closes this round's box, so that the next round finds its own.
    ShownBox()->Close();
  }
}

}  // namespace
}  // namespace test
