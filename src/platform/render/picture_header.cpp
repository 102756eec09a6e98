#include "platform/render/picture_header.h"

namespace platform {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kPngHeaderLength = 13;  // the header chunk's data, always

std::uint32_t Big32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

int Big16(const std::uint8_t* p) {
  return (p[0] << 8) | p[1];
}

bool StartsWith(const std::uint8_t* data, std::size_t size, const std::uint8_t* what,
                std::size_t n) {
  if (size < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (data[i] != what[i]) return false;
  return true;
}

std::string Size(std::uint64_t w, std::uint64_t h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

// Every chunk (length, type, data, checksum) lies inside the bytes, up to
// and with the closing IEND. The decoder must never be asked to read past
// the end: its reader takes a short read as a whole one and hands back the
// last chunk again, and a chunk it only warns about (a damaged optional one)
// then comes round for ever.
bool ChunksEndWhole(const std::uint8_t* data, std::size_t size, std::string& problem) {
  const std::uint8_t iend[4] = {'I', 'E', 'N', 'D'};
  std::size_t at = sizeof kPngSignature;
  while (size - at >= 12) {
    const std::uint32_t length = Big32(data + at);
    if (length > 0x7fffffffu || length > size - at - 12) break;
    if (StartsWith(data + at + 4, 4, iend, 4)) return true;
    at += 12 + std::size_t{length};
  }
  problem = "PNG is cut off: chunk at byte " + std::to_string(at) + " runs past its " +
            std::to_string(size) + " bytes before the end chunk";
  return false;
}

// The first chunk of a PNG is its header: length 13, "IHDR", width, height
// (each 1 to 2^31 - 1), then depth, colour type and the rest.
std::optional<DeclaredPicture> ReadPng(const std::uint8_t* data, std::size_t size,
                                       std::string& problem) {
  const std::size_t need = sizeof kPngSignature + 8 + kPngHeaderLength;
  if (size < need) {
    problem = "PNG ends inside its header (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  const std::uint8_t* chunk = data + sizeof kPngSignature;
  const std::uint8_t ihdr[4] = {'I', 'H', 'D', 'R'};
  if (!StartsWith(chunk + 4, 4, ihdr, 4)) {
    problem = "PNG does not begin with its header chunk";
    return std::nullopt;
  }
  if (Big32(chunk) != kPngHeaderLength) {
    problem = "PNG header chunk of " + std::to_string(Big32(chunk)) + " bytes, not 13";
    return std::nullopt;
  }
  const std::uint32_t w = Big32(chunk + 8), h = Big32(chunk + 12);
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
    problem = "PNG declares an impossible size, " + Size(w, h);
    return std::nullopt;
  }
  if (!ChunksEndWhole(data, size, problem)) return std::nullopt;
  return DeclaredPicture{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

// Frame headers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(std::uint8_t m) {
  return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

// Walks the segments from the start to the frame header, which holds the
// size; whatever an application segment carries (a camera's own little
// thumbnail, say) is stepped over whole.
std::optional<DeclaredPicture> ReadJpeg(const std::uint8_t* data, std::size_t size,
                                        std::string& problem) {
  std::size_t at = 2;
  auto ends = [&] {
    problem = "JPEG ends before its frame header (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  };
  while (true) {
    if (at >= size) return ends();
    if (data[at] != 0xff) {
      problem = "JPEG has no segment marker at byte " + std::to_string(at);
      return std::nullopt;
    }
    while (at < size && data[at] == 0xff) ++at;  // fill bytes before a marker
    if (at >= size) return ends();
    const std::uint8_t m = data[at++];
    if (m == 0x01 || (m >= 0xd0 && m <= 0xd7)) continue;  // markers without a segment
    if (m == 0xd9 || m == 0xda || m == 0xd8 || m == 0x00) {
      problem = "JPEG has marker " + std::to_string(m) + " before its frame header";
      return std::nullopt;
    }
    if (at + 2 > size) return ends();
    const int length = Big16(data + at);  // counts its own two bytes
    if (length < 2) {
      problem = "JPEG segment of length " + std::to_string(length);
      return std::nullopt;
    }
    if (IsFrameHeader(m)) {
      // Length, sample precision, height, width, component count.
      if (length < 8) {
        problem = "JPEG frame header of length " + std::to_string(length);
        return std::nullopt;
      }
      if (at + 7 > size) return ends();
      const int h = Big16(data + at + 3), w = Big16(data + at + 5);
      if (w == 0 || h == 0) {
        // A height of 0 is told at the end of the first scan, which no decoder here reads.
        problem = "JPEG declares a size of " + Size(w, h);
        return std::nullopt;
      }
      return DeclaredPicture{PictureFormat::Jpeg, w, h};
    }
    at += static_cast<std::size_t>(length);
  }
}

}  // namespace

std::optional<DeclaredPicture> ReadDeclaredPicture(const std::uint8_t* data, std::size_t size,
                                                   std::string& problem) {
  if (!data) size = 0;
  if (StartsWith(data, size, kPngSignature, sizeof kPngSignature))
    return ReadPng(data, size, problem);
  const std::uint8_t soi[2] = {0xff, 0xd8};
  if (StartsWith(data, size, soi, 2)) return ReadJpeg(data, size, problem);
  problem = "neither a PNG nor a JPEG";
  return std::nullopt;
}

bool PictureSizeAllowed(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<std::int64_t>(width) * height <= kMaxPicturePixels;
}

}  // namespace platform
