/*
 * Checks the rules that turn a buyer's entries into an order: card numbers by issuer and checksum,
 * tax in whole cents, the engine's fixed-size billing record, and the check for a card tried
 * twice. The first two are plain functions and need no client. The others run in a client fixture,
 * as the duplicate check keeps its state in the document.
 */
#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/accounts/purchase/Cards.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

TEST(CardsTest, ANumberMustFitItsIssuerAndTheChecksum) {
  // The false rows mostly break one rule at a time. 5600000000000003 has a good checksum (1 + 6 +
  // 3 = 10) but a prefix that is not accepted, while 4242424242424241 has a good prefix and sums
  // to 79 instead of 80. The type's name is matched without regard to case.
  const struct {
    const char* type;
    const char* number;
    bool valid;
  } kCases[] = {
      {"Visa", "4242424242424242", true},
      {"visa", "4222222222222", true},
      {"Visa", "42424242424242", false},
      {"Visa", "4242424242424241", false},
      {"Visa", "4242 4242 4242 4242", false},
      {"Visa", "4242xxxxxxxxxxxx", false},
      {"Visa", "5555555555554444", false},
      {"Visa", "", false},
      {"MasterCard", "5555555555554444", true},
      {"MasterCard", "5600000000000003", false},
      {"MasterCard", "2223003122003222", false},
      {"American Express", "378282246310005", true},
      {"American Express", "340000000000009", true},
      {"American Express", "350000000000006", false},
      {"Discover", "6011111111111117", true},
      {"Diners Club", "30569309025904", true},
      {"Diners Club", "36000000000008", true},
      {"Diners Club", "38520000023237", false},
      {"JCB", "3530111333300000", true},
      {"Shells", "4242424242424242", false},
  };
  for (const auto& [type, number, valid] : kCases)
    EXPECT_EQ(IsValidCardNumber(FindCardType(type), number), valid) << type << ' ' << number;
}

TEST(TaxTest, RoundsToTheNearestCentAndExactHalvesDown) {
  // 8.8 percent of 1999 is 175.9, which gives 176. Ten percent of 4995 is exactly 499.5 and goes
  // down to 499, while 499.6 goes up to 500.
  EXPECT_EQ(ComputeTax(1999, 8.8f), 176);
  EXPECT_EQ(ComputeTax(4995, 10), 499);
  EXPECT_EQ(ComputeTax(4996, 10), 500);
  EXPECT_EQ(ComputeTax(4995, 0), 0);
}

class BillingTest : public ClientTest {
 protected:
  // Starts from a complete, valid Visa record and overwrites or adds one value, so a refusal can
  // come from that value alone.
  static std::optional<EngineBillingInfo> MakeWith(std::string_view key, std::string_view value) {
    const auto data = skarl2::MakeKeyValues(
        "data", "CardType", "Visa", "CardNumber", "4242424242424242", "ExpirationMonth", "06",
        "ExpirationYear", "2031", "CVV2", "737", "Address", "12 Quay Lane", "City", "Port Ash",
        "PostCode", "98362", "State", "WA", "Country", "United States");
    data->SetString(key, value);
    return MakeBillingInfo(*data);
  }
};

TEST_F(BillingTest, UnfitValuesMakeNoRecordAndNoTextIsCut) {
  // With "é" this makes 50 letters but 51 bytes, one more than a city may have. With "x" it makes
  // exactly 50 bytes and must come through whole.
  const std::string almostFull(49, 'x');
  const std::pair<const char*, std::string> kUnfit[] = {
      {"CardType", "Shells"},
      {"ExpirationMonth", "6"},
      {"ExpirationYear", "20310"},
      {"CVV2", ""},
      {"CVV2", "123456"},
      {"Address", ""},
      {"State", ""},
      {"City", std::string(51, 'x')},
      {"City", almostFull + "é"},
      {"Country", ""},
      {"PostCode", std::string(17, '1')},
      {"CardHolderName", std::string(101, 'x')},
      {"PhoneNumber", std::string(21, '5')},
      {"ShippingName", std::string(80, 'x') + "éééééééééééé"},
      {"ShippingAddress", std::string(129, 'x')},
      {"ShippingCity", almostFull + "é"},
      {"ShippingZip", std::string(17, '1')},
      {"ShippingState", std::string(33, 'x')},
  };
  for (const auto& [key, value] : kUnfit)
    EXPECT_FALSE(MakeWith(key, value)) << key << '=' << value;

  EXPECT_STREQ(MakeWith("City", almostFull + "x").value().city, (almostFull + "x").c_str());
  EXPECT_STREQ(MakeWith("ShippingCity", "Ærø").value().shippingCity, "Ærø");
  // JCB takes no security code, so the 737 of the base record gives way to a blank.
  EXPECT_STREQ(MakeWith("CardType", "JCB").value().securityCode, " ");
}

TEST_F(BillingTest, OnlyTheLastCardTriedIsADuplicate) {
  // The check also stores the card's hash, so the order of the calls matters. Changing the post
  // code to 98363 makes it another card, which replaces the first, and the first then counts as
  // new again.
  const EngineBillingInfo card = MakeWith("PostCode", "98362").value();
  EXPECT_FALSE(CheckDuplicateCard(card));
  EXPECT_EQ(GetTovekDoc().GetUserCardHash(), "8505e889ca5925c5fb278f04b858c17");
  EXPECT_TRUE(CheckDuplicateCard(card));
  EXPECT_FALSE(CheckDuplicateCard(MakeWith("PostCode", "98363").value()));
  EXPECT_FALSE(CheckDuplicateCard(card));
}

}  // namespace
}  // namespace test
