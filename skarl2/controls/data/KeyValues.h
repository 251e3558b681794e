#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "Interfaces/SharedText.h"
#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/IKeyValuesSystem.h"
#include "skarl2/controls/data/KeyValuesValue.h"

namespace skarl2 {

class IFileSystem;
class KeyValues;
using KeyValuesPtr = std::unique_ptr<KeyValues>;

enum class KeyValuesType : std::uint16_t {
  kNone,
  kString,
  kInt,
  kFloat,
  kPointer,
  kWideString,
  kColor,
};

// A named node that holds a typed value or an ordered list of child nodes: the record behind
// messages, settings, layouts and data files.
//
// A `key` is the name of a child, in any letter case, or a path of names joined by '/'. An empty
// key means the node itself. A tree belongs to one thread at a time, even for reading.
class KeyValues {
 public:
  // Sections nest no deeper than this through paths and files.
  static constexpr int kMaxDepth = 200;
  // Where a file's names and values are cut.
  static constexpr std::size_t kMaxTokenBytes = 511;

  // The children of a node, for a range-for. The child in hand must stay in the list.
  template <typename Node>
  struct SubKeyRange {
    Node* node = nullptr;

    SubKeyRange begin() const { return *this; }
    SubKeyRange end() const { return {}; }
    Node& operator*() const { return *node; }
    void operator++() { node = node->GetNextKey(); }
    bool operator==(const SubKeyRange&) const = default;
  };

  explicit KeyValues(std::string_view name);
  KeyValues(const KeyValues&) = delete;
  KeyValues& operator=(const KeyValues&) = delete;
  ~KeyValues();

  static void* operator new(std::size_t size);
  static void operator delete(void* memory);

  // The name as this node spelled it. The text outlives the node.
  const std::string& GetName() const { return name_->spelling; }
  KeySymbol GetNameSymbol() const { return name_->symbol; }
  void SetName(std::string_view name);

  // With `create`, makes every missing step; null then only for a path deeper than kMaxDepth.
  KeyValues* FindKey(std::string_view key, bool create = false);
  const KeyValues* FindKey(std::string_view key) const;
  KeyValues* FindKeyBySymbol(KeySymbol symbol);
  const KeyValues* FindKeyBySymbol(KeySymbol symbol) const;

  // The direct child of exactly that name, '/' and all, made at the end when there is none.
  KeyValues* FindOrAddChild(std::string_view name);
  // Adds a child named by the number after the largest that a child's name begins with.
  KeyValues* CreateNewKey();
  // Appends a child, whatever its name.
  KeyValues* AddSubKey(KeyValuesPtr child);
  // Takes a direct child out and hands it over; null for any other node.
  KeyValuesPtr RemoveSubKey(const KeyValues* child);

  KeyValues* GetFirstSubKey() { return firstChild_.get(); }
  const KeyValues* GetFirstSubKey() const { return firstChild_.get(); }
  KeyValues* GetNextKey() { return next_.get(); }
  const KeyValues* GetNextKey() const { return next_.get(); }
  SubKeyRange<KeyValues> SubKeys() { return {GetFirstSubKey()}; }
  SubKeyRange<const KeyValues> SubKeys() const { return {GetFirstSubKey()}; }

  // The fallback answers a missing key. A key of a type that does not convert gives zero or null.
  int GetInt(std::string_view key = {}, int fallback = 0) const;
  bool GetBool(std::string_view key = {}, bool fallback = false) const;
  float GetFloat(std::string_view key = {}, float fallback = 0) const;
  void* GetPtr(std::string_view key = {}, void* fallback = nullptr) const;
  Color GetColor(std::string_view key = {}) const;

  // The fallback also answers a section or a colour. Any other value is converted and stored back,
  // so the key's type changes.
  std::string GetString(std::string_view key = {}, std::string_view fallback = {}) const;
  std::u16string GetWString(std::string_view key = {}, std::u16string_view fallback = {}) const;
  // The same texts, leaving the key's type alone.
  std::string PeekString(std::string_view key = {}, std::string_view fallback = {}) const;
  std::u16string PeekWString(std::string_view key = {}, std::u16string_view fallback = {}) const;
  // The text of a key that holds narrow text, without a copy, until the key changes; nothing for a
  // missing key or any other value.
  std::optional<std::string_view> ViewString(std::string_view key = {}) const;

  // True for a missing key and for one with neither a value nor children.
  bool IsEmpty(std::string_view key = {}) const;
  KeyValuesType GetDataType(std::string_view key = {}) const;

