#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "Interfaces/Interface.h"

namespace skarl2 {

class IFileSystem;
class KeyValues;

// Names one localised string, also after the files are reloaded.
enum class StringIndex { kNone = -1 };

// The texts of the user's language. A token is found with or without its "#" and in any case, and
// the views it answers stay valid until that token's text is replaced.
class ILocalize : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_Localize003";

  // Loads the English file of a path with "%language%" in it, and the user's language over that.
  virtual bool AddFile(IFileSystem& fileSystem, std::string_view path) = 0;
  virtual void ReloadFiles(IFileSystem& fileSystem) = 0;
  virtual void AddString(std::string_view token, std::u16string_view value) = 0;

  virtual std::optional<std::u16string_view> FindToken(std::string_view token) const = 0;
  virtual StringIndex FindIndex(std::string_view token) const = 0;
  // The name comes without "#". Both are empty for none.
  virtual std::string_view GetNameByIndex(StringIndex index) const = 0;
  virtual std::u16string_view GetValueByIndex(StringIndex index) const = 0;

  // Fills the places "%s1" to "%s9".
  virtual std::u16string ConstructString(
      std::u16string_view format, std::initializer_list<std::u16string_view> arguments) const = 0;
  // Fills each "%name%" from the key of that name, or with nothing when there is no such key.
  virtual std::u16string ConstructStringWithVariables(StringIndex format,
                                                      const KeyValues& variables) const = 0;
};

}  // namespace skarl2
