/*
 * Packs a flat record into one heap block that is read in place, and turns that block into a
 * KeyValues tree when a caller needs one. The constructor measures the record, allocates once and
 * fills the cells; reads then scan the cells and convert what they find with the same ValueAs
 * functions that KeyValues uses. The data sits in block_ or in tree_, and GetTree moves it from
 * the first to the second. That also happens inside const readers, for an empty key or a path, and
 * it ends the life of views into the block.
 */
#include "skarl2/controls/data/CompactKeyValues.h"

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace skarl2 {

// The block holds the header, then a cell for each key in order, then the wide texts and last the
// narrow ones that are not shared.
struct CompactKeyValues::Header {
  const KeyName* name;
  std::size_t count;
};

// `type` and `isShared` tell which union member is live: a kString is in `shared` when isShared is
// set and in `text` otherwise, and a kWideString is in `text`. Nothing in the cell lets go of a
// handle by itself; DropBlock does that.
struct CompactKeyValues::Cell {
  struct Text {
    std::uint32_t at;  // From the start of the block.
    // Bytes for narrow text, char16_t units for wide. The block stores no terminator.
    std::uint32_t units;
  };

  const KeyName* name;
  union {
    int number;
    float real;
    void* pointer;
    Color color;
    Text text;
    ::text::SharedText::Handle shared;  // Held by the cell.
  };
  KeyValuesType type;
  bool isShared = false;  // A kString in `shared`.
};

namespace {

// A block's offsets are 32 bits.
constexpr std::size_t kMaxBlockBytes = UINT32_MAX;

}  // namespace

CompactKeyValues::CompactKeyValues(const KeyValues& record) {
  // A record with a value of its own, or a key that holds keys, is not flat.
  bool isFlat = std::holds_alternative<std::monostate>(record.value_);
  std::size_t count = 0;
  std::size_t wideUnits = 0;
  std::size_t narrowBytes = 0;
  for (const KeyValues& key : record.SubKeys()) {
    ++count;
    isFlat = isFlat && !key.GetFirstSubKey();
    // A shared text matches neither type, so it adds no bytes: its cell keeps just the handle.
    if (const auto* wide = std::get_if<std::u16string>(&key.value_)) wideUnits += wide->size();
    if (const auto* narrow = std::get_if<std::string>(&key.value_)) narrowBytes += narrow->size();
  }
  // With 8-byte pointers, two keys holding u"abc" and "hello" put the cells at 16, the wide text
  // at 16 + 2 * 24 = 64, the narrow text at 64 + 3 * 2 = 70, and make a block of 75 bytes. Wide
  // text goes first because it needs even offsets, which the cells before it ensure; narrow text
  // may start anywhere.
  const std::size_t cellsAt = sizeof(Header);
  const std::size_t wideAt = cellsAt + count * sizeof(Cell);
  const std::size_t narrowAt = wideAt + wideUnits * sizeof(char16_t);
  // Checked before allocating, so the 32-bit casts in `place` cannot cut an offset or a length.
  if (!isFlat || narrowAt + narrowBytes > kMaxBlockBytes) {
    tree_ = record.MakeCopy();
    return;
  }
  // The cells directly follow the header in memory from plain new[], so they are aligned only
  // while these conditions hold.
  static_assert(alignof(Cell) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                sizeof(Header) % alignof(Cell) == 0 && sizeof(Cell) == 3 * sizeof(void*));
  block_.reset(new std::byte[narrowAt + narrowBytes]);

  std::byte* const block = block_.get();
  new (block) Header{record.name_, count};
  auto* cell = reinterpret_cast<Cell*>(block + cellsAt);
  std::size_t wide = wideAt;
  std::size_t narrow = narrowAt;
  // Hands out the current offset, then moves it past the text: from 70, five narrow units get
  // offset 70 and leave 75 for the next text.
  const auto place = [](std::size_t& at, std::size_t units, std::size_t unitSize) {
    const Cell::Text placed{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(units)};
    at += units * unitSize;
    return placed;
  };
  for (const KeyValues& key : record.SubKeys()) {
    // A key without a value matches no branch of the visitor and stays as made here, a kNone.
    Cell& made =
        *new (cell++) Cell{.name = key.name_, .number = 0, .type = KeyValues::TypeOf(key.value_)};
    std::visit(
        [&](const auto& value) {
          using Held = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Held, std::string>) {
            made.text = place(narrow, value.size(), 1);
            value.copy(reinterpret_cast<char*>(block + made.text.at), value.size());
          } else if constexpr (std::is_same_v<Held, text::SharedText>) {
            // Release detaches the handle from the temporary without giving up its hold, so the
            // cell owns one hold of its own.
            made.shared = text::SharedText(value).Release();
            made.isShared = true;
          } else if constexpr (std::is_same_v<Held, std::u16string>) {
            made.text = place(wide, value.size(), sizeof(char16_t));
            value.copy(reinterpret_cast<char16_t*>(block + made.text.at), value.size());
          } else if constexpr (std::is_same_v<Held, int>) {
            made.number = value;
          } else if constexpr (std::is_same_v<Held, float>) {
            made.real = value;
          } else if constexpr (std::is_same_v<Held, void*>) {
            made.pointer = value;
          } else if constexpr (std::is_same_v<Held, Color>) {
            made.color = value;
          }
        },
        key.value_);
  }
}

