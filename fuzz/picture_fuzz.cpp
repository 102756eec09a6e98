// PNG and JPEG pictures as the garage's thumbnails and downloaded
// backgrounds come in. A picture is decoded whole within the size bound, or
// refused and left as the 8 x 8 placeholder.
#include <vector>

#include "fuzz_support.h"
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
  return 0;
}
