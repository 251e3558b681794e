#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "skarl2/controls/data/RedBlackTree.h"

namespace skarl2 {

// Names a string of one SymbolTable. The invalid symbol stands for the empty string.
enum class Symbol : std::uint16_t { kInvalid = 0xFFFF };

// Stores each distinct string once, under a small number that is cheap to keep and to compare.
class SymbolTable {
 public:
  enum class Case { kSensitive, kInsensitive };

  explicit SymbolTable(Case rule = Case::kSensitive, int growSize = 0, int initialAllocation = 0)
      : strings_(Order{rule}, growSize, initialAllocation) {}

  // Symbol::kInvalid when the string is absent.
  Symbol FindSymbol(std::string_view string) const;
  // Symbol::kInvalid when the string is new and the table is full.
  Symbol AddString(std::string_view string);
  // Valid until the next string is added.
  std::string_view StringForSymbol(Symbol symbol) const;
  // Symbols handed out before become meaningless.
  void RemoveAll() { strings_.RemoveAll(); }

 private:
  struct Order {
    Case rule;

    bool operator()(std::string_view a, std::string_view b) const;
  };

  RedBlackTree<std::string, std::uint16_t, Order> strings_;  // A node's index is its symbol.
};

// The case-sensitive table shared by the GUI thread, built on first use and never destroyed.
SymbolTable& GetSymbolTable();
Symbol SymbolFromString(std::string_view string);
std::string_view StringFromSymbol(Symbol symbol);
// Always false for the invalid symbol.
bool SymbolEqualsString(Symbol symbol, std::string_view string);

}  // namespace skarl2
