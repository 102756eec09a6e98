// PNG and JPEG pictures as the garage's thumbnails and downloaded
// backgrounds come in. A picture is decoded whole within the size bound, or
// refused and left as the 8 x 8 placeholder; shrunk to the garage's size, it
// fits inside that box.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/render/picture_decode.h"
#include "platform/render/picture_header.h"
#include "platform/render/texture2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Texture2D picture(1, 1);
  const bool decoded = picture.LoadImage(std::vector<std::uint8_t>(data, data + size));
  const int w = picture.width(), h = picture.height();
  if (!decoded) {
    KRAYLO_FUZZ_CHECK(w == 8 && h == 8, "a refused picture is not the placeholder");
  } else {
    KRAYLO_FUZZ_CHECK(platform::PictureSizeAllowed(w, h), "a picture past the bound was decoded");
  }
  KRAYLO_FUZZ_CHECK(picture.GetPixels32().size() == static_cast<std::size_t>(w) * h,
                    "the pixels do not fill the picture");
  std::string problem;
  const auto shrunk = platform::DecodePicture(data, size, problem, 340, 182);
  KRAYLO_FUZZ_CHECK(shrunk.has_value() == decoded, "shrinking changed whether it decodes");
  if (shrunk)
    KRAYLO_FUZZ_CHECK(
        shrunk->width >= 1 && shrunk->width <= std::min(340, w) && shrunk->height >= 1 &&
            shrunk->height <= std::min(182, h) &&
            shrunk->pixels.size() == static_cast<std::size_t>(shrunk->width) * shrunk->height,
        "a shrunk picture leaves its box");
  return 0;
}
