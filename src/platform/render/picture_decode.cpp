#include "platform/render/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/render/picture_header.h"

namespace platform {

void PrepareImageCodecs() {
  static const bool ready = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)ready;
}

void FitInside(int width, int height, int maxWidth, int maxHeight, int& fitWidth, int& fitHeight) {
  fitWidth = std::max(1, width);
  fitHeight = std::max(1, height);
  if (maxWidth <= 0 || maxHeight <= 0 || (fitWidth <= maxWidth && fitHeight <= maxHeight)) return;
  const double scale = std::min(static_cast<double>(maxWidth) / fitWidth,
                                static_cast<double>(maxHeight) / fitHeight);
  fitWidth = std::clamp(static_cast<int>(std::lround(fitWidth * scale)), 1, maxWidth);
  fitHeight = std::clamp(static_cast<int>(std::lround(fitHeight * scale)), 1, maxHeight);
}

namespace {

// RGBA rows from the top, `pitch` bytes apart, into our rows from the
// bottom, each kept pixel the mean of the block of source pixels it covers.
void Shrink(const std::uint8_t* rows, std::ptrdiff_t pitch, int sw, int sh, DecodedPicture& out) {
  const int dw = out.width, dh = out.height;
  out.pixels.assign(static_cast<std::size_t>(dw) * dh, Color32{});
  std::vector<std::uint32_t> sum(static_cast<std::size_t>(dw) * 4);
  std::vector<int> firstColumn(static_cast<std::size_t>(dw) + 1);
  for (int x = 0; x <= dw; ++x)
    firstColumn[x] = static_cast<int>(static_cast<std::int64_t>(x) * sw / dw);
  for (int y = 0; y < dh; ++y) {
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * sh / dh);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * sh / dh));
    std::fill(sum.begin(), sum.end(), 0u);
    for (int sy = y0; sy < y1; ++sy) {
      const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(sy) * pitch;
      for (int x = 0; x < dw; ++x) {
        const int x1 = std::max(firstColumn[x] + 1, firstColumn[x + 1]);
        std::uint32_t* s = &sum[static_cast<std::size_t>(x) * 4];
        for (int sx = firstColumn[x]; sx < x1; ++sx) {
          const std::uint8_t* p = row + static_cast<std::size_t>(sx) * 4;
          s[0] += p[0], s[1] += p[1], s[2] += p[2], s[3] += p[3];
        }
      }
    }
    // Our row 0 is the picture's bottom row.
    Color32* target = &out.pixels[static_cast<std::size_t>(dh - 1 - y) * dw];
    for (int x = 0; x < dw; ++x) {
      const std::uint32_t n = static_cast<std::uint32_t>(
          (y1 - y0) * (std::max(firstColumn[x] + 1, firstColumn[x + 1]) - firstColumn[x]));
      const std::uint32_t* s = &sum[static_cast<std::size_t>(x) * 4];
      target[x] = {static_cast<std::uint8_t>((s[0] + n / 2) / n),
                   static_cast<std::uint8_t>((s[1] + n / 2) / n),
                   static_cast<std::uint8_t>((s[2] + n / 2) / n),
                   static_cast<std::uint8_t>((s[3] + n / 2) / n)};
    }
  }
}

}  // namespace

DecodedPicture ShrinkPixels(const std::vector<Color32>& pixels, int width, int height, int maxWidth,
                            int maxHeight) {
  static_assert(sizeof(Color32) == 4, "a pixel is its four bytes, r g b a");
  DecodedPicture out;
  if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * height)
    return out;
  out.sourceWidth = width;
  out.sourceHeight = height;
  FitInside(width, height, maxWidth, maxHeight, out.width, out.height);
  // Our rows go from the bottom: the top row is the last, and each row up
  // lies one row's bytes before it.
  const auto* top = reinterpret_cast<const std::uint8_t*>(pixels.data()) +
                    static_cast<std::size_t>(height - 1) * width * 4;
  Shrink(top, -static_cast<std::ptrdiff_t>(width) * 4, width, height, out);
  return out;
}

std::optional<DecodedPicture> DecodePicture(const std::uint8_t* data, std::size_t size,
                                            std::string& problem, int maxWidth, int maxHeight) {
  PrepareImageCodecs();
  // Only the two formats pictures come in; anything else is not a picture.
  // The size is asked first: a small file may declare a picture of gigabytes.
  const std::optional<DeclaredPicture> declared = ReadDeclaredPicture(data, size, problem);
  if (!declared) {
    problem = "not decoded, " + problem;
    return std::nullopt;
  }
  if (!PictureSizeAllowed(declared->width, declared->height)) {
    problem = "not decoded, the picture declares " + std::to_string(declared->width) + "x" +
              std::to_string(declared->height) + " pixels, beyond " +
              std::to_string(kMaxPictureSide) + " a side or " + std::to_string(kMaxPicturePixels) +
              " in all";
    return std::nullopt;
  }
  if (size >= 0x7fffffffu) {
    problem = "not decoded, the file is too large";
    return std::nullopt;
  }
  // The decoder of the format the header named, and no other: asked to
  // load by type, the library still sniffs the bytes and hands bytes that
  // merely hold "<svg" to its vector renderer, which draws a picture of
  // any declared size (a few hundred bytes asking for gigabytes).
  SDL_Surface* loaded = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size))) {
    loaded = declared->format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
  }
  if (!loaded) {
    problem = IMG_GetError();
    return std::nullopt;
  }
  // The decoder reads the header it was asked about, so the sizes agree; a
  // picture that came out otherwise is not trusted either.
  if (loaded->w != declared->width || loaded->h != declared->height) {
    problem = "the picture declared " + std::to_string(declared->width) + "x" +
              std::to_string(declared->height) + " and decoded as " + std::to_string(loaded->w) +
              "x" + std::to_string(loaded->h);
    SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba || rgba->w < 1 || rgba->h < 1) {
    if (rgba) SDL_FreeSurface(rgba);
    problem = "the picture holds no pixels";
    return std::nullopt;
  }
  DecodedPicture out;
  out.sourceWidth = rgba->w;
  out.sourceHeight = rgba->h;
  FitInside(rgba->w, rgba->h, maxWidth, maxHeight, out.width, out.height);
  Shrink(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, rgba->w, rgba->h, out);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace platform
