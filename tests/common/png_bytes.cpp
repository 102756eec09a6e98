#include "common/png_bytes.h"

#include <algorithm>
#include <string>

namespace testing_support {
namespace {

// The CRC-32 every PNG chunk ends with (reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  Put32(out, Crc32(typed));
}

// A zlib stream of n zero bytes in stored blocks: nothing compressed, so
// nothing to get wrong.
std::vector<std::uint8_t> StoredZeros(std::size_t n) {
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::size_t left = n;
  do {
    const std::size_t block = std::min<std::size_t>(left, 65535);
    left -= block;
    z.push_back(left == 0 ? 1 : 0);  // last block, stored
    z.push_back(static_cast<std::uint8_t>(block & 0xff));
    z.push_back(static_cast<std::uint8_t>(block >> 8));
    z.push_back(static_cast<std::uint8_t>(~block & 0xff));
    z.push_back(static_cast<std::uint8_t>((~block >> 8) & 0xff));
    z.insert(z.end(), block, 0);
  } while (left > 0);
  // Adler-32 of zeros: the first sum stays 1, the second adds 1 a byte.
  Put32(z, static_cast<std::uint32_t>((n % 65521) << 16 | 1));
  return z;
}

}  // namespace

std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height,
                                       std::size_t bodyBytes) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, width);
  Put32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", StoredZeros(bodyBytes));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace testing_support
