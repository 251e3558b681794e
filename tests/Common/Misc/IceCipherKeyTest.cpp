#include <gtest/gtest.h>

#include "Common/Misc/Bytes.h"
#include "Common/Misc/IceCipherKey.h"

namespace common {
namespace {

using Bytes = std::vector<std::uint8_t>;
const Bytes kKey = {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x23, 0x45, 0x67};

TEST(IceCipherKeyTest, MatchesThePublishedVectors) {
  const Bytes longKey = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                         0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  const std::tuple<int, Bytes, std::uint64_t> cases[] = {
      {0, kKey, 0xDE240D83A00A9CC0},
      {1, kKey, 0x7D6EF1EF30D47A96},
      {2, longKey, 0xF94840D86972F21C},
  };
  const IceCipherKey::Block plain = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
  for (const auto& [level, key, expected] : cases) {
    IceCipherKey cipher(level);
    ASSERT_EQ(cipher.GetKeySize(), key.size());
    cipher.SetKey(key);
    const IceCipherKey::Block block = cipher.EncryptBlock(plain);
    EXPECT_EQ(LoadBigEndian<std::uint64_t>(block), expected) << level;
    EXPECT_EQ(cipher.DecryptBlock(block), plain) << level;
  }
}

TEST(IceCipherKeyTest, PadsABodyAndDoesNotChainItsBlocks) {
  IceCipherKey cipher(1);
  cipher.SetKey(kKey);
  const Bytes body = cipher.Encrypt(AsBytes("repeatedrepeated!"));
  ASSERT_EQ(body.size(), 24u);
  EXPECT_EQ(AsText(body).substr(0, 8), AsText(body).substr(8, 8));
  EXPECT_EQ(AsText(cipher.Decrypt(body)), "repeatedrepeated!" + std::string(7, '\0'));
  EXPECT_EQ(cipher.Encrypt(AsBytes("8 bytes.")).size(), 8u);
}

}  // namespace
}  // namespace common
