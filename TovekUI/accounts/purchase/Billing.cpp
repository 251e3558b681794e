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

// Fills a field, and answers whether the text suits it: at least so many characters, and no more
// bytes than the field holds, so that nothing is cut.
template <std::size_t size>
bool WriteChecked(char (&field)[size], std::string_view value, std::size_t minLength = 1) {
  WriteField(field, value);
  return value.size() < size && text::CountCharacters(value) >= minLength;
}

bool WriteCard(EngineBillingInfo& billing, const KeyValues& data) {
  constexpr std::size_t kMonthLength = 2;
  billing.cardType = FindCardType(data.GetString(kCardType));
  const std::string code = data.GetString(kSecurityCode);
  return billing.cardType != CardType::kNone &&
         WriteChecked(billing.cardNumber, data.GetString(kCardNumber)) &&
         WriteChecked(billing.cardHolderName, data.GetString(kCardHolderName), 0) &&
         WriteChecked(billing.expiryMonth, data.GetString(kExpirationMonth), kMonthLength) &&
         WriteChecked(billing.expiryYear, data.GetString(kExpirationYear)) &&
         WriteChecked(billing.securityCode,
                      billing.cardType == CardType::kJcb ? kNoSecurityCode : code);
}

bool WriteBillingAddress(EngineBillingInfo& billing, const KeyValues& data) {
  const std::string country = data.GetString(kCountry);
  return WriteChecked(billing.address, data.GetString(kAddress)) &&
         WriteChecked(billing.city, data.GetString(kCity)) &&
         WriteChecked(billing.postCode, data.GetString(kPostCode)) &&
         WriteChecked(billing.country, country) &&
         WriteChecked(billing.state, data.GetString(kState), IsUnitedStates(country) ? 1 : 0) &&
         WriteChecked(billing.phoneNumber, data.GetString(kPhoneNumber), 0);
}

// Empty when nothing is shipped; the shipping page has made sure of the rest.
bool WriteShippingAddress(EngineBillingInfo& billing, const KeyValues& data) {
  return WriteChecked(billing.shippingName, data.GetString(kShippingName), 0) &&
         WriteChecked(billing.shippingAddress, data.GetString(kShippingAddress), 0) &&
         WriteChecked(billing.shippingCity, data.GetString(kShippingCity), 0) &&
         WriteChecked(billing.shippingPostCode, data.GetString(kShippingPostCode), 0) &&
         WriteChecked(billing.shippingState, data.GetString(kShippingState), 0) &&
         WriteChecked(billing.shippingCountry, data.GetString(kCountry), 0) &&
         WriteChecked(billing.shippingPhoneNumber, data.GetString(kPhoneNumber), 0);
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
  if (!WriteCard(billing, wizardData) || !WriteBillingAddress(billing, wizardData) ||
      !WriteShippingAddress(billing, wizardData)) {
    return std::nullopt;
  }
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
