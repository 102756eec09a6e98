/*
 * Keeps a picture as one run of Color32 values, bottom row first, and moves pixels between it and
 * colour lists, the drawn frame and image files. Reads fold their coordinates into the picture
 * through Index, while writes ignore, refuse or clip what falls outside. Each path that stores
 * pixels upholds one rule: an RGB24 picture has alpha 255 everywhere. Storing pixels leaves
 * version_ as it was; Apply alone raises it, so a batch of changes needs one Apply at its end.
 */
#include "platform/render/texture2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/debug.h"
#include "platform/render/picture_decode.h"
#include "platform/render/render_system.h"

namespace platform {
namespace {

// Atomic, so textures constructed on different threads still draw different numbers. Counting
// starts at 1.
std::atomic<std::uint64_t> g_nextUid{1};

// The constructor has no way to refuse a size, so it raises a bad one to 1; Reinitialize, which
// can return false, refuses it instead.
int AtLeastOne(int v) {
  return v < 1 ? 1 : v;
}

Color32 Blank(TextureFormat f) {
  return f == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{0, 0, 0, 0};
}

// SDL_image wants an SDL_RWops to write into; this one grows a byte vector.
struct ByteSink {
  static Sint64 Size(SDL_RWops* rw) {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
  }
  // Bytes can only be appended, so a request to move the position is answered with SDL's error
  // value.
  static Sint64 Seek(SDL_RWops*, Sint64, int) { return -1; }
  static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  // The return value counts objects of the given size, not bytes, as SDL2 expects from a write
  // callback.
  static size_t Write(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    out->insert(out->end(), bytes, bytes + size * n);
    return n;
  }
  // Frees the SDL_RWops alone; the vector behind data1 belongs to EncodeToPNG, which returns it.
  static int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
};

}  // namespace

// pixels_ is sized from the members, not the arguments, so it gets the corrected size: (0, -5)
// gives one pixel. This relies on width_ and height_ being declared before pixels_ in the class.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(AtLeastOne(width)),
      height_(AtLeastOne(height)),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * height_, Blank(format)),
      uid_(g_nextUid++) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
  return std::make_shared<Texture2D>(width, height, format);
}

// size must be at least 1. In C++ the remainder takes the sign of v, so Repeat adds size to a
// negative one: with size 4, -1 becomes 3 and 5 becomes 1. Clamp turns the same two into 0 and 3.
int Texture2D::Wrap(int v, int size) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  const int m = v % size;
  return m < 0 ? m + size : m;
}

// In a repeating picture of 4 x 3, (-1, 3) folds to column 3 of row 0, which is index 3.
int Texture2D::Index(int x, int y) const {
  return Wrap(y, height_) * width_ + Wrap(x, width_);
}

Color Texture2D::GetPixel(int x, int y) const {
  return pixels_[Index(x, y)];
}
Color32 Texture2D::GetPixel32(int x, int y) const {
  return pixels_[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  SetPixel32(x, y, Color32(c));
}

// Unlike a read, a write does not wrap: a pixel past the edge is dropped instead of appearing on
// the opposite side.
void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::RGB24) c.a = 255;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

std::vector<Color> Texture2D::GetPixels() const {
  return GetPixels(0, 0, width_, height_);
}

// The block may leave the picture, since each pixel goes through GetPixel and follows wrapMode. A
// width or height of 0 or less gives an empty list.
std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (w <= 0 || h <= 0) return out;
  out.reserve(static_cast<std::size_t>(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
  return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
  return SetPixels(0, 0, width_, height_, colors);
}

// Callers ask this before the first write, so a refused block leaves the picture untouched. The
// bounds come first because they rule out a negative w or h, which the cast to size_t below would
// turn into a huge count.
bool Texture2D::BlockFits(const char* what, int x, int y, int w, int h, std::size_t count) const {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
    Debug::LogError(std::string("Texture2D::") + what + ": block outside the " +
                    std::to_string(width_) + "x" + std::to_string(height_) + " picture");
    return false;
  }
  if (count != static_cast<std::size_t>(w) * h) {
    Debug::LogError(std::string("Texture2D::") + what + ": " + std::to_string(count) +
                    " colours for " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
    return false;
  }
  return true;
}

bool Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
  if (!BlockFits("SetPixels", x, y, w, h, colors.size())) return false;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, colors[static_cast<std::size_t>(j) * w + i]);
  return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != pixels_.size()) {
    Debug::LogError("Texture2D::SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                    std::to_string(pixels_.size()) + " pixels");
    return false;
  }
  pixels_ = colors;
  if (format_ == TextureFormat::RGB24)
    for (Color32& c : pixels_) c.a = 255;
  return true;
}

bool Texture2D::SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& colors) {
  if (!BlockFits("SetPixels32", x, y, w, h, colors.size())) return false;
  for (int j = 0; j < h; ++j) {
    // Rows lie w apart in the list but width_ apart in the picture, so each is copied separately.
    // For a block 2 wide at (1, 1) in a picture 4 wide, the rows start at indices 5 and 9.
    const auto from = colors.begin() + static_cast<std::ptrdiff_t>(j) * w;
    Color32* to = &pixels_[static_cast<std::size_t>(y + j) * width_ + x];
    std::copy(from, from + w, to);
    if (format_ == TextureFormat::RGB24)
      for (int i = 0; i < w; ++i) to[i].a = 255;
  }
  return true;
}

void Texture2D::Fill(Color32 c) {
  if (format_ == TextureFormat::RGB24) c.a = 255;
  std::fill(pixels_.begin(), pixels_.end(), c);
}

