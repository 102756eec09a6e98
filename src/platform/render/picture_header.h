#pragma once
// What a PNG or JPEG says of itself before any of it is decoded: its format
// and its size in pixels. A decoder allocates the whole declared picture up
// front, and a file of a few hundred kilobytes can declare gigabytes of it,
// so every picture is asked its size first and one beyond the bound is
// never decoded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class PictureFormat { Png, Jpeg };

struct DeclaredPicture {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

// The largest picture decoded. Thumbnails are at most the screen's size (a
// 4K screen gives 3507 x 1661, an 8K one 7013 x 3323) and custom backgrounds
// are square seamless pictures, 512 to 4096 a side in practice. Either fits
// with room to spare; at four bytes a pixel the largest takes 128 MB.
constexpr int kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 25;

// The format and declared size, from the PNG header chunk or the JPEG frame
// header; none, with the reason in `problem`, when the bytes are neither or
// end, or contradict themselves, before the size is told, and for a PNG
// whose chunks run past its end before the end chunk (a cut-off file, which
// could keep the decoder reading for ever).
std::optional<DeclaredPicture> ReadDeclaredPicture(const std::uint8_t* data, std::size_t size,
                                                   std::string& problem);

// True when a picture of this size may be decoded.
bool PictureSizeAllowed(int width, int height);

}  // namespace platform
