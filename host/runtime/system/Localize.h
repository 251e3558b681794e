/*
 * Declares the store of localised texts. A token's name and value live together in one entry of a
 * deque, and a map leads from the name to the entry's index, so a text can be had by token or by
 * index. The map owns no names: its keys are views into the entries.
 */
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "Interfaces/Text.h"
#include "Interfaces/runtime/ILocalize.h"

namespace skarl2::runtime {

struct Journal;
class System;

// The localised texts. A file is key/value text in UTF-8 whose section "Tokens" holds them.
class Localize final : public ILocalize {
 public:
  // Both arguments are kept as references and must outlive this object.
  Localize(Journal& journal, const System& system) : journal_(journal), system_(system) {}

  // ILocalize:
  bool AddFile(IFileSystem& fileSystem, std::string_view path) override;
  void ReloadFiles(IFileSystem& fileSystem) override;
  void AddString(std::string_view token, std::u16string_view value) override;
  std::optional<std::u16string_view> FindToken(std::string_view token) const override;
  StringIndex FindIndex(std::string_view token) const override;
  std::string_view GetNameByIndex(StringIndex index) const override;
  std::u16string_view GetValueByIndex(StringIndex index) const override;
  std::u16string ConstructString(
      std::u16string_view format,
      std::initializer_list<std::u16string_view> arguments) const override;
  std::u16string ConstructStringWithVariables(StringIndex format,
                                              const KeyValues& variables) const override;

 private:
  struct Entry {
    std::string name;
    std::u16string value;
  };

  bool Load(IFileSystem& fileSystem, std::string_view path);
  const Entry* Find(StringIndex index) const;

  Journal& journal_;
  const System& system_;
  std::vector<std::string> paths_;
  // That holds for growth at either end. An insertion or removal in the middle would move names
  // and break the keys.
  std::deque<Entry> entries_;  // A deque never moves the names that the keys below view.
  // Names that differ only in case are one key. Declared after the entries, the map is destroyed
  // before the names it views.
  std::map<std::string_view, StringIndex, text::LessNoCase> indexes_;
};

}  // namespace skarl2::runtime
