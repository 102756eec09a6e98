#pragma once
// A picture in memory: RGBA bytes, row 0 at the bottom, as pictures are read
// off the screen. Changes reach the screen after Apply(), which is when the
// renderer uploads them again. Held by std::shared_ptr: sprites, materials
// and the renderer's cache share one picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/picture_decode.h"
#include "platform/render/rect.h"

namespace platform {

enum class TextureFormat { RGBA32, RGB24 };  // RGB24 keeps alpha at 255
enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture2D {
 public:
  // A picture of width x height (each at least 1), fully transparent black
  // for RGBA32, opaque black for RGB24.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  static std::shared_ptr<Texture2D> Create(int width, int height,
                                           TextureFormat format = TextureFormat::RGBA32);

  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  // Coordinates outside the picture wrap or clamp by wrapMode.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // Outside the picture: ignored.
  void SetPixel(int x, int y, const Color& c);
  void SetPixel32(int x, int y, Color32 c);
  // Row by row from the bottom left. The whole picture, or a block of it.
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // A list of the wrong length, or a block that leaves the picture, is
  // refused with a log line and changes nothing.
  bool SetPixels(const std::vector<Color>& colors);
  bool SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  bool SetPixels32(const std::vector<Color32>& colors);
  bool SetPixels32(int x, int y, int blockWidth, int blockHeight,
                   const std::vector<Color32>& colors);
  void Fill(Color32 c);

  // New size (content lost, cleared) and format.
  bool Reinitialize(int width, int height, TextureFormat format);
  bool Reinitialize(int width, int height) { return Reinitialize(width, height, format_); }

  // Hands the pixels to the renderer: the screen shows them from the next draw.
  void Apply();
  std::uint64_t version() const { return version_; }
  std::uint64_t uid() const { return uid_; }

  // Copies the rectangle source of the frame drawn so far (screen pixels,
  // rows from the bottom) into this picture at (destX, destY). Meant for the
  // end of the frame, after drawing. Parts outside the screen or the picture
  // are left as they were. False, with a log line, when nothing draws.
  bool ReadPixels(const Rect& source, int destX, int destY);

  // PNG bytes of the picture (RGB for RGB24, RGBA otherwise); empty on failure.
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Decodes PNG or JPEG bytes; the picture takes the image's size. Bytes that
  // are not a picture, or declare one beyond the bound of picture_header.h
  // (never decoded, with a log line), leave an 8 x 8 placeholder and return
  // false, which is what callers test when they check a download.
  bool LoadImage(const std::vector<std::uint8_t>& data);
  bool LoadImage(const std::string& data);
  // Takes over decoded pixels and their size (refused, changing nothing, when
  // their count does not match it).
  bool TakePicture(DecodedPicture&& picture);

 private:
  int Index(int x, int y) const;
  // A block at (x, y) of w x h inside the picture, given count colours; a log line when not.
  bool BlockFits(const char* what, int x, int y, int w, int h, std::size_t count) const;
  int Wrap(int v, int size) const;

  int width_;
  int height_;
  TextureFormat format_;
  std::vector<Color32> pixels_;
  std::uint64_t version_ = 1;
  std::uint64_t uid_;
};

}  // namespace platform
