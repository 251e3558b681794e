#include "TovekUI/accounts/purchase/Cards.h"

#include <algorithm>
#include <ranges>

#include "Interfaces/Text.h"

namespace {

using enum CardType;

constexpr std::size_t kGroupLength = 4;

struct CardName {
  CardType type;
  std::string_view name;
};

constexpr CardName kCardNames[] = {
    {kVisa, "Visa"},         {kMasterCard, "MasterCard"},  {kAmericanExpress, "American Express"},
    {kDiscover, "Discover"}, {kDinersClub, "Diners Club"}, {kJcb, "JCB"},
};

// The numbers of one length whose first four digits lie between two bounds.
struct NumberRange {
  CardType type;
  std::size_t length;
  int lowest;
  int highest;
};

constexpr NumberRange kNumberRanges[] = {
    {kVisa, 13, 4000, 4999},
    {kVisa, 16, 4000, 4999},
    {kMasterCard, 16, 5000, 5599},
    {kAmericanExpress, 15, 3400, 3499},
    {kAmericanExpress, 15, 3700, 3799},
    {kDiscover, 16, 6011, 6011},
    {kDinersClub, 14, 3000, 3059},
    {kDinersClub, 14, 3600, 3699},
    {kJcb, 16, 3528, 3589},
};

bool PassesLuhnCheck(std::string_view number) {
  constexpr int kBase = 10;
  int sum = 0;
  bool doubled = false;
  for (const char digit : number | std::views::reverse) {
    if (digit < '0' || digit > '9') return false;
    const int value = (digit - '0') * (doubled ? 2 : 1);
    sum += value / kBase + value % kBase;
    doubled = !doubled;
  }
  return sum % kBase == 0;
}

}  // namespace

CardType FindCardType(std::string_view name) {
  for (const CardName& card : kCardNames) {
    if (text::EqualsNoCase(card.name, name)) return card.type;
  }
  return kNone;
}

std::string_view GetCardTypeName(CardType type) {
  const auto card = std::ranges::find(kCardNames, type, &CardName::type);
  return card == std::end(kCardNames) ? std::string_view() : card->name;
}

bool IsValidCardNumber(CardType type, std::string_view number) {
  const int firstFour = text::ParseInt(number.substr(0, kGroupLength));
  return PassesLuhnCheck(number) && std::ranges::any_of(kNumberRanges, [&](const auto& range) {
           return range.type == type && range.length == number.size() &&
                  firstFour >= range.lowest && firstFour <= range.highest;
         });
}

std::string GetLastFourDigits(std::string_view number) {
  return std::string(number.substr(number.size() - std::min(number.size(), kGroupLength)));
}
