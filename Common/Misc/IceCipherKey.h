#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace common {

// The ICE block cipher (Information Concealment Engine) with its key schedule.
class IceCipherKey {
 public:
  static constexpr std::size_t kBlockSize = 8;
  using Block = std::array<std::uint8_t, kBlockSize>;

  // Level n has 16 n rounds and a key of 8 n bytes. A level below 1 is the thin variant, with 8
  // rounds and a key of 8 bytes.
  explicit IceCipherKey(int level);
  ~IceCipherKey();
  IceCipherKey(const IceCipherKey&) = delete;
  IceCipherKey& operator=(const IceCipherKey&) = delete;

  std::size_t GetKeySize() const { return size_ * kBlockSize; }
  std::size_t GetBlockSize() const { return kBlockSize; }

  // `key` holds GetKeySize() bytes.
  void SetKey(std::span<const std::uint8_t> key);

  Block EncryptBlock(const Block& plain) const;
  Block DecryptBlock(const Block& cipher) const;

  // Pads with 0 bytes to whole blocks and treats each block by itself, with no chaining.
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
  std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher) const;

 private:
  using Subkey = std::array<std::uint32_t, 3>;

  std::size_t size_;
  std::vector<Subkey> schedule_;  // One subkey for each round.
};

}  // namespace common
