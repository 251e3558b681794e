/*
 * Encrypts and decrypts blocks of 8 bytes with a Feistel network. The key is expanded once into a
 * subkey for each round; a block then passes through all rounds, and decryption runs the same
 * rounds with the subkeys in reverse. The round function looks its results up in S-boxes that are
 * computed on first use and shared by all ciphers. SetKey has to come before any block is
 * processed.
 */
#include "Common/Misc/IceCipherKey.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <utility>

#include "Common/Misc/Bytes.h"

namespace common {
namespace {

using Block = IceCipherKey::Block;
using Subkey = std::array<std::uint32_t, 3>;
using KeyWords = std::array<std::uint16_t, 4>;

constexpr std::size_t kThinRounds = 8;
constexpr std::size_t kRoundsPerLevel = 16;
constexpr std::size_t kHalfBlock = IceCipherKey::kBlockSize / 2;

// An S-box takes 10 bits: the outer two choose a row, the inner eight a column.
constexpr int kSBoxCount = 4;
constexpr int kSBoxBits = 10;
constexpr std::uint32_t kSBoxMask = (1 << kSBoxBits) - 1;
using SBoxes = std::array<std::array<std::uint32_t, 1 << kSBoxBits>, kSBoxCount>;

// One modulus for each box and row. Each has bit 8 as its highest, such as 333 = 0x14D, which lets
// Multiply reduce with a single XOR.
constexpr unsigned kModuli[kSBoxCount][4] = {
    {333, 313, 505, 369}, {379, 375, 319, 391}, {361, 445, 451, 397}, {397, 425, 395, 505}};
constexpr unsigned kOffsets[kSBoxCount][4] = {{0x83, 0x85, 0x9B, 0xCD},
                                              {0xCC, 0xA7, 0xAD, 0x41},
                                              {0x4B, 0x2E, 0xD4, 0x33},
                                              {0xEA, 0xCB, 0x2E, 0x04}};
constexpr int kExponent = 7;

// Where each bit of the four S-box results goes, lowest bit first.
constexpr int kPermutation[] = {0, 7, 10, 13, 19, 21, 24, 30, 3, 5, 8,  14, 16, 23, 26, 29,
                                2, 4, 9,  15, 17, 22, 27, 28, 1, 6, 11, 12, 18, 20, 25, 31};

// The key word from which each round starts drawing.
constexpr std::array<std::size_t, kRoundsPerLevel> kKeyRotations = {0, 1, 2, 3, 2, 1, 3, 0,
                                                                    1, 3, 2, 0, 3, 1, 0, 2};
// Each nibble takes one bit from each of the four key words; 15 nibbles fill three subkey words
// with 20 bits each.
constexpr std::size_t kSubkeyNibbles = 15;

// Multiplies in GF(2^8).
unsigned Multiply(unsigned a, unsigned b, unsigned modulus) {
  unsigned product = 0;
  for (; b != 0; b >>= 1) {
    if (b & 1) product ^= a;
    a <<= 1;
    // Keeps the factor below 256. With modulus 0x14D, 0x80 times 2 becomes 0x100 and is reduced to
    // 0x4D.
    if (a >> CHAR_BIT) a ^= modulus;
  }
  return product;
}

std::uint32_t Permute(std::uint32_t bits) {
  std::uint32_t result = 0;
  for (const int position : kPermutation) {
    // Bit 1 of the input, for example, moves to bit 7. No two bits share a target.
    result |= (bits & 1) << position;
    bits >>= 1;
  }
  return result;
}

SBoxes BuildSBoxes() {
  SBoxes boxes{};
  for (int box = 0; box < kSBoxCount; ++box) {
    for (unsigned input = 0; input <= kSBoxMask; ++input) {
      // Input 0x201 has both outer bits set and selects row 3, column 0.
      const unsigned row = (input >> (kSBoxBits - 1)) << 1 | (input & 1);
      const unsigned base = static_cast<std::uint8_t>(input >> 1) ^ kOffsets[box][row];
      unsigned power = 1;
      for (int i = 0; i < kExponent; ++i)
        power = Multiply(power, base, kModuli[box][row]);
      // Box 0 supplies the highest byte and box 3 the lowest. Permuting here, ahead of time,
      // leaves a round with nothing but lookups.
      boxes[box][input] = Permute(power << (kSBoxCount - 1 - box) * CHAR_BIT);
    }
  }
  return boxes;
}

std::uint32_t RoundFunction(std::uint32_t half, const Subkey& subkey) {
  static const SBoxes boxes = BuildSBoxes();

  // Each byte is widened by the two bits above it.
  const auto widened = [half](int byte) { return std::rotr(half, byte * CHAR_BIT) & kSBoxMask; };
  // The bits above the top byte wrap around to bits 0 and 1, hence the rotation. Each side then
  // holds two 10-bit inputs.
  std::uint32_t left = widened(3) << kSBoxBits | widened(2);
  std::uint32_t right = widened(1) << kSBoxBits | widened(0);

  // Swaps the bits of left and right wherever the third subkey word has a 1. Subkey words have 20
  // bits, so both sides stay within 20 bits and the shifted indexes below stay inside the boxes.
  const std::uint32_t exchanged = subkey[2] & (left ^ right);
  left ^= exchanged ^ subkey[0];
  right ^= exchanged ^ subkey[1];
  // The permuted results occupy separate bits, so OR joins them without loss.
  return boxes[0][left >> kSBoxBits] | boxes[1][left & kSBoxMask] | boxes[2][right >> kSBoxBits] |
         boxes[3][right & kSBoxMask];
}

template <typename Iterator>
Block RunRounds(const Block& input, Iterator subkey, Iterator end) {
  auto left = LoadBigEndian<std::uint32_t>(input);
  auto right = LoadBigEndian<std::uint32_t>(std::span(input).last(kHalfBlock));
  for (; subkey != end; ++subkey) {
    left ^= RoundFunction(right, *subkey);
    std::swap(left, right);
  }
  Block output{};
  // Writing right first undoes the swap of the last round. Without this, running the subkeys
  // backwards would not restore the plain block.
  StoreBigEndian(right, output);
  StoreBigEndian(left, std::span(output).last(kHalfBlock));
  return output;
}

KeyWords LoadKeyWords(std::span<const std::uint8_t> key) {
  KeyWords words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The first two bytes of the key land in the last word.
    words[words.size() - 1 - i] = LoadBigEndian<std::uint16_t>(key.subspan(i * sizeof words[i]));
  }
  return words;
}

// Draws one round's 60 bits; each bit drawn goes back into its word, inverted, at the top.
Subkey DrawSubkey(KeyWords& words, std::size_t rotation) {
  Subkey subkey{};
  for (std::size_t nibble = 0; nibble < kSubkeyNibbles; ++nibble) {
    std::uint32_t& target = subkey[nibble % subkey.size()];
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::uint16_t& word = words[(rotation + i) % words.size()];
      target = target << 1 | (word & 1);
      // Word 0x0002 yields 0 and becomes 0x8001. The cast keeps the rotation 16 bits wide. A round
      // draws 15 bits of each word, so the next one starts at the bit left over.
      word = std::rotr(static_cast<std::uint16_t>(word ^ 1), 1);
    }
  }
  return subkey;
}