  void SetString(std::string_view key, std::string_view value);
  // Holds a text that others hold too, not a copy of it: its readers, copies and text see a
  // kString like any other.
  void SetString(std::string_view key, text::SharedText value);
  void SetWString(std::string_view key, std::u16string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetPtr(std::string_view key, void* value);  // Not owned.
  void SetColor(std::string_view key, Color value);

  // Picks the setter by the value's type. Booleans and enumerators are stored as ints.
  template <typename T>
  void Set(std::string_view key, const T& value);

  // A deep copy without this node's siblings. Pointer values stay shared.
  KeyValuesPtr MakeCopy() const;
  // Drops the children and the value; the name stays.
  void Clear();

  // Takes the name of the text's first section and merges its keys in, all as strings. Malformed
  // text is read as far as it goes, and answers false. A UTF-8 byte-order mark before the text is
  // passed over; a name or value is cut at a letter within `maxTokenBytes`, and a key deeper than
  // kMaxDepth is left out, both in text that is still whole.
  bool LoadFromText(std::string_view text, std::size_t maxTokenBytes = kMaxTokenBytes);
  // Leaves out empty strings, pointers, colours, keys without value or children, and sections that
  // hold only such keys. A '/' in a name is escaped, so the name reads back whole.
  std::string SaveToText() const;
  // Whether that text reads back as this tree: it holds no name or value longer than
  // kMaxTokenBytes, and no key deeper than kMaxDepth.
  bool ReadsBackWhole() const;
  // Whether what was read from a file makes sense to its reader, beyond being whole text.
  using IsSound = std::function<bool(const KeyValues& read)>;
  // False when the file cannot be read; the node is then unchanged. A file that is not whole, that
  // holds nothing or that is not sound is damaged: where the DamagedFilePolicy lets it, it is kept
  // under another name, os::TellOfDamagedFile says so, and the next file of that name that the
  // search paths find is read in its place, such as one that came with the program. Otherwise it is
  // read as far as it goes.
  bool LoadFromFile(IFileSystem& files, std::string_view name, std::string_view pathId = {},
                    const IsSound& isSound = {});
  // False when the file cannot be written whole, or would not read back as it is: a name or value
  // longer than kMaxTokenBytes, or a key deeper than kMaxDepth. An older file is then unchanged.
  bool SaveToFile(IFileSystem& files, std::string_view name, std::string_view pathId = {}) const;

 private:
  friend class CompactKeyValues;

  // In the order of KeyValuesType, and last a shared text, which is a kString too.
  using Value = std::variant<std::monostate, std::string, int, float, void*, std::u16string, Color,
                             text::SharedText>;
  static KeyValuesType TypeOf(const Value& value) {
    if (std::holds_alternative<text::SharedText>(value)) return KeyValuesType::kString;
    return static_cast<KeyValuesType>(value.index());
  }

  explicit KeyValues(const KeyName* name) : name_(name) {}
  KeyValues(const KeyName* name, Value value) : name_(name), value_(std::move(value)) {}

  // The first direct child of that name in any letter case.
  const KeyValues* FindChild(std::string_view name) const;

  void SetValue(std::string_view key, Value value);
  KeyValuesValue GetValue() const;
  // The narrow text that the node holds, its own or shared; nothing for any other value.
  std::optional<std::string_view> NarrowText() const;

  const KeyName* name_;
  mutable Value value_;
  KeyValuesPtr next_;
  KeyValuesPtr firstChild_;
  KeyValues* lastChild_ = nullptr;
};

template <typename T>
void KeyValues::Set(std::string_view key, const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    SetPtr(key, nullptr);
  } else if constexpr (std::is_same_v<T, text::SharedText>) {
    SetString(key, text::SharedText(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    SetString(key, std::string_view(value));
  } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
    SetWString(key, value);
  } else if constexpr (std::is_pointer_v<T>) {
    SetPtr(key, const_cast<void*>(static_cast<const void*>(value)));
  } else if constexpr (std::is_floating_point_v<T>) {
    SetFloat(key, static_cast<float>(value));
  } else if constexpr (std::is_same_v<T, Color>) {
    SetColor(key, value);
  } else {
    SetInt(key, static_cast<int>(value));
  }
}

// What KeyValues::LoadFromFile may do with a damaged file, as the program that reads the files
// decides. Without a policy, every file is read as far as it goes.
struct DamagedFilePolicy {
  // Whether the file of that path may be moved aside, so that the next one of its name is read.
  std::function<bool(const std::string& path)> maySetAside;
};
// Answers the policy before. Files are read on one thread, which sets it.
DamagedFilePolicy SetDamagedFilePolicy(DamagedFilePolicy policy);

inline void SetKeys(KeyValues&) {}

// The numbers, separated by white space, at the start of a colour's text: red, green, blue and
// alpha, each the low byte of its value truncated toward 0. `count` says how many were read; the
// channels after them are 0.
struct ColorNumbers {
  Color color;
  int count = 0;
};
ColorNumbers ReadColorNumbers(std::string_view text);

// Sets each key to the value that follows it.
template <typename T, typename... Rest>
void SetKeys(KeyValues& node, std::string_view key, const T& value, const Rest&... rest) {
  node.Set(key, value);
  SetKeys(node, rest...);
}

// Builds a record in one expression: MakeKeyValues("CursorMoved", "x", 4, "y", 2).
template <typename... KeysAndValues>
KeyValuesPtr MakeKeyValues(std::string_view name, const KeysAndValues&... keysAndValues) {
  auto node = std::make_unique<KeyValues>(name);
  SetKeys(*node, keysAndValues...);
  return node;
}

}  // namespace skarl2
