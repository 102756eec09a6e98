/*
 * Breaks a string into lines that fit a rectangle, places them in pixels and draws each as one
 * texture. Populate and CaretOnScreen both start from ComputeLayout, which reuses the last layout
 * while its inputs are unchanged and otherwise calls Lay; Lay runs WrapParagraph on each piece
 * between newlines. Lines are byte ranges into text, so a layout has meaning only with the string
 * it was made from. Layout distances are screen pixels, and ToScreen turns them back into local
 * units before applying the transform.
 */
#include "platform/ui/text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Steps to the start of the next UTF-8 code point, or to the end: in the bytes C3 A9 41, index 0
// goes to 2.
std::size_t NextCodePoint(const std::string& s, std::size_t i) {
  ++i;
  while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// Greedy word wrap of one paragraph [begin, end) into lines no wider than
// maxWidth pixels. A word wider than a line is broken between letters.
void WrapParagraph(const std::string& s, std::size_t begin, std::size_t end, int px, float maxWidth,
                   bool wrap, std::vector<Text::Line>& out) {
  auto width = [&](std::size_t a, std::size_t b) {
    return FontLibrary::MeasureWidth(s.substr(a, b - a), px);
  };
  if (!wrap || begin == end || static_cast<float>(width(begin, end)) <= maxWidth) {
    // An empty paragraph still gives a line, so blank lines take up height. Lay fills in x and top
    // once all lines are known.
    out.push_back({begin, end, 0, 0, width(begin, end)});
    return;
  }
  std::size_t lineStart = begin;
  while (lineStart < end) {
    std::size_t best = lineStart;  // end of the longest piece that fits
    std::size_t i = lineStart;
    while (i < end) {
      // A candidate takes the spaces before a word along with it, so they count towards the width.
      std::size_t wordEnd = i;
      while (wordEnd < end && s[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < end && s[wordEnd] != ' ') ++wordEnd;
      if (static_cast<float>(width(lineStart, wordEnd)) > maxWidth) break;
      best = wordEnd;
      i = wordEnd;
    }
    if (best == lineStart) {
      // Not even one word fits: as many letters as fit, at least one.
      std::size_t j = NextCodePoint(s, lineStart);
      // Taking one code point even if it is too wide makes sure lineStart moves on and the outer
      // loop ends.
      best = j;
      while (j < end) {
        const std::size_t k = NextCodePoint(s, j);
        if (static_cast<float>(width(lineStart, k)) > maxWidth) break;
        best = j = k;
      }
    }
    // With room for five equal letters, "aa bb cc" gives bytes 0 to 5 and 6 to 8; the space at 5
    // belongs to neither line.
    out.push_back({lineStart, best, 0, 0, width(lineStart, best)});
    lineStart = best;
    while (lineStart < end && s[lineStart] == ' ') ++lineStart;  // the break eats the spaces
  }
}

}  // namespace

Text::Layout Text::ComputeLayout() {
  const float scale = std::fabs(transform()->lossyScale().x);
  // ToScreen divides by this scale, so a collapsed object gets an empty layout instead, and the
  // cache is left alone.
  if (scale < 1e-6f || !std::isfinite(scale)) return {};
  const Rect r = rectTransform()->rect();
  LayoutKey key{text, fontSize, alignment, horizontalOverflow, lineSpacing, scale, r.size()};
  if (haveCache_ && key == cachedKey_) return cached_;
  cached_ = Lay(scale, r.size());
  // Without the font nothing was measured: try again next time.
  haveCache_ = cached_.pixelSize > 0 && cached_.lineHeight > 0.0f;
  cachedKey_ = std::move(key);
  return cached_;
}

Text::Layout Text::Lay(float scale, Vector2 size) {
  Layout layout;
  layout.pixelsPerUnit = scale;
  layout.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
  if (layout.pixelSize < 1 || !FontLibrary::available()) return layout;
  layout.lineHeight = static_cast<float>(FontLibrary::LineHeight(layout.pixelSize)) * lineSpacing;

  const float w = size.x * scale, h = size.y * scale;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t end = nl == std::string::npos ? text.size() : nl;
    WrapParagraph(text, start, end, layout.pixelSize, w, horizontalOverflow == HorizontalWrap::Wrap,
                  layout.lines);
    if (nl == std::string::npos) break;
    // After a newline at the very end, start equals text.size() and one more empty line is laid
    // out, where a caret can stand.
    start = nl + 1;
  }
  const int a = static_cast<int>(alignment);
  // Relies on TextAnchor listing its values row by row from the upper left: MiddleRight is 5, so
  // column 2 and row 1.
  const int column = a % 3, row = a / 3;
  const float total = layout.lineHeight * static_cast<float>(layout.lines.size());
  float top = h;
  // Tops are measured up from the lower edge. With h = 100 and two lines of 20, the first top is
  // 100, 70 or 40 for upper, middle and lower.
  if (row == 1) top = (h + total) * 0.5f;
  if (row == 2) top = total;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    Line& line = layout.lines[i];
    const float lw = static_cast<float>(line.width);
    line.x = column == 0 ? 0.0f : (column == 1 ? (w - lw) * 0.5f : w - lw);
    // Whole pixels keep the glyphs crisp when they are copied.
    line.x = std::round(line.x);
    line.top = std::round(top - layout.lineHeight * static_cast<float>(i));
  }
  return layout;
}

