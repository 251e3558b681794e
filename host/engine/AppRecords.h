#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/engine/CatalogueText.h"

// The parts of an app that the catalogue keeps for each of its many apps, each without room to
// spare.
namespace engine {

// Ids, most often one or two, which then need no block of their own.
class IdList {
 public:
  IdList() = default;
  explicit IdList(std::span<const int> ids);
  IdList(const IdList& other) : IdList(std::span(other.begin(), other.end())) {}
  IdList(IdList&& other) noexcept;
  IdList& operator=(IdList other) noexcept;
  ~IdList();

  const int* begin() const { return IsInline() ? ids_.inline_ : ids_.heap_; }
  const int* end() const { return begin() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool operator==(const IdList& other) const;

 private:
  static constexpr std::size_t kInline = 2;

  bool IsInline() const { return size_ <= kInline; }

  union Ids {
    int inline_[kInline] = {};
    int* heap_;
  };

  std::uint32_t size_ = 0;
  Ids ids_;
};

// An app's keys and their texts in one block, found by their names without regard to case.
class AppInfo {
 public:
  AppInfo() = default;
  // A later key of a name takes the place of an earlier one. No name or text is longer than a
  // token of the toolkit's reader.
  // What the keys make, after what `out` holds; `room` is for sorting the keys, which a reader of
  // many apps keeps from one to the next. None for no keys.
  static void Write(std::span<const TextKey> keys, std::vector<const TextKey*>& room,
                    std::string& out);
  // Of what Write made.
  explicit AppInfo(std::string_view written);

  // The text, which a NUL follows.
  std::optional<std::string_view> Find(std::string_view name) const;
  std::size_t size() const;
  // Each key's name and text, which a NUL follows, in the order of the names.
  template <typename Visit>
  void ForEach(const Visit& visit) const {
    for (std::size_t i = 0; i < size(); ++i) {
      const auto [name, value] = At(i);
      visit(name, value);
    }
  }

 private:
  std::pair<std::string_view, std::string_view> At(std::size_t index) const;

  // The count, the offset of each key in the order of the names, then each key: the lengths of
  // its name and text, then each with a NUL after it.
  std::unique_ptr<char[]> block_;
};

}  // namespace engine
