#include <gtest/gtest.h>

#include "Common/Misc/Bytes.h"
#include "Common/Misc/Crc32.h"
#include "Common/Misc/Md5.h"

namespace common {
namespace {

TEST(Crc32Test, MatchesThePublishedCheckValueHoweverTheDataIsCut) {
  EXPECT_EQ(CRC32_Of({}), 0u);
  const auto data = AsBytes("123456789");
  for (std::size_t cut = 0; cut <= data.size(); ++cut) {
    std::uint32_t crc = 0;
    CRC32_Init(crc);
    CRC32_ProcessBuffer(crc, data.first(cut));
    CRC32_ProcessBuffer(crc, data.subspan(cut));
    CRC32_Final(crc);
    EXPECT_EQ(crc, 0xCBF43926) << cut;
  }
}

TEST(Md5Test, PassesTheSuiteOfRfc1321WholeAndInPieces) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [message, digest] : cases) {
    EXPECT_EQ(MD5ToHexString(MD5Of(AsBytes(message))), digest);

    MD5Context context;
    MD5Init(context);
    MD5Update(context, AsBytes(message.substr(0, message.size() / 3)));
    MD5Update(context, AsBytes(message.substr(message.size() / 3)));
    EXPECT_EQ(MD5ToHexString(MD5Final(context)), digest);
  }
}

}  // namespace
}  // namespace common
