/*
 * Keeps a tree of named, typed nodes: it finds and creates them by path, converts their values on
 * reading, and links, copies and frees them. A typical reader resolves its key with FindKey and
 * passes the node's GetValue to a ValueAs function; setters use the creating FindKey and replace
 * the value. Children form a singly linked list, owned through firstChild_ and then next_, while
 * lastChild_ is an unowned shortcut to its end that edits must keep in step. Names live in the
 * process's KeyValuesSystem, and nodes hold pointers to them.
 */
#include "skarl2/controls/data/KeyValues.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/data/KeyValuesSystem.h"
#include "skarl2/controls/data/KeyValuesValue.h"

namespace skarl2 {
namespace {

constexpr char kPathSeparator = '/';

// Removes the first name from the path and returns it.
std::string_view TakeSegment(std::string_view& path) {
  const std::string_view segment = path.substr(0, path.find(kPathSeparator));
  // The extra 1 is the separator, which the last name lacks, hence the cap. "a/b" gives "a" and
  // leaves "b", then gives "b" and leaves nothing. "a/" also ends after "a", while "a//b" has an
  // empty name in the middle.
  path.remove_prefix(std::min(segment.size() + 1, path.size()));
  return segment;
}

// A key that names a direct child; most do.
bool IsOneName(std::string_view key) {
  return !key.empty() && key.find(kPathSeparator) == std::string_view::npos;
}

// Converting a double outside int's range is undefined, so the value is clamped first: 3.9 gives
// 3, -3.9 gives -3 and 1e12 gives 2147483647. Clamping would let a NaN through, so that is
// answered before.
int TruncateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

// Wraps instead of saturating: 300 gives 44 and -1 gives 255.
std::uint8_t LowByte(double value) {
  return static_cast<std::uint8_t>(TruncateToInt(value));
}

// 0.5 gives "0.500000". A sign, 39 digits, the point and 6 decimals take 47 characters, so
// to_chars has room enough and its error code is not looked at.
std::string FormatFloat(float value) {
  constexpr int kDecimals = 6;
  std::array<char, 64> digits;  // The largest float has 39 digits before the point.
  const auto written =
      std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, kDecimals);
  return {digits.begin(), written.ptr};
}

// Must name the same types for which ValueAsString finds no text: GetString and GetWString count
// on a conversion succeeding once this is true.
bool HasText(KeyValuesType type) {
  return type != KeyValuesType::kNone && type != KeyValuesType::kColor;
}

}  // namespace

// "300 -1 12.9 x" gives the channels 44, 255, 12 and 0, with a count of 3. The bytes become a
// Color in the order of its members.
ColorNumbers ReadColorNumbers(std::string_view text) {
  std::array<std::uint8_t, sizeof(Color)> channels{};
  int count = 0;
  for (std::uint8_t& channel : channels) {
    text = text::Trim(text);
    // from_chars accepts neither leading white space nor a plus sign, so both are removed first.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading stops at the first thing that is not a number, so in "10,20" the comma ends it with
    // a count of 1.
    if (parsed.ec != std::errc()) break;
    channel = LowByte(value);
    text.remove_prefix(parsed.ptr - text.data());
    ++count;
  }
  return {std::bit_cast<Color>(channels), count};
}

KeyValues::KeyValues(std::string_view name) : name_(&ProcessKeyValuesSystem().InternName(name)) {}

// Clear takes the child list apart in a loop. Left to the members' destructors, a long list would
// be freed by recursion from sibling to sibling.
KeyValues::~KeyValues() {
  Clear();
}

// Nodes come from the process's system, so they must go back to it through the matching operator
// delete below.
void* KeyValues::operator new(std::size_t size) {
  return ProcessKeyValuesSystem().AllocKeyValuesMemory(size);
}

void KeyValues::operator delete(void* memory) {
  ProcessKeyValuesSystem().FreeKeyValuesMemory(memory);
}

void KeyValues::SetName(std::string_view name) {
  name_ = &ProcessKeyValuesSystem().InternName(name);
}

KeyValues* KeyValues::FindKey(std::string_view key, bool create) {
  // The const overload does the search; the cast gives back the access that the caller had to this
  // node.
  if (!create) return const_cast<KeyValues*>(std::as_const(*this).FindKey(key));
  if (IsOneName(key)) return FindOrAddChild(key);
  // A path of 200 names has 199 separators and passes; a 200th separator is refused. Counting
  // first means that a refused path leaves no new nodes behind.
  if (std::count(key.begin(), key.end(), kPathSeparator) >= kMaxDepth) return nullptr;
  KeyValues* node = this;
  while (!key.empty()) {
    node = node->FindOrAddChild(TakeSegment(key));
  }
  return node;
}

