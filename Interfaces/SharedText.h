#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace text {

// Text that is made once and then only read, which any number of holders share in place of a copy
// each: a game's long name passes from the engine to the document and on to the library's row as
// one block. Holders on different threads may copy and drop one text at the same time. The empty
// text holds no block.
class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::string_view text);
  SharedText(const SharedText& other) noexcept : block_(other.block_) { Hold(block_); }
  SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedText& operator=(SharedText other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedText() { Drop(block_); }

  std::string_view view() const { return View(block_); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  // A NUL follows the text.
  const char* c_str() const { return block_ ? Chars(block_) : ""; }
  std::size_t size() const { return block_ ? block_->size : 0; }
  bool empty() const { return !block_; }

  // Whether both hold one block, which tells without comparing that their texts are the same.
  bool SharesWith(const SharedText& other) const { return block_ == other.block_; }
  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.SharesWith(b) || a.view() == b.view();
  }
  friend bool operator==(const SharedText& a, std::string_view b) { return a.view() == b; }

  // For a holder that keeps the text in raw storage, such as a packed record: the handle holds the
  // text until it is adopted again, once.
  using Handle = const void*;
  Handle Release() && { return std::exchange(block_, nullptr); }
  static SharedText Adopt(Handle handle) {
    SharedText adopted;
    adopted.block_ = static_cast<const Block*>(handle);
    return adopted;
  }
  // A text of its own that shares the handle's block; the handle still holds it.
  static SharedText Share(Handle handle) { return Adopt(Hold(handle)); }
  // The holder's text when `text` points at it, else a copy: what a record is given as a pointer
  // with the text that it may come from.
  static SharedText Of(const char* text, const SharedText* holder) {
    return holder && holder->c_str() == text ? *holder : SharedText(text);
  }
  static std::string_view View(Handle handle) {
    const auto* block = static_cast<const Block*>(handle);
    return block ? std::string_view(Chars(block), block->size) : "";
  }

 private:
  struct Block {
    mutable std::atomic<std::uint32_t> holders;
    std::uint32_t size;
  };

  static const char* Chars(const Block* block) { return reinterpret_cast<const char*>(block + 1); }
  static Handle Hold(Handle handle) {
    if (handle) static_cast<const Block*>(handle)->holders.fetch_add(1, std::memory_order_relaxed);
    return handle;
  }
  static void Drop(const Block* block);

  const Block* block_ = nullptr;
};

// One text for every request of the same content while the pool lasts, so that the many records of
// one reading that hold the same few texts share them.
class SharedTextPool {
 public:
  SharedText Get(std::string_view text) {
    if (text.empty()) return {};
    if (const auto found = texts_.find(text); found != texts_.end()) return *found;
    return *texts_.emplace(text).first;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };

  std::unordered_set<SharedText, Hash, std::equal_to<>> texts_;
};

}  // namespace text