// The size is checked before anything changes, so a refusal keeps the old content. uid_ stays the
// same through a change of size.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  if (width < 1 || height < 1) {
    Debug::LogError("Texture2D::Reinitialize: refused size " + std::to_string(width) + "x" +
                    std::to_string(height));
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  pixels_.assign(static_cast<std::size_t>(width) * height, Blank(format));
  return true;
}

void Texture2D::Apply() {
  ++version_;
}

bool Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  RenderSystem* rs = RenderSystem::Current();
  if (!rs || !rs->drawsPixels()) {
    Debug::LogWarning(
        "Texture2D::ReadPixels: nothing is drawn in this run, the picture stays as it was");
    return false;
  }
  // A bare cast would round towards zero; floor sends -0.5 to -1, so negative and positive
  // positions round the same way.
  const int sx = static_cast<int>(std::floor(source.x));
  const int sy = static_cast<int>(std::floor(source.y));
  const int sw = static_cast<int>(std::floor(source.width));
  const int sh = static_cast<int>(std::floor(source.height));
  // Only what lies on the screen and inside this picture is copied.
  int x0 = std::max({sx, 0, sx - destX});
  // The third term is the screen row that lands on picture row 0, and its counterpart in y1 is the
  // row just past the picture's top. With sy -10, sh 100, destY 5, a picture 64 high and a screen
  // 800 high, y0 is 0 and y1 is 49, which fill picture rows 15 to 63.
  int y0 = std::max({sy, 0, sy - destY});
  int x1 = std::min({sx + sw, rs->screenWidth(), sx + (width_ - destX)});
  int y1 = std::min({sy + sh, rs->screenHeight(), sy + (height_ - destY)});
  // No overlap counts as success with nothing to copy; false is kept for a run that draws nothing
  // or a failed ReadScreen.
  if (x1 <= x0 || y1 <= y0) return true;
  std::vector<Color32> block;
  if (!rs->ReadScreen(x0, y0, x1 - x0, y1 - y0, block)) return false;
  const int w = x1 - x0;
  for (int j = 0; j < y1 - y0; ++j)
    for (int i = 0; i < w; ++i)
      SetPixel32(destX + (x0 - sx) + i, destY + (y0 - sy) + j,
                 block[static_cast<std::size_t>(j) * w + i]);
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  PrepareImageCodecs();
  std::vector<std::uint8_t> out;
  const bool rgb = format_ == TextureFormat::RGB24;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
      0, width_, height_, rgb ? 24 : 32, rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Debug::LogError(std::string("Texture2D::EncodeToPNG: ") + SDL_GetError());
    return out;
  }
  // PNG rows go from the top; ours from the bottom.
  for (int y = 0; y < height_; ++y) {
    // Steps by pitch because SDL may pad a row beyond its pixels. In a picture 4 high, our row 0
    // goes to surface row 3.
    auto* row = static_cast<std::uint8_t*>(s->pixels) +
                static_cast<std::size_t>(height_ - 1 - y) * s->pitch;
    for (int x = 0; x < width_; ++x) {
      const Color32 c = pixels_[static_cast<std::size_t>(y) * width_ + x];
      if (rgb) {
        row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
      } else {
        row[x * 4] = c.r, row[x * 4 + 1] = c.g, row[x * 4 + 2] = c.b, row[x * 4 + 3] = c.a;
      }
    }
  }
  // If this allocation fails, out is still empty, which is how callers recognise failure.
  SDL_RWops* rw = SDL_AllocRW();
  if (rw) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = &ByteSink::Size;
    rw->seek = &ByteSink::Seek;
    rw->read = &ByteSink::Read;
    rw->write = &ByteSink::Write;
    rw->close = &ByteSink::Close;
    rw->hidden.unknown.data1 = &out;
    // The 1 makes SDL_image close rw, which runs ByteSink::Close, so rw must not be freed again
    // here. A failed save may already have written some bytes, hence the clear.
    if (IMG_SavePNG_RW(s, rw, 1) != 0) {
      Debug::LogError(std::string("Texture2D::EncodeToPNG: ") + IMG_GetError());
      out.clear();
    }
  }
  SDL_FreeSurface(s);
  return out;
}

bool Texture2D::LoadImage(const std::string& data) {
  return LoadImage(std::vector<std::uint8_t>(data.begin(), data.end()));
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data) {
  std::string problem;
  std::optional<DecodedPicture> decoded = DecodePicture(data.data(), data.size(), problem);
  if (!decoded) {
    Debug::LogWarning("Texture2D::LoadImage: " + problem);
    // An undecodable reply looks like an 8 x 8 picture to whoever checks it.
    Reinitialize(8, 8, format_);
    // Bit 2 of x ^ y changes every 4 pixels, giving a checkerboard of 4 x 4 squares: (0, 0) and
    // (4, 4) are dark, (4, 0) is magenta.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        SetPixel32(x, y, ((x ^ y) & 4) ? Color32{255, 0, 255, 255} : Color32{40, 0, 40, 255});
    return false;
  }
  return TakePicture(std::move(*decoded));
}

// Size and count are compared before the move, because Index trusts that pixels_ holds width_ *
// height_ entries. The picture's own format_ is kept, and the caller's pixels are given up only on
// success.
bool Texture2D::TakePicture(DecodedPicture&& picture) {
  if (picture.width < 1 || picture.height < 1 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    return false;
  width_ = picture.width;
  height_ = picture.height;
  pixels_ = std::move(picture.pixels);
  // An RGB picture stays opaque, whatever the file held.
  if (format_ == TextureFormat::RGB24)
    for (Color32& c : pixels_) c.a = 255;
  return true;
}

}  // namespace platform