const KeyValues* KeyValues::FindKey(std::string_view key) const {
  if (IsOneName(key)) return FindChild(key);
  // An empty key skips the loop and answers this node. A missing step ends it with null.
  const KeyValues* node = this;
  while (node && !key.empty()) {
    node = node->FindChild(TakeSegment(key));
  }
  return node;
}

// Names share a symbol when they differ only in letter case, so this finds the child that the
// name's symbol would, without asking the process's table of names.
const KeyValues* KeyValues::FindChild(std::string_view name) const {
  for (const KeyValues& child : SubKeys()) {
    if (IsSameKeyName(child.GetName(), name)) return &child;
  }
  return nullptr;
}

KeyValues* KeyValues::FindKeyBySymbol(KeySymbol symbol) {
  return const_cast<KeyValues*>(std::as_const(*this).FindKeyBySymbol(symbol));
}

const KeyValues* KeyValues::FindKeyBySymbol(KeySymbol symbol) const {
  for (const KeyValues& child : SubKeys()) {
    if (child.GetNameSymbol() == symbol) return &child;
  }
  return nullptr;
}

// An existing child is returned with this node untouched, but adding one goes through AddSubKey,
// which drops this node's own value. The name is interned just when a child is made.
KeyValues* KeyValues::FindOrAddChild(std::string_view name) {
  if (const KeyValues* child = FindChild(name)) return const_cast<KeyValues*>(child);
  return AddSubKey(KeyValuesPtr(new KeyValues(&ProcessKeyValuesSystem().InternName(name))));
}

// Children "3", "7" and "x" lead to "8", and a node without children gets "1". The sum is made in
// 64 bits, so a child named "2147483647" does not overflow it.
KeyValues* KeyValues::CreateNewKey() {
  std::int64_t largest = 0;
  for (const KeyValues& child : SubKeys()) {
    largest = std::max<std::int64_t>(largest, text::ParseInt(child.GetName()));
  }
  return FindOrAddChild(std::to_string(largest + 1));
}

// Drops this node's value, so a node that gains a child becomes a section. The child must be
// non-null and have no next sibling, as RemoveSubKey leaves it; otherwise lastChild_ would not be
// the end of the list.
KeyValues* KeyValues::AddSubKey(KeyValuesPtr child) {
  value_ = std::monostate();
  KeyValuesPtr& link = lastChild_ ? lastChild_->next_ : firstChild_;
  link = std::move(child);
  lastChild_ = link.get();
  return lastChild_;
}

// Compares addresses, not names, so null or a node from elsewhere matches nothing. `link` is the
// pointer that owns the node in hand, which lets the first child be unlinked like the others.
KeyValuesPtr KeyValues::RemoveSubKey(const KeyValues* child) {
  KeyValues* previous = nullptr;
  for (KeyValuesPtr* link = &firstChild_; *link; link = &previous->next_) {
    if (link->get() == child) {
      // The node is taken out before its successor moves into its place; assigning first would
      // delete it. Moving next_ also leaves the removed node without siblings.
      KeyValuesPtr removed = std::move(*link);
      *link = std::move(removed->next_);
      // `previous` is null when the first child goes, so removing the sole child leaves lastChild_
      // null, as AddSubKey expects of an empty list.
      if (lastChild_ == child) lastChild_ = previous;
      return removed;
    }
    previous = link->get();
  }
  return nullptr;
}

// The switch relies on KeyValuesValue listing its types in the order of KeyValuesType.
int ValueAsInt(const KeyValuesValue& value) {
  switch (static_cast<KeyValuesType>(value.index())) {
    case KeyValuesType::kNone:
      break;
    case KeyValuesType::kString:
      return text::ParseInt(std::get<std::string_view>(value));
    case KeyValuesType::kInt:
      return std::get<int>(value);
    case KeyValuesType::kFloat:
      return TruncateToInt(std::get<float>(value));
    case KeyValuesType::kPointer:
      // Where pointers are wider than int, the low bits remain.
      return static_cast<int>(reinterpret_cast<std::intptr_t>(std::get<void*>(value)));
    case KeyValuesType::kWideString:
      return text::ParseInt(text::ToNarrow(std::get<std::u16string_view>(value)));
    case KeyValuesType::kColor:
      // The colour's bytes as they lie in memory, not a number computed from its channels.
      return std::bit_cast<int>(std::get<Color>(value));
  }
  return 0;
}

