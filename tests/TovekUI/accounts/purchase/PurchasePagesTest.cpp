/*
 * Walks the purchase wizard from its intro to the review and checks what each page refuses, which
 * page comes next and what price, tax and shipping result. Entries collect in the wizard's data
 * and become the billing record at the last Next. Two tests replace TovekSubscribe to copy that
 * record before passing it on, so they can compare what was typed with what is sent. The helpers
 * from PurchaseTest lead up to the page under test.
 */
#include "tests/TovekUI/accounts/purchase/PurchaseTest.h"

namespace test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class PurchasePagesTest : public PurchaseTest {
 protected:
  static void ExpectRefusal(std::string_view token) {
    // Taken before Next, so that a page which shows the message but moves on anyway is caught.
    const std::string page = PageName();
    Next();
    EXPECT_EQ(AnswerBox(), TextOf(token));
    EXPECT_EQ(PageName(), page);
  }
};

TEST_F(PurchasePagesTest, OnlyOnePurchaseIsOpenAtATime) {
  GetTovekStartup().DispatchURL("tovek://purchase/6");
  // Asking again for the purchase that is already open is no conflict and shows no box. Asking for
  // another is refused, and the first stays as it was.
  Open(sample::kPaidGameSubscription);
  EXPECT_EQ(ShownBox(), nullptr);
  Open(sample::kBoxSubscription);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CannotStartSecondPurchase"));
  EXPECT_EQ(Wizard().GetTitle(), "Buy Hoskar");

  Click(Wizard(), "CancelButton");
  Open(sample::kBoxSubscription);
  EXPECT_EQ(Wizard().GetSubscriptionId(), sample::kBoxSubscription);
}

TEST_F(PurchasePagesTest, TheIntroTakesUpADiscountThatAReceiptBrings) {
  Open(sample::kJustReleasedSubscription);
  EXPECT_EQ(Page().GetControlString("FinalPriceLabel"), "$29.95");
  EXPECT_THAT(ShownText(Page()), Not(HasSubstr("−")));

  engine.Subscribe(sample::kPaidGameSubscription);
  // The receipt is for another game than the one on the page, but owning that game brings the
  // discount. The open intro must work out its price anew: 2995 - 500 = 2495 cents.
  GetDialogManager().OnSubscriptionReceipt(sample::kPaidGameSubscription);
  Settle();
  EXPECT_THAT(ShownText(Page()),
              AllOf(HasSubstr("Hoskar owners"), HasSubstr("−$5.00"), HasSubstr("$24.95")));
  EXPECT_EQ(Wizard().GetWizardData()->GetInt("DiscountedCostInCents"), 2495);
  // The wizard did not order this subscription, so it must leave the receipt unacknowledged.
  EXPECT_EQ(engine.CallCount(TovekAckSubscriptionReceipt), 0);
  ExpectComplete(Wizard(), "purchase-intro-discount");
}

TEST_F(PurchasePagesTest, ThePreorderIntroNamesTheUnreleasedGameAndNeedsAgreement) {
  Open(sample::kPreorderSubscription);
  EXPECT_EQ(Buttons(), "Next Cancel");
  EXPECT_EQ(Page().GetControlString("UnreleasedLabel"),
            TextOf("#Tovek_Purchase_Unreleased", "Glass Orchard: First Frost"));
  EXPECT_EQ(Page().GetControlString("LegalLabel"),
            TextOf("#Tovek_Legal_PackageDetails_Unreleased"));
  ExpectComplete(Wizard(), "purchase-intro-preorder");
  ExpectRefusal("#Tovek_ComplianceRequired_Info");

  // Without the check box there is nothing to agree to, and Next must pass instead of refusing or
  // failing on the missing control.
  delete &FindControl(Page(), "AgreeCheck");
  Next();
  ExpectComplete(Wizard(), "purchase-name");
  Fill(Page(), "FirstNameEntry", "Zoë");
  ExpectRefusal("#Tovek_PurchaseUserInfoInvalid");
}

TEST_F(PurchasePagesTest, ACardIsGoodUntilTheEndOfItsMonth) {
  GoToCard();
  ExpectComplete(Wizard(), "purchase-card");
  Fill(Page(), "CardNumberEntry", kGoodCard);
  ExpectRefusal("#Tovek_CreditCardInfoInvalid");  // It is no MasterCard.
  Choose("CardTypeCombo", "Visa");
  Choose("ExpirationMonthCombo", "05");
  ExpectRefusal("#Tovek_CreditCardExpired");
  // The month stays at 05 and the year alone changes, so the two must be judged together.
  Choose("ExpirationYearCombo", "2041");
  Next();
  EXPECT_EQ(PageName(), "PurchaseSubCreditCardCVV2");
}

