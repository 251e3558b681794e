#pragma once

#include <optional>
#include <string_view>

#include "Interfaces/engine/PurchaseRecords.h"
#include "skarl2/controls/data/KeyValues.h"

// The rules of an order that do not depend on a window.

bool IsUnitedStates(std::string_view country);

// For the subscription's goods to that country: 0 when nothing is shipped or the id is unknown.
int GetShippingCost(int subscriptionId, std::string_view country);  // In cents.

// In cents. The service checks the figure, so its rounding is fixed: an exact half cent goes down.
int ComputeTax(int costInCents, float ratePercent);

// The engine's record of what the wizard's pages have collected; nothing when that is not fit to
// be sent.
std::optional<EngineBillingInfo> MakeBillingInfo(const skarl2::KeyValues& wizardData);

// Whether this card was the last one tried, without success. Remembers it as the last one tried.
bool CheckDuplicateCard(const EngineBillingInfo& billing);
