#pragma once

#include <string>
#include <string_view>

#include "Interfaces/engine/PurchaseRecords.h"

// What the client knows about payment cards.

// Stands for the security code of a card that has none.
inline constexpr std::string_view kNoSecurityCode = " ";

// `kNone` for an unknown name, and an empty name for an unknown type.
CardType FindCardType(std::string_view name);
std::string_view GetCardTypeName(CardType type);

// Whether the number is all digits, passes the checksum, and is one that the issuer gives out.
bool IsValidCardNumber(CardType type, std::string_view number);

// The only part of a number that may be shown.
std::string GetLastFourDigits(std::string_view number);