template <typename Transform>
std::vector<std::uint8_t> TransformBlocks(std::span<const std::uint8_t> input,
                                          Transform transform) {
  std::vector<std::uint8_t> output;
  while (!input.empty()) {
    // The zeroed block supplies the padding: 9 bytes of input give 16 of output, and empty input
    // gives none. Decryption returns the padding too, so the caller has to keep the true length.
    Block block{};
    const std::size_t size = std::min(input.size(), block.size());
    std::copy_n(input.begin(), size, block.begin());
    input = input.subspan(size);
    block = transform(block);
    output.insert(output.end(), block.begin(), block.end());
  }
  return output;
}

}  // namespace

IceCipherKey::IceCipherKey(int level)
    : size_(std::max(level, 1)), schedule_(level < 1 ? kThinRounds : size_ * kRoundsPerLevel) {}

IceCipherKey::~IceCipherKey() {
  for (Subkey& subkey : schedule_) {
    // Writes through volatile are not optimised away, although the memory is about to be freed.
    for (volatile std::uint32_t& word : subkey)
      word = 0;
  }
}

// Every 8 bytes of key give 8 rounds counted from the start and 8 counted from the end.
void IceCipherKey::SetKey(std::span<const std::uint8_t> key) {
  assert(key.size() == GetKeySize());
  const std::size_t roundsPerPart = schedule_.size() / size_;
  for (std::size_t part = 0; part < size_; ++part) {
    KeyWords words = LoadKeyWords(key.subspan(part * kBlockSize));
    // At level 2, part 0 fills rounds 0 to 7 and 24 to 31, and part 1 fills 8 to 15 and 16 to 23.
    // The thin variant has only the front half.
    const std::size_t front = part * kThinRounds;
    const std::size_t back = schedule_.size() - front - kThinRounds;
    for (std::size_t round = 0; round < roundsPerPart; ++round) {
      const std::size_t start = round < kThinRounds ? front : back;
      schedule_[start + round % kThinRounds] = DrawSubkey(words, kKeyRotations[round]);
    }
  }
}

Block IceCipherKey::EncryptBlock(const Block& plain) const {
  return RunRounds(plain, schedule_.begin(), schedule_.end());
}

Block IceCipherKey::DecryptBlock(const Block& cipher) const {
  return RunRounds(cipher, schedule_.rbegin(), schedule_.rend());
}

std::vector<std::uint8_t> IceCipherKey::Encrypt(std::span<const std::uint8_t> plain) const {
  return TransformBlocks(plain, [this](const Block& block) { return EncryptBlock(block); });
}

std::vector<std::uint8_t> IceCipherKey::Decrypt(std::span<const std::uint8_t> cipher) const {
  return TransformBlocks(cipher, [this](const Block& block) { return DecryptBlock(block); });
}

}  // namespace common
