/*
 * Reads backup packs and the chunk records in them for the tests, without the code under test.
 * ReadPack works from the trailer at the end of the file back to the header and the entries, and
 * ReadChunks unpacks a run of zipped chunks through Unzip. Whatever does not fit the expected
 * layout throws, which fails the test.
 */
#include "tests/TovekUI/games/backup/BackupReader.h"

#include <zlib.h>

#include <stdexcept>

#include "tests/support/PrivateHome.h"

namespace test {
namespace {

void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(std::string("bad backup: ") + what);
}

template <typename Integer>
Integer NumberAt(std::string_view bytes, std::size_t position) {
  std::uint64_t value = 0;
  // Numbers are little-endian, so the last byte is taken first: the bytes 34 12 give 0x12, then
  // 0x1234. Reading past the end throws.
  for (std::size_t i = sizeof(Integer); i-- > 0;)
    value = value << 8 | static_cast<unsigned char>(bytes.at(position + i));
  return static_cast<Integer>(value);
}

// The one file of a zip archive, found through its end record and central directory.
std::string Unzip(std::string_view image) {
  // The end record has 22 bytes when the archive has no comment. For a shorter image the
  // subtraction wraps round and substr throws.
  const std::string_view end = image.substr(image.size() - 22);
  Require(end.starts_with("PK\5\6") && NumberAt<std::uint16_t>(end, 10) == 1, "zip end record");
  const std::string_view central = image.substr(NumberAt<std::uint32_t>(end, 16));
  Require(central.starts_with("PK\1\2") && NumberAt<std::uint16_t>(central, 10) == Z_DEFLATED &&
              central.substr(46, NumberAt<std::uint16_t>(central, 28)) == "zip",
          "zip directory");
  // The 12 bytes are the checksum and both sizes, which must be the same in the two headers.
  Require(image.starts_with("PK\3\4") && image.substr(14, 12) == central.substr(16, 12),
          "zip local header");

  std::string deflated(
      image.substr(30 + NumberAt<std::uint16_t>(image, 26) + NumberAt<std::uint16_t>(image, 28),
                   NumberAt<std::uint32_t>(central, 20)));
  std::string content(NumberAt<std::uint32_t>(central, 24), '\0');
  auto* output = reinterpret_cast<Bytef*>(content.data());
  z_stream stream{.next_in = reinterpret_cast<Bytef*>(deflated.data()),
                  .avail_in = static_cast<uInt>(deflated.size()),
                  .next_out = output,
                  .avail_out = static_cast<uInt>(content.size())};
  // Negative window bits select raw deflate data, as zip stores it without a zlib header.
  inflateInit2(&stream, -MAX_WBITS);
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  // The stream must end and also fill the output exactly, so a wrong size in the directory is
  // noticed.
  Require(result == Z_STREAM_END && stream.avail_out == 0, "deflate stream");
  Require(crc32_z(0, output, content.size()) == NumberAt<std::uint32_t>(central, 16), "checksum");
  return content;
}

}  // namespace

PackContent ReadPack(const std::filesystem::path& path) {
  const std::string file = ReadFile(path);
  const std::string trailer = file.substr(file.size() - 24);
  Require(trailer.starts_with("PACKAPPE"), "trailer");
  PackContent pack{NumberAt<std::int64_t>(trailer, 8), NumberAt<std::int64_t>(trailer, 16)};

  const std::string rest = file.substr(pack.headerPosition);
  const auto size = NumberAt<std::int64_t>(rest, 12);
  // An empty directory has position 0, otherwise it follows the 20-byte header. Header, directory
  // and the 24-byte trailer must make up all the rest of the file.
  Require(rest.starts_with("PK64") && NumberAt<std::int64_t>(rest, 4) == (size ? 20 : 0) &&
              std::ssize(rest) == 20 + size + 24,
          "header");
  // An entry has 128 bytes: a zero-padded name of 112, which c_str cuts at the first zero, then
  // offset and length. Offsets count from the header, so with the header at 1000 an offset of
  // -1000 means the start of the file.
  for (std::int64_t at = 20; at < 20 + size; at += 128) {
    const auto offset = NumberAt<std::int64_t>(rest, at + 112);
    pack.entries.push_back(
        {rest.substr(at, 112).c_str(), offset,
         file.substr(pack.headerPosition + offset, NumberAt<std::int64_t>(rest, at + 120))});
  }
  return pack;
}

std::vector<std::string> ReadChunks(std::string_view records) {
  std::vector<std::string> chunks;
  while (!records.empty()) {
    // A record is the image's length, the unpacked length and the image. At least 8 bytes go each
    // time, so the loop ends.
    const auto imageLength = NumberAt<std::uint32_t>(records, 0);
    chunks.push_back(Unzip(records.substr(8, imageLength)));
    Require(chunks.back().size() == NumberAt<std::uint32_t>(records, 4), "chunk length");
    records = records.substr(8 + imageLength);
  }
  return chunks;
}

}  // namespace test