TEST_F(PurchasePagesTest, TheCardTypeChoosesTheSecurityCodePage) {
  GoToCard();
  Find<skarl2::ComboBox>(Page(), "CardTypeCombo").AddItem("Diners Club");
  const struct {
    std::string type, number, page, code;
  } kCases[] = {{"Discover", "6011111111111117", "CVV2", "a12"},
                {"American Express", "378282246310005", "Amex", "1234"},
                {"Diners Club", "30569309025904", "Diners", "123"}};
  for (const auto& [type, number, page, code] : kCases) {
    EnterCard(type, number);
    ExpectComplete(Wizard(), "purchase-code-" + page);
    // Dropping the first character leaves a code one too short: "1234" becomes "234". The full
    // "a12" passes, so a code need not be all digits.
    Fill(Page(), "CVV2Entry", code.substr(1));
    ExpectRefusal("#Tovek_CreditCard" + page + "Invalid");
    Fill(Page(), "CVV2Entry", code);
    Next();
    EXPECT_EQ(Wizard().GetWizardData()->GetString("CVV2"), code);
    // The first Back returns to the code page and the second to the card page, where the next row
    // begins.
    Back();
    Back();
  }
  // JCB has no code page. The wizard goes straight to billing and stores a blank as the code.
  EnterCard("JCB", "3530111333300000");
  EXPECT_EQ(PageName(), "PurchaseSubBillingInfo");
  EXPECT_EQ(Wizard().GetWizardData()->GetString("CVV2"), " ");
}

TEST_F(PurchasePagesTest, TheBillingAddressIsCheckedAndDecidesTheTax) {
  GoToBilling(sample::kPaidGameSubscription);
  EXPECT_FALSE(FindControl(Page(), "PhoneNumberEntry").IsVisible());
  ExpectRefusal("#Tovek_PurchaseAddressInfoInvalid");
  // The entries are mended one by one, and each refusal names the next thing wrong: the state's
  // full name, the four-digit post code, then the country not yet confirmed.
  EnterAddress("Oregon", "9836");
  ExpectRefusal("#Tovek_PurchaseStateInfoInvalid");
  Fill(Page(), "StateEntry", "OR");
  ExpectRefusal("#Tovek_PurchaseZipCodeInfoInvalid");
  Fill(Page(), "PostCodeEntry", "98362");
  ExpectRefusal("#Tovek_CountryLivedNotSameAsBillingAddress");
  Click(Page(), "CheckButton1");
  Next();
  EXPECT_EQ(Page().GetControlString("DataTax"), "--");
  EXPECT_FALSE(FindControl(Page(), "ShippingCost").IsVisible());
  // The "&" must show as typed, and no more than the card's last four digits may appear. "42424"
  // would give away a fifth.
  EXPECT_THAT(ShownText(Page()),
              AllOf(HasSubstr("B&B"), HasSubstr("4242"), Not(HasSubstr("42424"))));

  Back();
  EXPECT_EQ(Wizard().GetControlString("NextButton"), "Next");
  // A state in small letters counts as well. Washington is taxed and Oregon is not, so the total
  // becomes 14.95 + 1.32 = 16.27.
  Fill(Page(), "StateEntry", "wa");
  Next();
  EXPECT_EQ(Page().GetControlString("DataTax"), "1.32");
  EXPECT_EQ(Page().GetControlString("DataTotal"), "$16.27");
}

TEST_F(PurchasePagesTest, WithoutACountryListTheBillingPageStays) {
  // Whole, but naming no country: an empty file would be set aside for the shipped one.
  WriteFile("Tovek/cached/CountryList.qdf", "\"taxrates\"\n{\n}\n");
  GoToBilling(sample::kPaidGameSubscription);
  EnterAddress("OR");
  Click(Page(), "CheckButton1");
  // The address itself is complete, but with an empty list no country can be chosen, so the page
  // must refuse it.
  ExpectRefusal("#Tovek_PurchaseAddressInfoInvalid");
}

