#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

class Panel;

enum class MessageParamType { kString = 1, kInt, kFloat, kPointer, kBool, kKeyValues, kWideString };

// Ties a message name to the member function that handles it. The keys that carry the arguments
// follow the handler, and their types are the handler's:
//
//   {"Hotkey", &Label::OnHotkey}
//   {"CursorMoved", &Panel::InternalCursorMoved, "xpos", "ypos"}
//   {"SetText", &Label::OnSetText}                                 // Takes the whole KeyValues&.
//
// A parameter may be a number, a bool, an enum, a string view of either width or a pointer. A
// `Panel*` arrives as null when its panel has gone since the message was posted.
class MessageMapEntry {
 public:
  template <typename Class>
  MessageMapEntry(std::string_view message, void (Class::*handler)());
  template <typename Class, typename A>
  MessageMapEntry(std::string_view message, void (Class::*handler)(A), std::string_view key = {});
  template <typename Class, typename A, typename B>
  MessageMapEntry(std::string_view message, void (Class::*handler)(A, B), std::string_view firstKey,
                  std::string_view secondKey);

  bool Answers(const KeyValues& message) const { return message.GetNameSymbol() == message_; }
  void Dispatch(Panel& receiver, KeyValues& message) const;

 private:
  using Call = std::function<void(Panel& receiver, KeyValues& first, KeyValues& second)>;

  MessageMapEntry(std::string_view message, std::string_view firstKey, std::string_view secondKey,
                  bool typesSupported, Call call);

  template <typename Parameter>
  static constexpr MessageParamType TypeOf();
  template <typename Parameter>
  static decltype(auto) Read(KeyValues& node);
  static bool IsSupportedPair(MessageParamType first, MessageParamType second);
  static Panel* ReadPanel(const KeyValues& node);

  KeySymbol message_;
  KeySymbol firstKey_;
  KeySymbol secondKey_;
  bool typesSupported_;
  Call call_;
};

// The messages that one class handles.
struct ClassMessageMap {
  // The first entry for the message, of this class or else of its bases.
  const MessageMapEntry* FindEntry(const KeyValues& message) const;

  std::string className;
  const ClassMessageMap* base = nullptr;
  std::vector<MessageMapEntry> entries;
};

// Class names are compared without case and without a leading "skarl::". Maps are never removed.
ClassMessageMap& FindOrAddMessageMap(std::string_view className);
ClassMessageMap* FindMessageMap(std::string_view className);

// Fills a class's map. Its `GetMessageMap` calls this once, and keeps the result in a static.
const ClassMessageMap& DefineMessageMap(std::string_view className, const ClassMessageMap& base,
                                        std::initializer_list<MessageMapEntry> entries = {});
// The same for the class that has no base.
const ClassMessageMap& DefineRootMessageMap(std::string_view className,
                                            std::initializer_list<MessageMapEntry> entries);

template <typename Class>
MessageMapEntry::MessageMapEntry(std::string_view message, void (Class::*handler)())
    : MessageMapEntry(message, {}, {}, true, [handler](Panel& receiver, KeyValues&, KeyValues&) {
        (static_cast<Class&>(receiver).*handler)();
      }) {}

template <typename Class, typename A>
MessageMapEntry::MessageMapEntry(std::string_view message, void (Class::*handler)(A),
                                 std::string_view key)
    : MessageMapEntry(message, key, {}, true, [handler](Panel& receiver, KeyValues& a, KeyValues&) {
        (static_cast<Class&>(receiver).*handler)(Read<A>(a));
      }) {}

template <typename Class, typename A, typename B>
MessageMapEntry::MessageMapEntry(std::string_view message, void (Class::*handler)(A, B),
                                 std::string_view firstKey, std::string_view secondKey)
    : MessageMapEntry(message, firstKey, secondKey, IsSupportedPair(TypeOf<A>(), TypeOf<B>()),
                      [handler](Panel& receiver, KeyValues& a, KeyValues& b) {
                        (static_cast<Class&>(receiver).*handler)(Read<A>(a), Read<B>(b));
                      }) {}

template <typename Parameter>
constexpr MessageParamType MessageMapEntry::TypeOf() {
  using T = std::remove_cvref_t<Parameter>;
  using enum MessageParamType;
  if (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, KeyValues>) return kKeyValues;
  if (std::is_pointer_v<T>) return kPointer;
  if (std::is_convertible_v<T, std::string_view>) return kString;
  if (std::is_convertible_v<T, std::u16string_view>) return kWideString;
  if (std::is_same_v<T, bool>) return kBool;
  return std::is_floating_point_v<T> ? kFloat : kInt;
}

template <typename Parameter>
decltype(auto) MessageMapEntry::Read(KeyValues& node) {
  using T = std::remove_cvref_t<Parameter>;
  if constexpr (std::is_same_v<T, KeyValues>) {
    return (node);
  } else if constexpr (std::is_same_v<T, Panel*>) {
    return ReadPanel(node);
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<T>(node.GetPtr());
  } else if constexpr (TypeOf<T>() == MessageParamType::kString) {
    return node.GetString();
  } else if constexpr (TypeOf<T>() == MessageParamType::kWideString) {
    return node.GetWString();
  } else if constexpr (TypeOf<T>() == MessageParamType::kFloat) {
    return node.GetFloat();
  } else {
    return static_cast<T>(node.GetInt());
  }
}

}  // namespace skarl2
