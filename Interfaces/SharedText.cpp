/*
 * Makes and frees the one block that holds a text's holder count, size and characters.
 */
#include "Interfaces/SharedText.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace text {

SharedText::SharedText(std::string_view text) {
  if (text.empty()) return;
  if (text.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("A shared text is longer than its count can say.");
  // "abc" takes the header plus 4 bytes. The characters start right behind the header, where Chars
  // expects them.
  void* memory = ::operator new(sizeof(Block) + text.size() + 1);
  auto* block = new (memory) Block{.holders{1}, .size = static_cast<std::uint32_t>(text.size())};
  char* chars = reinterpret_cast<char*>(block + 1);
  std::memcpy(chars, text.data(), text.size());
  chars[text.size()] = '\0';
  block_ = block;
}

void SharedText::Drop(const Block* block) {
  // fetch_sub gives the count before the subtraction, so 1 means that this was the last holder.
  if (!block || block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  block->~Block();
  ::operator delete(const_cast<Block*>(block));
}

}  // namespace text
