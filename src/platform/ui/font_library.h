#pragma once
// The interface's font: DejaVu Sans from the system unless another path is
// set, opened once per pixel size, and the pictures of text runs drawn with
// it, kept for reuse because the same labels are drawn every frame. Without
// the font file, text measures as nothing and draws nothing (logged once).
#include <memory>
#include <string>

#include "platform/render/texture2d.h"

namespace platform {

class FontLibrary {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  static void SetFontPath(const std::string& path);
  static const std::string& fontPath();
  // Whether the font can be used (opens it on the first call).
  static bool available();

  // Pixel sizes of a run of UTF-8 text on one line; 0 for an empty run.
  static int MeasureWidth(const std::string& text, int pixelSize);
  static int LineHeight(int pixelSize);
  // White glyphs with their coverage in alpha, rows from the bottom; none
  // for an empty run or without the font.
  static std::shared_ptr<Texture2D> Render(const std::string& text, int pixelSize);

  // text without the letters the font has no glyph for, which it would draw
  // as boxes (pictographs, mostly), nor the bytes that are no UTF-8, each
  // taken out with the space after it (or before it, at the end), so the
  // words around it stay one space apart. Unchanged without the font.
  static std::string Drawable(const std::string& text);

  // Runs kept for reuse, for tests and measurements.
  static std::size_t cachedRuns();
  static void ClearCache();
};

}  // namespace platform