TEST_F(PurchasePagesTest, GoodsGoAbroadAtTheInternationalRateWithoutTaxOnShipping) {
  EngineBillingInfo sent;
  engine.Replace(TovekSubscribe, [&](int id, const EngineBillingInfo* billing, EngineError* error) {
    // Copies the whole record while the engine's pointer is at hand, then passes the call on so
    // that the order still goes through.
    sent = *billing;
    return TovekSubscribe(id, billing, error);
  });
  Open(sample::kBoxSubscription);
  ExpectComplete(Wizard(), "purchase-intro-box");
  GoToBilling(sample::kBoxSubscription);
  EnterAddress("", "NSW 2000");
  Choose("CountryCombo", "Australia");
  Fill(Page(), "PhoneNumberEntry", "555 0100");
  Click(Page(), "CheckButton1");
  ExpectComplete(Wizard(), "purchase-billing");
  Next();

  Click(Page(), "ShippingCheck");
  EXPECT_EQ(Page().GetControlString("NameEntry"), "Zoë Marsh");
  EXPECT_FALSE(FindControl(Page(), "CityEntry").IsEnabled());
  ExpectComplete(Wizard(), "purchase-shipping");
  // Ticking the box copied the billing address and locked the entries. Clearing it asks for a
  // separate address, which is refused until it is filled in.
  Click(Page(), "ShippingCheck");
  ExpectRefusal("#Tovek_PurchaseAddressInfoInvalid");
  Fill(Page(), "NameEntry", "Ned Marsh");
  EnterAddress("", "NSW 2001");
  Next();
  EXPECT_TRUE(FindControl(Page(), "DutyNoteLabel").IsVisible());
  // 49.95 + 4.99 + 12.95 = 67.89. The tax is ten percent of the goods alone, with 499.5 cents
  // rounded down. With shipping included it would be 6.29.
  EXPECT_EQ(Page().GetControlString("DataTotal"), "$67.89");
  ExpectComplete(Wizard(), "purchase-review");

  Next();
  EXPECT_EQ(std::tuple(sent.price, sent.tax, sent.shippingCost), std::tuple(4995, 499, 1295));
  EXPECT_EQ(sent.cardType, CardType::kVisa);
  // The state was left blank and goes out as "-", while the two post codes show that billing and
  // shipping are kept apart.
  EXPECT_THAT((std::vector<std::string>{sent.cardHolderName, sent.expiryMonth, sent.expiryYear,
                                        sent.securityCode, sent.postCode, sent.state,
                                        sent.emailAddress, sent.shippingName, sent.shippingPostCode,
                                        sent.shippingCountry, sent.shippingPhoneNumber}),
              testing::ElementsAre("Zoë Marsh", "06", "2031", "737", "NSW 2000", "-",
                                   ScriptedEngine::kEmail, "Ned Marsh", "NSW 2001", "Australia",
                                   "555 0100"));
  Deliver();
  EXPECT_THAT(ShownText(Page()), AllOf(HasSubstr("12.95"), HasSubstr("$67.89")));
  ExpectComplete(Wizard(), "purchase-done");
}

TEST_F(PurchasePagesTest, AnEntryTheOrderCannotHoldIsRefusedByNameAndNothingIsCut) {
  EngineBillingInfo sent;
  engine.Replace(TovekSubscribe, [&](int id, const EngineBillingInfo* billing, EngineError* error) {
    sent = *billing;
    return TovekSubscribe(id, billing, error);
  });
  const auto repeat = [](std::string_view letter, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i)
      repeated += letter;
    return repeated;
  };
  GoToBilling(sample::kBoxSubscription);
  EnterAddress("", "NSW 2000");
  Choose("CountryCombo", "Australia");
  Click(Page(), "CheckButton1");
  // Fifty letters, but 100 bytes in a field that holds 50. The 25 letters used next fill it
  // exactly.
  Fill(Page(), "CityEntry", repeat("é", 50));
  Next();
  EXPECT_EQ(AnswerBox(),
            "City is too long for the order.\nShorten it to 50 bytes.\nAn accented letter takes "
            "two bytes or more.");
  EXPECT_EQ(PageName(), "PurchaseSubBillingInfo");
  const std::string city = repeat("é", 25);
  Fill(Page(), "CityEntry", city);
  Next();

  // Names may take 100 bytes, so 51 letters of two bytes are too many and 50 just fit.
  Fill(Page(), "NameEntry", repeat("ö", 51));
  EnterAddress("", "NSW 2001");
  Next();
  EXPECT_THAT(AnswerBox(), HasSubstr("Name is too long"));
  Fill(Page(), "NameEntry", repeat("ö", 50));
  Fill(Page(), "CityEntry", city);
  Next();
  // The longest city that fits must appear whole on the review as well as in the record sent.
  EXPECT_EQ(Page().GetControlString("Data7"), city);
  Next();
  EXPECT_EQ(std::string(sent.city), city);
  EXPECT_EQ(std::string(sent.shippingCity), city);
  EXPECT_EQ(std::string(sent.shippingName), repeat("ö", 50));
}

}  // namespace
}  // namespace test
