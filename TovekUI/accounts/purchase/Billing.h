#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "Interfaces/engine/PurchaseRecords.h"
#include "skarl2/controls/data/KeyValues.h"

// The rules of an order that do not depend on a window.

bool IsUnitedStates(std::string_view country);

// For the subscription's goods to that country: 0 when nothing is shipped or the id is unknown.
int GetShippingCost(int subscriptionId, std::string_view country);  // In cents.

// How many bytes of UTF-8 each text of the order may take. The engine's record holds no more, and
// a text that is longer is refused, never cut.
namespace billing_room {
inline constexpr std::size_t kName = sizeof(EngineBillingInfo::cardHolderName) - 1;
inline constexpr std::size_t kAddress = sizeof(EngineBillingInfo::address) - 1;
inline constexpr std::size_t kCity = sizeof(EngineBillingInfo::city) - 1;
inline constexpr std::size_t kPostCode = sizeof(EngineBillingInfo::postCode) - 1;
inline constexpr std::size_t kState = sizeof(EngineBillingInfo::state) - 1;
inline constexpr std::size_t kPhoneNumber = sizeof(EngineBillingInfo::phoneNumber) - 1;
}  // namespace billing_room

// In cents. The service checks the figure, so its rounding is fixed: an exact half cent goes down.
int ComputeTax(int costInCents, float ratePercent);

// The engine's record of what the wizard's pages have collected; nothing when that is not fit to
// be sent.
std::optional<EngineBillingInfo> MakeBillingInfo(const skarl2::KeyValues& wizardData);

// Whether this card was the last one tried, without success. Remembers it as the last one tried.
bool CheckDuplicateCard(const EngineBillingInfo& billing);
