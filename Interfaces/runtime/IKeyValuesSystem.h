#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Interfaces/Interface.h"

namespace skarl2 {

// Stands for a key name. Names that differ only in letter case share a symbol.
using KeySymbol = int;
inline constexpr KeySymbol kInvalidKeySymbol = -1;

// One spelling of a key name.
struct KeyName {
  std::string spelling;
  KeySymbol symbol = kInvalidKeySymbol;
};

// Holds the names and the memory of KeyValues nodes, so that a tree made by one library can be read
// and deleted by another. Safe to use from any thread; names last as long as the process.
class IKeyValuesSystem : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "KeyValues003";

  // Each library announces the node size it was built with. False when its nodes differ from ours.
  virtual bool RegisterSizeofKeyValues(std::size_t size) = 0;
  virtual void* AllocKeyValuesMemory(std::size_t size) = 0;
  virtual void FreeKeyValuesMemory(void* memory) = 0;

  virtual const KeyName& InternName(std::string_view name) = 0;
  virtual KeySymbol GetSymbolForString(std::string_view name) = 0;
  // Makes no new symbol: kInvalidKeySymbol for a name that has none yet.
  virtual KeySymbol FindSymbol(std::string_view name) const = 0;
  // The first spelling seen; empty for an unknown symbol.
  virtual std::string_view GetStringForSymbol(KeySymbol symbol) const = 0;

  virtual std::u16string ConvertANSIToUnicode(std::string_view narrow) const = 0;
  virtual std::string ConvertUnicodeToANSI(std::u16string_view wide) const = 0;
};

}  // namespace skarl2