// Static, because DropBlock has nothing but the block to work from.
std::span<const CompactKeyValues::Cell> CompactKeyValues::CellsOf(const std::byte* block) {
  const auto& header = *std::launder(reinterpret_cast<const Header*>(block));
  return {std::launder(reinterpret_cast<const Cell*>(block + sizeof(Header))), header.count};
}

std::span<const CompactKeyValues::Cell> CompactKeyValues::GetCells() const {
  return CellsOf(block_.get());
}

// Texts come back as views, into the block or the shared text, so they must not be kept across a
// GetTree call that drops the block.
KeyValuesValue CompactKeyValues::GetValue(const Cell& cell) const {
  const std::byte* const block = block_.get();
  switch (cell.type) {
    case KeyValuesType::kNone:
      break;
    case KeyValuesType::kString:
      if (cell.isShared) return text::SharedText::View(cell.shared);
      return std::string_view(reinterpret_cast<const char*>(block + cell.text.at), cell.text.units);
    case KeyValuesType::kInt:
      return cell.number;
    case KeyValuesType::kFloat:
      return cell.real;
    case KeyValuesType::kPointer:
      return cell.pointer;
    case KeyValuesType::kWideString:
      return std::u16string_view(reinterpret_cast<const char16_t*>(block + cell.text.at),
                                 cell.text.units);
    case KeyValuesType::kColor:
      return cell.color;
  }
  return {};
}

// Adopt takes over the cell's hold, and the temporary gives it up at the end of the statement. The
// block is freed last because its cells are being read until then.
void CompactKeyValues::DropBlock::operator()(std::byte* block) const {
  for (const Cell& cell : CellsOf(block)) {
    if (cell.isShared) text::SharedText::Adopt(cell.shared);
  }
  delete[] block;
}

// Needs the block, so callers check tree_ first.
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
  // The first match wins, as in KeyValues::FindChild, so duplicate names answer the same from
  // block and tree.
  for (const Cell& cell : GetCells()) {
    if (IsSameKeyName(cell.name->spelling, key)) return GetValue(cell);
  }
  return std::nullopt;
}

// The fallback is for a missing key; a key that is there without a value gives 0.
int CompactKeyValues::GetInt(std::string_view key, int fallback) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  return value ? ValueAsInt(*value) : fallback;
}

// The value passes through int, so a float of 0.5 truncates to 0 and reads as false.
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

// The cast relies on KeyValuesValue listing its types in the order of KeyValuesType. A shared text
// arrives as a string_view and so counts as kString.
KeyValuesType CompactKeyValues::GetDataType(std::string_view key) const {
  const std::optional<KeyValuesValue> value = FindValue(key);
  return value ? static_cast<KeyValuesType>(value->index()) : KeyValuesType::kNone;
}

KeyValues& CompactKeyValues::GetTree() const {
  if (tree_) return *tree_;
  tree_.reset(new KeyValues(GetHeader().name));
  // `link` is the empty pointer at the end of the list, so children keep the cells' order. No name
  // is looked up, and duplicate keys stay separate.
  KeyValuesPtr* link = &tree_->firstChild_;
  for (const Cell& cell : GetCells()) {
    KeyValues::Value value;
    // GetValue would show this as a plain view and the tree would get a copy. Share gives the tree
    // a hold besides the cell's own.
    if (cell.isShared) {
      value.emplace<text::SharedText>(text::SharedText::Share(cell.shared));
    } else {
      value = std::visit(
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
          GetValue(cell));
    }
    link->reset(new KeyValues(cell.name, std::move(value)));
    tree_->lastChild_ = link->get();
    link = &tree_->lastChild_->next_;
  }
  // Last, since the loop reads its cells and texts from the block.
  block_.reset();
  return *tree_;
}

}  // namespace skarl2
