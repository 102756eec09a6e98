#pragma once
// PNG and JPEG bytes to pixels, on any thread: nothing here logs or touches
// the renderer, so a worker can decode while the frame goes on, and says
// what went wrong in words the caller logs. A picture larger than the box it
// is asked for is shrunk on the way (each pixel the mean of the ones it
// covers), so a big file costs its decode once and never its size in memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace platform {

struct DecodedPicture {
  /// Size of the pixels kept, in pixels.
  int width = 0;
  int height = 0;
  /// Size the file declared, in pixels (larger than width x height when shrunk).
  int sourceWidth = 0;
  int sourceHeight = 0;
  /// Row by row from the bottom left, as Texture2D keeps them.
  std::vector<Color32> pixels;
};

// The codecs are set up once, on the main thread, before any worker decodes.
void PrepareImageCodecs();

// Decodes `data`; with a box (both sides above 0), a larger picture is
// shrunk to fit inside it keeping its shape. None, with the reason in
// `problem`, for bytes that are not a picture or declare one beyond the
// bound of picture_header.h (never decoded).
std::optional<DecodedPicture> DecodePicture(const std::uint8_t* data, std::size_t size,
                                            std::string& problem, int maxWidth = 0,
                                            int maxHeight = 0);

// Pixels kept as Texture2D keeps them (rows from the bottom), shrunk to fit
// inside the box as a decoded picture is; a smaller picture is copied.
DecodedPicture ShrinkPixels(const std::vector<Color32>& pixels, int width, int height, int maxWidth,
                            int maxHeight);

// The size a width x height picture takes inside the box: never larger
// than it was, at least 1 x 1.
void FitInside(int width, int height, int maxWidth, int maxHeight, int& fitWidth, int& fitHeight);

}  // namespace platform
