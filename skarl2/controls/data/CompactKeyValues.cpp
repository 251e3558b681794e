#include "skarl2/controls/data/CompactKeyValues.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "Interfaces/Text.h"

namespace skarl2 {

// The block holds the header, then a cell for each key in order, then the wide texts and last the
// narrow ones, which the cells' values view.
struct CompactKeyValues::Header {
  const KeyName* name;
  std::size_t count;
};

struct CompactKeyValues::Cell {
  const KeyName* name;
  KeyValuesValue value;
};

namespace {

bool IsFlat(const KeyValues& record) {
  if (record.GetDataType() != KeyValuesType::kNone) return false;
  for (const KeyValues& key : record.SubKeys()) {
    if (key.GetFirstSubKey()) return false;
  }
  return true;
}

}  // namespace

CompactKeyValues::CompactKeyValues(const KeyValues& record) {
  if (!IsFlat(record)) {
    tree_ = record.MakeCopy();
    return;
  }
  std::size_t count = 0;
  std::size_t wideUnits = 0;
  std::size_t narrowBytes = 0;
  for (const KeyValues& key : record.SubKeys()) {
    ++count;
    if (const auto* wide = std::get_if<std::u16string>(&key.value_)) wideUnits += wide->size();
    if (const auto* narrow = std::get_if<std::string>(&key.value_)) narrowBytes += narrow->size();
  }
  const std::size_t cellsAt = sizeof(Header);
  const std::size_t wideAt = cellsAt + count * sizeof(Cell);
  const std::size_t narrowAt = wideAt + wideUnits * sizeof(char16_t);
  static_assert(alignof(Cell) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                sizeof(Header) % alignof(Cell) == 0);
  block_ = std::make_unique_for_overwrite<std::byte[]>(narrowAt + narrowBytes);

  std::byte* const block = block_.get();
  new (block) Header{record.name_, count};
  auto* cell = reinterpret_cast<Cell*>(block + cellsAt);
  auto* wide = reinterpret_cast<char16_t*>(block + wideAt);
  auto* narrow = reinterpret_cast<char*>(block + narrowAt);
  for (const KeyValues& key : record.SubKeys()) {
    KeyValuesValue value = key.GetValue();
    if (const auto* text = std::get_if<std::u16string_view>(&value)) {
      const std::u16string_view copy(wide, text->size());
      wide += text->copy(wide, text->size());
      value = copy;
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
      const std::string_view copy(narrow, text->size());
      narrow += text->copy(narrow, text->size());
      value = copy;
    }
    new (cell++) Cell{key.name_, value};
  }
}

CompactKeyValues::~CompactKeyValues() = default;

const CompactKeyValues::Header& CompactKeyValues::GetHeader() const {
  return *std::launder(reinterpret_cast<const Header*>(block_.get()));
}

const std::string& CompactKeyValues::GetName() const {
  return tree_ ? tree_->GetName() : GetHeader().name->spelling;
}

std::optional<KeyValuesValue> CompactKeyValues::FindValue(std::string_view key) const {
  if (tree_ || key.empty() || key.find('/') != std::string_view::npos) {
    const KeyValues* node = GetTree().FindKey(key);
    return node ? std::optional(node->GetValue()) : std::nullopt;
  }
  const std::size_t count = GetHeader().count;
  const auto* cells = std::launder(reinterpret_cast<const Cell*>(block_.get() + sizeof(Header)));
  for (std::size_t i = 0; i < count; ++i) {
    if (text::EqualsNoCase(cells[i].name->spelling, key)) return cells[i].value;
  }
  return std::nullopt;
}

int CompactKeyValues::GetInt(std::string_view key, int fallback) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  return value ? ValueAsInt(*value) : fallback;
}

bool CompactKeyValues::GetBool(std::string_view key, bool fallback) const {
  return GetInt(key, fallback) != 0;
}

void* CompactKeyValues::GetPtr(std::string_view key, void* fallback) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  return value ? ValueAsPtr(*value) : fallback;
}

std::string CompactKeyValues::PeekString(std::string_view key, std::string_view fallback) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  std::optional<std::string> text = value ? ValueAsString(*value) : std::nullopt;
  return text ? std::move(*text) : std::string(fallback);
}

std::u16string CompactKeyValues::PeekWString(std::string_view key,
                                             std::u16string_view fallback) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  std::optional<std::u16string> text = value ? ValueAsWString(*value) : std::nullopt;
  return text ? std::move(*text) : std::u16string(fallback);
}

std::optional<std::string_view> CompactKeyValues::ViewString(std::string_view key) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  const auto* text = value ? std::get_if<std::string_view>(&*value) : nullptr;
  return text ? std::optional(*text) : std::nullopt;
}

KeyValuesType CompactKeyValues::GetDataType(std::string_view key) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  return value ? static_cast<KeyValuesType>(value->index()) : KeyValuesType::kNone;
}

KeyValues& CompactKeyValues::GetTree() const {
  if (tree_) return *tree_;
  const Header& header = GetHeader();
  tree_.reset(new KeyValues(header.name));
  const auto* cells = std::launder(reinterpret_cast<const Cell*>(block_.get() + sizeof(Header)));
  KeyValuesPtr* link = &tree_->firstChild_;
  for (std::size_t i = 0; i < header.count; ++i) {
    KeyValues::Value value = std::visit(
        [](const auto& held) -> KeyValues::Value {
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, std::string_view>) {
            return std::string(held);
          } else if constexpr (std::is_same_v<Held, std::u16string_view>) {
            return std::u16string(held);
          } else {
            return held;
          }
        },
        cells[i].value);
    link->reset(new KeyValues(cells[i].name, value));
    tree_->lastChild_ = link->get();
    link = &tree_->lastChild_->next_;
  }
  block_.reset();
  return *tree_;
}

}  // namespace skarl2
