#pragma once

#include <string_view>

// What the pages of the purchase wizard leave for each other in the wizard's data.
namespace purchase_key {

inline constexpr std::string_view kCardHolderName = "CardHolderName";
inline constexpr std::string_view kCardType = "CardType";
inline constexpr std::string_view kExpirationMonth = "ExpirationMonth";
inline constexpr std::string_view kExpirationYear = "ExpirationYear";
inline constexpr std::string_view kCardNumber = "CardNumber";
inline constexpr std::string_view kSecurityCode = "CVV2";

inline constexpr std::string_view kAddress = "Address";
inline constexpr std::string_view kCity = "City";
inline constexpr std::string_view kState = "State";
inline constexpr std::string_view kPostCode = "PostCode";
inline constexpr std::string_view kCountry = "Country";
inline constexpr std::string_view kPhoneNumber = "PhoneNumber";

inline constexpr std::string_view kShippingName = "ShippingName";
inline constexpr std::string_view kShippingAddress = "ShippingAddress";
inline constexpr std::string_view kShippingCity = "ShippingCity";
inline constexpr std::string_view kShippingState = "ShippingState";
inline constexpr std::string_view kShippingPostCode = "ShippingZip";

inline constexpr std::string_view kCost = "DiscountedCostInCents";
inline constexpr std::string_view kTaxRate = "TaxRate";
inline constexpr std::string_view kTax = "TotalTaxInCents";
inline constexpr std::string_view kShippingCost = "ShippingCostInCents";
inline constexpr std::string_view kTotalCost = "TotalCostInCents";

}  // namespace purchase_key