Vector2 Text::ToScreen(float px, float py, const Layout& layout) {
  const Rect r = rectTransform()->rect();
  // Layout pixels count from the rectangle's corner, hence r.x and r.y; at 2 pixels per unit, 30
  // pixels are 15 local units.
  const Vector3 w = transform()->localToWorldMatrix().MultiplyPoint(
      {r.x + px / layout.pixelsPerUnit, r.y + py / layout.pixelsPerUnit, 0});
  return {w.x, w.y};
}

void Text::Populate(UiDrawContext& ctx, Vector2 offset, const Color& c) {
  if (text.empty()) return;
  const Layout layout = ComputeLayout();
  if (layout.lines.empty()) return;
  const Vector3 axis = transform()->localToWorldMatrix().MultiplyVector({1, 0, 0});
  const float angle = std::atan2(axis.y, axis.x) * 57.29578f;
  const bool turned = std::fabs(angle) > 1e-3f;
  const Color32 tint(c);
  for (const Line& line : layout.lines) {
    if (line.end <= line.begin) continue;
    std::shared_ptr<Texture2D> run =
        FontLibrary::Render(text.substr(line.begin, line.end - line.begin), layout.pixelSize);
    if (!run) continue;
    const float tw = static_cast<float>(run->width()), th = static_cast<float>(run->height());
    // The centre is mapped, not a corner, because AddPicture turns a picture about its centre.
    const Vector2 centre = ToScreen(line.x + tw * 0.5f, line.top - th * 0.5f, layout);
    Rect dst{centre.x - tw * 0.5f + offset.x, centre.y - th * 0.5f + offset.y, tw, th};
    if (!turned) {
      dst.x = std::round(dst.x);
      dst.y = std::round(dst.y);
    }
    ctx.AddPicture(run, {0, 0, tw, th}, dst, angle, tint);
  }
}

bool Text::CaretOnScreen(std::size_t index, Vector2& bottom, float& height) {
  const Layout layout = ComputeLayout();
  if (layout.pixelSize < 1 || layout.lineHeight <= 0.0f) return false;
  index = std::min(index, text.size());
  float x = 0.0f, top = 0.0f;
  if (layout.lines.empty()) {
    return false;
  }
  const Line* at = &layout.lines.back();
  // Both ends of a line count as inside and the first match wins, so at a break between two
  // letters the caret stands at the end of the upper line.
  for (const Line& line : layout.lines)
    if (index <= line.end && index >= line.begin) {
      at = &line;
      break;
    }
  // Holding the index within the line keeps the unsigned length passed to substr from wrapping
  // round.
  const std::size_t upTo = std::min(std::max(index, at->begin), at->end);
  x = at->x + static_cast<float>(FontLibrary::MeasureWidth(text.substr(at->begin, upTo - at->begin),
                                                           layout.pixelSize));
  top = at->top;
  bottom = ToScreen(x, top - layout.lineHeight, layout);
  height = layout.lineHeight;
  return true;
}

void Text::DumpFields(nlohmann::json& out) const {
  out["text"] = text;
}

}  // namespace platform