// Wide text, pointers and colours give 0 here, although ValueAsInt reads them.
float ValueAsFloat(const KeyValuesValue& value) {
  switch (static_cast<KeyValuesType>(value.index())) {
    case KeyValuesType::kString:
      return static_cast<float>(text::ParseDouble(std::get<std::string_view>(value)));
    case KeyValuesType::kInt:
      return static_cast<float>(std::get<int>(value));
    case KeyValuesType::kFloat:
      return std::get<float>(value);
    default:
      return 0;
  }
}

void* ValueAsPtr(const KeyValuesValue& value) {
  void* const* pointer = std::get_if<void*>(&value);
  return pointer ? *pointer : nullptr;
}

Color ValueAsColor(const KeyValuesValue& value) {
  switch (static_cast<KeyValuesType>(value.index())) {
    case KeyValuesType::kString:  // Missing ones are 0.
      return ReadColorNumbers(std::get<std::string_view>(value)).color;
    case KeyValuesType::kInt:
    case KeyValuesType::kFloat:
      // A number sets red alone, by its low byte: 300 gives 44. A float is truncated first, so
      // 300.7 gives 44 too.
      return {.r = LowByte(ValueAsInt(value))};
    case KeyValuesType::kColor:
      return std::get<Color>(value);
    default:
      return {};
  }
}

// Nothing means that the value has no text form, which callers answer with their fallback. An
// empty string is a text and is returned as one.
std::optional<std::string> ValueAsString(const KeyValuesValue& value) {
  switch (static_cast<KeyValuesType>(value.index())) {
    case KeyValuesType::kString:
      return std::string(std::get<std::string_view>(value));
    case KeyValuesType::kInt:
      return std::to_string(std::get<int>(value));
    case KeyValuesType::kFloat:
      return FormatFloat(std::get<float>(value));
    case KeyValuesType::kPointer:
      return std::to_string(reinterpret_cast<std::intptr_t>(std::get<void*>(value)));
    case KeyValuesType::kWideString:
      return text::ToNarrow(std::get<std::u16string_view>(value));
    default:
      return std::nullopt;
  }
}

std::optional<std::u16string> ValueAsWString(const KeyValuesValue& value) {
  // Wide text is copied directly, without a round trip through narrow text; other values take the
  // form that ValueAsString gives them.
  if (const auto* wide = std::get_if<std::u16string_view>(&value)) return std::u16string(*wide);
  std::optional<std::string> narrow = ValueAsString(value);
  if (!narrow) return std::nullopt;
  return text::ToWide(*narrow);
}

std::optional<std::string_view> KeyValues::NarrowText() const {
  if (const auto* own = std::get_if<std::string>(&value_)) return *own;
  if (const auto* shared = std::get_if<text::SharedText>(&value_)) return shared->view();
  return std::nullopt;
}

// Own and shared narrow text both become a string_view, so the ValueAs functions need one case for
// them. Texts are borrowed from the node and last until its value changes.
KeyValuesValue KeyValues::GetValue() const {
  return std::visit(
      [](const auto& value) -> KeyValuesValue {
        using Type = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Type, std::string>) {
          return std::string_view(value);
        } else if constexpr (std::is_same_v<Type, text::SharedText>) {
          return value.view();
        } else if constexpr (std::is_same_v<Type, std::u16string>) {
          return std::u16string_view(value);
        } else {
          return value;
        }
      },
      value_);
}

int KeyValues::GetInt(std::string_view key, int fallback) const {
  const KeyValues* node = FindKey(key);
  return node ? ValueAsInt(node->GetValue()) : fallback;
}

bool KeyValues::GetBool(std::string_view key, bool fallback) const {
  return GetInt(key, fallback) != 0;
}

float KeyValues::GetFloat(std::string_view key, float fallback) const {
  const KeyValues* node = FindKey(key);
  return node ? ValueAsFloat(node->GetValue()) : fallback;
}

void* KeyValues::GetPtr(std::string_view key, void* fallback) const {
  const KeyValues* node = FindKey(key);
  return node ? ValueAsPtr(node->GetValue()) : fallback;
}

Color KeyValues::GetColor(std::string_view key) const {
  const KeyValues* node = FindKey(key);
  return node ? ValueAsColor(node->GetValue()) : Color();
}

std::string KeyValues::GetString(std::string_view key, std::string_view fallback) const {
  const KeyValues* node = FindKey(key);
  if (!node || !HasText(node->GetDataType())) return std::string(fallback);
  // Possible in a const method because value_ is mutable. An int 5 becomes the kString "5", and
  // GetDataType reports that from then on. The new text is complete before it replaces the old
  // value. Shared text is a kString already and stays shared.
  if (node->GetDataType() != KeyValuesType::kString) node->value_ = node->PeekString();
  return std::string(*node->NarrowText());
}

