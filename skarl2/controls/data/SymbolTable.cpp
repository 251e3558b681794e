#include "skarl2/controls/data/SymbolTable.h"

#include "Interfaces/Text.h"

namespace skarl2 {

bool SymbolTable::Order::operator()(std::string_view a, std::string_view b) const {
  return rule == Case::kSensitive ? a < b : text::CompareNoCase(a, b) < 0;
}

Symbol SymbolTable::FindSymbol(std::string_view string) const {
  return Symbol{strings_.Find(string)};
}

Symbol SymbolTable::AddString(std::string_view string) {
  const Symbol known = FindSymbol(string);
  return known != Symbol::kInvalid ? known : Symbol{strings_.Insert(std::string(string))};
}

std::string_view SymbolTable::StringForSymbol(Symbol symbol) const {
  const auto node = static_cast<std::uint16_t>(symbol);
  if (!strings_.IsValidIndex(node)) return "";
  return strings_[node];
}

SymbolTable& GetSymbolTable() {
  static auto* const table = new SymbolTable;
  return *table;
}

Symbol SymbolFromString(std::string_view string) {
  return GetSymbolTable().AddString(string);
}

std::string_view StringFromSymbol(Symbol symbol) {
  return GetSymbolTable().StringForSymbol(symbol);
}

bool SymbolEqualsString(Symbol symbol, std::string_view string) {
  return symbol != Symbol::kInvalid && StringFromSymbol(symbol) == string;
}

}  // namespace skarl2
