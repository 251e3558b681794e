#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace common {

// Named values, parsed from text such as: a=1 'b c'="x y" !a=%VARIABLE%,default # comment
//
// A name with a leading '!' and the name without it are aliases; the '!' lets a definition replace
// an earlier one. Lookups fill a cache, so even readers on several threads need a lock.
class CNamedArgs {
 public:
  CNamedArgs() = default;
  explicit CNamedArgs(std::string_view line) { ParseArgsLine(line); }

  // Pairs that precede a syntax error stay in the store.
  void ParseArgsLine(std::string_view line);

  // Throws CNamedArgsInsertException for a redefinition without '!'.
  void Insert(const std::string& name, const std::string& value);
  void InsertAll(const CNamedArgs& other);
  void Erase(std::string_view name);

  std::size_t GetCount() const { return values_.size(); }
  bool IsDefined(std::string_view name) const;

  // Throws CNamedArgsUndefinedNameException.
  std::string GetValue(std::string_view name) const;
  std::string GetValueOrEmpty(std::string_view name) const;

  // These throw CRuntimeError for a value that is not allowed, be it the default.
  std::uint32_t GetUIntInRange(std::string_view name, std::uint32_t defaultValue,
                               std::uint32_t minimum, std::uint32_t maximum) const;
  bool GetOnOff(std::string_view name, bool defaultValue) const;

  // One name=value to a line, unquoted.
  void WriteToStream(std::ostream& stream) const;

  static std::string GetAliasName(std::string_view name);

 private:
  using Values = std::map<std::string, std::string, std::less<>>;

  Values::const_iterator Find(std::string_view name) const;
  bool MatchesCachedName(std::string_view name) const;

  Values values_;
  mutable std::string cachedName_;  // Of the last lookup that succeeded.
  mutable std::string cachedValue_;
};

}  // namespace common