std::u16string KeyValues::GetWString(std::string_view key, std::u16string_view fallback) const {
  const KeyValues* node = FindKey(key);
  if (!node || !HasText(node->GetDataType())) return std::u16string(fallback);
  if (node->GetDataType() != KeyValuesType::kWideString) node->value_ = node->PeekWString();
  // After the line above the value is a u16string, so std::get finds it.
  return std::get<std::u16string>(node->value_);
}

std::string KeyValues::PeekString(std::string_view key, std::string_view fallback) const {
  const KeyValues* node = FindKey(key);
  std::optional<std::string> text = node ? ValueAsString(node->GetValue()) : std::nullopt;
  return text ? std::move(*text) : std::string(fallback);
}

std::u16string KeyValues::PeekWString(std::string_view key, std::u16string_view fallback) const {
  const KeyValues* node = FindKey(key);
  std::optional<std::u16string> text = node ? ValueAsWString(node->GetValue()) : std::nullopt;
  return text ? std::move(*text) : std::u16string(fallback);
}

std::optional<std::string_view> KeyValues::ViewString(std::string_view key) const {
  const KeyValues* node = FindKey(key);
  return node ? node->NarrowText() : std::nullopt;
}

// A node can hold children while its type is kNone, so both are checked.
bool KeyValues::IsEmpty(std::string_view key) const {
  const KeyValues* node = FindKey(key);
  return !node || (node->GetDataType() == KeyValuesType::kNone && !node->firstChild_);
}

// TypeOf is needed because a shared text has its own place in the variant, past the last
// KeyValuesType.
KeyValuesType KeyValues::GetDataType(std::string_view key) const {
  const KeyValues* node = FindKey(key);
  return node ? TypeOf(node->value_) : KeyValuesType::kNone;
}

// A text in place of a text keeps its storage. The value may be a view of the text it replaces.
void KeyValues::SetString(std::string_view key, std::string_view value) {
  KeyValues* node = FindKey(key, /*create=*/true);
  if (!node) return;
  // assign copes with a view of the string's own characters. Shared text does not match here, so
  // it is replaced rather than written to, and its other holders keep theirs.
  if (auto* text = std::get_if<std::string>(&node->value_)) {
    text->assign(value);
  } else {
    // The new string is built before the old value goes, so a view of the shared text being
    // replaced is still good while it is read.
    node->value_ = std::string(value);
  }
}

void KeyValues::SetString(std::string_view key, text::SharedText value) {
  SetValue(key, Value(std::in_place_type<text::SharedText>, std::move(value)));
}

void KeyValues::SetWString(std::string_view key, std::u16string_view value) {
  SetValue(key, std::u16string(value));
}

void KeyValues::SetInt(std::string_view key, int value) {
  SetValue(key, value);
}

void KeyValues::SetFloat(std::string_view key, float value) {
  SetValue(key, value);
}

void KeyValues::SetPtr(std::string_view key, void* value) {
  SetValue(key, value);
}

void KeyValues::SetColor(std::string_view key, Color value) {
  SetValue(key, value);
}

// A path too deep to create is passed over silently. Children of the node stay, so a node can hold
// both a value and children.
void KeyValues::SetValue(std::string_view key, Value value) {
  if (KeyValues* node = FindKey(key, /*create=*/true)) node->value_ = std::move(value);
}

// Children are linked by hand because AddSubKey would drop the value just copied. The name pointer
// is reused, so nothing is interned again. The recursion goes as deep as the tree is nested, not
// as long as its lists are.
KeyValuesPtr KeyValues::MakeCopy() const {
  KeyValuesPtr copy(new KeyValues(name_, value_));
  KeyValuesPtr* link = &copy->firstChild_;
  for (const KeyValues& child : SubKeys()) {
    *link = child.MakeCopy();
    copy->lastChild_ = link->get();
    link = &copy->lastChild_->next_;
  }
  return copy;
}

void KeyValues::Clear() {
  // One at a time: letting each child delete its sibling would recurse as deep as the list is long.
  while (firstChild_) {
    // The move empties the first child's next_ before that child is deleted, so its destructor
    // finds no sibling to free.
    firstChild_ = std::move(firstChild_->next_);
  }
  // It would otherwise point at a freed node, and the next AddSubKey would write through it.
  lastChild_ = nullptr;
  value_ = std::monostate();
}

}  // namespace skarl2
