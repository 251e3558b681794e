/*
 * Computes the digest incrementally. The context carries the chaining values, the number of bits
 * so far and a partly filled block; each byte goes into that block, which is folded into the chain
 * as soon as it is full. Finishing pads the data through the same path, so the last fold happens
 * there as well. Initialise first, update as often as needed, then finish once.
 */
#include "Common/Misc/Md5.h"

#include <bit>
#include <climits>
#include <cmath>

#include "Common/Misc/Bytes.h"
#include "Interfaces/Text.h"

namespace common {
namespace {

constexpr std::size_t kWordSize = sizeof(std::uint32_t);
constexpr std::size_t kStepsPerRound = 16;
constexpr std::size_t kSteps = 64;
constexpr std::uint8_t kFirstPaddingByte = 0x80;

// What sets the four rounds apart: how they mix, which words they read and how far they rotate.
struct Round {
  std::uint32_t (*mix)(std::uint32_t b, std::uint32_t c, std::uint32_t d);
  std::size_t firstWord;
  std::size_t wordStride;
  std::array<int, 4> rotations;
};

using Word = std::uint32_t;
constexpr Round kRounds[] = {
    {[](Word b, Word c, Word d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](Word b, Word c, Word d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](Word b, Word c, Word d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](Word b, Word c, Word d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
};

// The first 32 fractional bits of |sin(step + 1)|.
const std::array<Word, kSteps>& StepConstants() {
  static const auto constants = [] {
    std::array<Word, kSteps> result{};
    for (std::size_t step = 0; step < kSteps; ++step) {
      // The sine is below 1 in magnitude, so the product fits in 32 bits. Step 0 gives 0xD76AA478.
      result[step] = static_cast<Word>(std::abs(std::sin(step + 1.0)) * 0x1p32);
    }
    return result;
  }();
  return constants;
}

std::size_t BytesInBlock(const MD5Context& context) {
  return context.bitCount / CHAR_BIT % kMD5BlockSize;
}

void AddByte(MD5Context& context, std::uint8_t byte) {
  context.block[BytesInBlock(context)] = byte;
  context.bitCount += CHAR_BIT;
  // The count has already moved on, so position 0 means that the block has just been filled.
  if (BytesInBlock(context) == 0) MD5Transform(context, context.block);
}

}  // namespace

void MD5Init(MD5Context& context) {
  context = {.chain = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}};
}

void MD5Update(MD5Context& context, std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes)
    AddByte(context, byte);
}

MD5Digest MD5Final(MD5Context& context) {
  // The length must be taken before padding, because AddByte counts padding bytes too.
  std::array<std::uint8_t, sizeof context.bitCount> length{};
  StoreLittleEndian(context.bitCount, length);
  AddByte(context, kFirstPaddingByte);
  // Leaves 8 bytes for the length. After 3 bytes of data, 0x80 is followed by 52 zeros; after 56
  // bytes, the zeros run on into a second block.
  while (BytesInBlock(context) != kMD5BlockSize - length.size())
    AddByte(context, 0);
  MD5Update(context, length);

  MD5Digest digest{};
  for (std::size_t i = 0; i < context.chain.size(); ++i) {
    StoreLittleEndian(context.chain[i], std::span(digest).subspan(i * kWordSize));
  }
  context = {};
  return digest;
}

void MD5Transform(MD5Context& context, std::span<const std::uint8_t, kMD5BlockSize> block) {
  const auto& constants = StepConstants();
  // These are copies; the old chain is still needed for the sum at the end.
  auto [a, b, c, d] = context.chain;
  for (std::size_t step = 0; step < kSteps; ++step) {
    const Round& round = kRounds[step / kStepsPerRound];
    // Step 17 reads word (1 + 5 * 17) % 16 = 6. The overall step serves as well as the step within
    // the round, since multiples of 16 vanish.
    const std::size_t word = (round.firstWord + round.wordStride * step) % kStepsPerRound;
    const Word sum = a + round.mix(b, c, d) + constants[step] +
                     LoadLittleEndian<Word>(block.subspan(word * kWordSize));
    a = d;
    d = c;
    c = b;
    // The old b has already moved to c, so the addition must come last.
    b += std::rotl(sum, round.rotations[step % round.rotations.size()]);
  }
  auto& chain = context.chain;
  chain = {chain[0] + a, chain[1] + b, chain[2] + c, chain[3] + d};
}

std::string MD5ToHexString(const MD5Digest& digest) {
  std::string hex;
  // Two digits with a leading zero keep the length fixed: 10 becomes "0a".
  for (const std::uint8_t byte : digest)
    hex += text::Format("%02x", byte);
  return hex;
}

MD5Digest MD5Of(std::span<const std::uint8_t> bytes) {
  MD5Context context;
  MD5Init(context);
  MD5Update(context, bytes);
  return MD5Final(context);
}

}  // namespace common
