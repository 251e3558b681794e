#include "TovekUI/accounts/purchase/Billing.h"

#include <algorithm>
#include <vector>

#include "Common/Misc/Md5.h"
#include "Interfaces/Text.h"
#include "Interfaces/engine/Fields.h"
#include "TovekUI/accounts/purchase/Cards.h"
#include "TovekUI/accounts/purchase/PurchaseKeys.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineQueries.h"

using engine::ReadField;
using engine::WriteField;
using skarl2::KeyValues;
using namespace purchase_key;

namespace {

// Fills a field, and answers whether the text's number of characters suits it.
template <std::size_t size>
bool WriteChecked(char (&field)[size], std::string_view value, std::size_t minLength = 1) {
  WriteField(field, value);
  const std::size_t length = text::CountCharacters(value);
  return length >= minLength && length < size;
}

bool WriteCard(EngineBillingInfo& billing, const KeyValues& data) {
  constexpr std::size_t kMonthLength = 2;
  billing.cardType = FindCardType(data.GetString(kCardType));
  WriteField(billing.cardNumber, data.GetString(kCardNumber));
  WriteField(billing.cardHolderName, data.GetString(kCardHolderName));
  const std::string code = data.GetString(kSecurityCode);
  return billing.cardType != CardType::kNone &&
         WriteChecked(billing.expiryMonth, data.GetString(kExpirationMonth), kMonthLength) &&
         WriteChecked(billing.expiryYear, data.GetString(kExpirationYear)) &&
         WriteChecked(billing.securityCode,
                      billing.cardType == CardType::kJcb ? kNoSecurityCode : code);
}

bool WriteBillingAddress(EngineBillingInfo& billing, const KeyValues& data) {
  const std::string country = data.GetString(kCountry);
  WriteField(billing.phoneNumber, data.GetString(kPhoneNumber));
  return WriteChecked(billing.address, data.GetString(kAddress)) &&
         WriteChecked(billing.city, data.GetString(kCity)) &&
         WriteChecked(billing.postCode, data.GetString(kPostCode)) &&
         WriteChecked(billing.country, country) &&
         WriteChecked(billing.state, data.GetString(kState), IsUnitedStates(country) ? 1 : 0);
}

void WriteShippingAddress(EngineBillingInfo& billing, const KeyValues& data) {
  WriteField(billing.shippingName, data.GetString(kShippingName));
  WriteField(billing.shippingAddress, data.GetString(kShippingAddress));
  WriteField(billing.shippingCity, data.GetString(kShippingCity));
  WriteField(billing.shippingPostCode, data.GetString(kShippingPostCode));
  WriteField(billing.shippingState, data.GetString(kShippingState));
  WriteField(billing.shippingCountry, data.GetString(kCountry));
  WriteField(billing.shippingPhoneNumber, data.GetString(kPhoneNumber));
}

std::string MakeCardFingerprint(const EngineBillingInfo& billing) {
  constexpr std::size_t kSkippedDigits = 12;
  constexpr std::size_t kMaxLength = 31;
  const std::string_view number = ReadField(billing.cardNumber);
  std::string source(number.substr(std::min(number.size(), kSkippedDigits)));
  source.append(ReadField(billing.expiryMonth))
      .append(ReadField(billing.expiryYear))
      .append(ReadField(billing.postCode));
  const std::string_view cut = std::string_view(source).substr(0, kMaxLength);
  const std::vector<std::uint8_t> bytes(cut.begin(), cut.end());
  return common::MD5ToHexString(common::MD5Of(bytes)).substr(0, kMaxLength);
}

}  // namespace

bool IsUnitedStates(std::string_view country) {
  return text::EqualsNoCase(country, "United States");
}

int ComputeTax(int costInCents, float ratePercent) {
  constexpr float kOnePercent = 0.01f;  // A hair below a hundredth.
  return static_cast<int>(static_cast<long double>(costInCents) * ratePercent * kOnePercent + 0.5L);
}

std::optional<EngineBillingInfo> MakeBillingInfo(const KeyValues& wizardData) {
  EngineBillingInfo billing;
  if (!WriteCard(billing, wizardData) || !WriteBillingAddress(billing, wizardData)) {
    return std::nullopt;
  }
  WriteShippingAddress(billing, wizardData);
  WriteField(billing.emailAddress, GetCurrentEmailAddress());
  billing.price = wizardData.GetInt(kCost);
  billing.tax = wizardData.GetInt(kTax);
  billing.shippingCost = wizardData.GetInt(kShippingCost);
  return billing;
}

bool CheckDuplicateCard(const EngineBillingInfo& billing) {
  const std::string fingerprint = MakeCardFingerprint(billing);
  const bool duplicate = text::EqualsNoCase(GetTovekDoc().GetUserCardHash(), fingerprint);
  GetTovekDoc().SetUserCardHash(fingerprint);
  return duplicate;
}

int GetShippingCost(int subscriptionId, std::string_view country) {
  const CSubscriptionInfo* subscription = GetTovekDoc().FindSubscription(subscriptionId);
  if (!subscription || !subscription->RequiresShipping()) return 0;
  return IsUnitedStates(country) ? subscription->GetDomesticShippingCost()
                                 : subscription->GetInternationalShippingCost();
}
