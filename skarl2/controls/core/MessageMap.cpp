/*
 * Routes a posted message to the member function that handles it. Each class fills its map once
 * through DefineMessageMap, which links it to the map of its base. FindEntry then walks that
 * chain, and Dispatch picks the arguments out of the message and calls the handler. The maps live
 * in one registry for the whole process, so the references handed out stay good while more classes
 * are added.
 */
#include "skarl2/controls/core/MessageMap.h"

#include <cassert>
#include <map>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/data/KeyValuesSystem.h"
#include "skarl2/controls/data/MemoryPool.h"
#include "skarl2/controls/data/SymbolTable.h"

namespace skarl2 {

namespace {

std::string_view StripToolkitPrefix(std::string_view className) {
  constexpr std::string_view kPrefix = "skarl::";
  return text::StartsWithNoCase(className, kPrefix) ? className.substr(kPrefix.size()) : className;
}

// The message map of every class, by the class's name.
class MessageMapRegistry {
 public:
  static MessageMapRegistry& Get() {
    static MessageMapRegistry registry;
    return registry;
  }

  ~MessageMapRegistry() {
    // Placement new made the maps, so their destructors are called by hand. The pool is a member
    // and goes only after this body, so the storage still stands here.
    for (auto& [symbol, map] : maps_)
      std::destroy_at(map);
  }

  ClassMessageMap* Find(std::string_view className) const {
    const auto found = maps_.find(names_.FindSymbol(className));
    return found == maps_.end() ? nullptr : found->second;
  }

  ClassMessageMap& FindOrAdd(std::string_view className) {
    // A new name gets a null slot, which is filled below. Later calls with the same name, in
    // whatever case, return the same map.
    ClassMessageMap*& map = maps_[names_.AddString(className)];
    if (!map) {
      map = new (pool_.Alloc(sizeof(ClassMessageMap))) ClassMessageMap{std::string(className)};
    }
    return *map;
  }

 private:
  static constexpr int kMapsInFirstChunk = 32;

  SymbolTable names_{SymbolTable::Case::kInsensitive};
  std::map<Symbol, ClassMessageMap*> maps_;
  MemoryPool pool_{sizeof(ClassMessageMap), kMapsInFirstChunk};
};

KeySymbol SymbolOf(std::string_view name) {
  // An empty name stands for "no key", which ParameterOf answers with the whole message.
  return name.empty() ? kInvalidKeySymbol : ProcessKeyValuesSystem().GetSymbolForString(name);
}

// A parameter that the message lacks is read from the message's own value.
KeyValues& ParameterOf(KeyValues& message, KeySymbol key) {
  KeyValues* parameter = key == kInvalidKeySymbol ? nullptr : message.FindKeyBySymbol(key);
  return parameter ? *parameter : message;
}

}  // namespace

MessageMapEntry::MessageMapEntry(std::string_view message, std::string_view firstKey,
                                 std::string_view secondKey, bool typesSupported, Call call)
    : message_(SymbolOf(message)),
      firstKey_(SymbolOf(firstKey)),
      secondKey_(SymbolOf(secondKey)),
      typesSupported_(typesSupported),
      call_(std::move(call)) {}

void MessageMapEntry::Dispatch(Panel& receiver, KeyValues& message) const {
  // Set when the entry was built, from the types of a two-argument handler. An unsupported pair is
  // logged at each dispatch and the handler is not called.
  if (!typesSupported_) {
    GetSkarl()->DPrintf("Message '%s', sent to '%s', has invalid parameter types\n",
                        message.GetName().c_str(), std::string(receiver.GetName()).c_str());
    return;
  }
  call_(receiver, ParameterOf(message, firstKey_), ParameterOf(message, secondKey_));
}

bool MessageMapEntry::IsSupportedPair(MessageParamType first, MessageParamType second) {
  using enum MessageParamType;
  // A wide string is accepted only as the second argument after a pointer. (int, string) passes,
  // while (string, pointer) and pairs with a float or a bool do not.
  if (second == kWideString) return first == kPointer;
  return (first == kInt || first == kPointer || first == kString) &&
         (second == kInt || second == kString);
}

Panel* MessageMapEntry::ReadPanel(const KeyValues& node) {
  return Panel::FromPointer(node.GetPtr());
}

const MessageMapEntry* ClassMessageMap::FindEntry(const KeyValues& message) const {
  // The class's own entries come first, so a derived class can replace a base's handler by listing
  // the same message.
  for (const MessageMapEntry& entry : entries) {
    if (entry.Answers(message)) return &entry;
  }
  return base ? base->FindEntry(message) : nullptr;
}

ClassMessageMap& FindOrAddMessageMap(std::string_view className) {
  return MessageMapRegistry::Get().FindOrAdd(StripToolkitPrefix(className));
}

ClassMessageMap* FindMessageMap(std::string_view className) {
  return MessageMapRegistry::Get().Find(StripToolkitPrefix(className));
}

const ClassMessageMap& DefineMessageMap(std::string_view className, const ClassMessageMap& base,
                                        std::initializer_list<MessageMapEntry> entries) {
  ClassMessageMap& map = FindOrAddMessageMap(className);
  // A map that was only looked up by FindOrAddMessageMap still has no base; one that has a base
  // was already defined.
  assert(!map.base && "two classes share one name");
  map.base = &base;
  map.entries = entries;
  return map;
}

const ClassMessageMap& DefineRootMessageMap(std::string_view className,
                                            std::initializer_list<MessageMapEntry> entries) {
  ClassMessageMap& map = FindOrAddMessageMap(className);
  // The base stays null, which ends the walk in FindEntry.
  map.entries = entries;
  return map;
}

}  // namespace skarl2
