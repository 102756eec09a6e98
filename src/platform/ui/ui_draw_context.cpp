/*
 * Takes polygons and pictures in screen pixels with y up, adds the current shift, cuts them to the
 * current clip and hands them to the draw list with y turned downwards. The shift is added before
 * the cut and does not move the clip, which stays in plain screen pixels. Clip and shift each have
 * a stack holding the values to go back to, so a caller must match its pushes with pops.
 */
#include "platform/ui/ui_draw_context.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Makes the corner where an edge is cut, at share t of the way from a to b. Channels are rounded:
// from 200 to 100 at t = 0.25 gives 175.
UiVertex Mix(const UiVertex& a, const UiVertex& b, float t) {
  auto ch = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(std::lround(p + (static_cast<float>(q) - p) * t));
  };
  return {a.position + (b.position - a.position) * t,
          Color32(ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b),
                  ch(a.color.a, b.color.a)),
          a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon on the inner side of one clip edge.
std::vector<UiVertex> ClipEdge(const std::vector<UiVertex>& in, int axis, float limit,
                               bool keepBelow) {
  std::vector<UiVertex> out;
  const std::size_t n = in.size();
  auto coord = [axis](const UiVertex& v) { return axis == 0 ? v.position.x : v.position.y; };
  auto inside = [&](const UiVertex& v) {
    return keepBelow ? coord(v) <= limit : coord(v) >= limit;
  };
  // Walks the edges in order, the last one closing back to the first corner. A kept corner goes
  // out before the crossing on its edge, so the winding survives. Empty input gives empty output.
  for (std::size_t i = 0; i < n; ++i) {
    const UiVertex& a = in[i];
    const UiVertex& b = in[(i + 1) % n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      // The ends lie on different sides here, so the divisor is not zero. With a at 10, b at 30
      // and the limit at 15, t is 0.25.
      const float t = (limit - coord(a)) / (coord(b) - coord(a));
      out.push_back(Mix(a, b, t));
    }
  }
  return out;
}

}  // namespace

void UiDrawContext::AddConvex(const std::vector<UiVertex>& polygon,
                              const std::shared_ptr<Texture2D>& texture) {
  std::vector<UiVertex> poly = polygon;
  for (UiVertex& v : poly) v.position = v.position + shift_;
  if (clip_) {
    // Each pass works on the result of the one before; a quad can come out with up to eight
    // corners.
    poly = ClipEdge(poly, 0, clip_->xMin(), false);
    poly = ClipEdge(poly, 0, clip_->xMax(), true);
    poly = ClipEdge(poly, 1, clip_->yMin(), false);
    poly = ClipEdge(poly, 1, clip_->yMax(), true);
  }
  if (poly.size() < 3) return;
  const int n = static_cast<int>(poly.size());
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(n - 2) * 3);
  // A convex shape of n corners needs n - 2 triangles: five corners give 0 1 2, 0 2 3 and 0 3 4.
  for (int i = 1; i + 1 < n; ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  DrawVertex* v = list_.AddTriangles(texture, n, indices.data(), static_cast<int>(indices.size()));
  if (!v) return;
  const float h = static_cast<float>(height_);
  for (int i = 0; i < n; ++i) {
    const UiVertex& p = poly[static_cast<std::size_t>(i)];
    v[i] = {p.position.x, h - p.position.y, p.color, p.uv.x, p.uv.y};
  }
}

void UiDrawContext::AddPicture(const std::shared_ptr<Texture2D>& texture, Rect src, Rect dst,
                               float angleDeg, Color32 tint) {
  dst.x += shift_.x;
  dst.y += shift_.y;
  if (!texture || dst.width <= 0.0f || dst.height <= 0.0f || src.width <= 0.0f ||
      src.height <= 0.0f)
    return;
  if (clip_ && std::fabs(angleDeg) < 1e-3f) {
    // Cut the picture to the clip in whole texture pixels, so what is left is
    // still copied exactly.
    const float sx = src.width / dst.width, sy = src.height / dst.height;
    const float x0 = std::max(dst.xMin(), clip_->xMin()), x1 = std::min(dst.xMax(), clip_->xMax());
    const float y0 = std::max(dst.yMin(), clip_->yMin()), y1 = std::min(dst.yMax(), clip_->yMax());
    if (x1 <= x0 || y1 <= y0) return;
    // Rounding inwards keeps just the texels wholly inside the clip. At one texel per pixel, a
    // picture starting at 100 under a clip starting at 110.4 gets left = 11 and is drawn from 111.
    const float left = std::ceil((x0 - dst.xMin()) * sx),
                right = std::floor((x1 - dst.xMin()) * sx);
    // Texture rows run from the top, the screen's from the bottom.
    const float top = std::ceil((dst.yMax() - y1) * sy),
                bottom = std::floor((dst.yMax() - y0) * sy);
    if (right <= left || bottom <= top) return;
    src = {src.x + left, src.y + top, right - left, bottom - top};
    // Rebuilt from the rounded texel counts, so the scale stays as it was.
    dst = {dst.xMin() + left / sx, dst.yMax() - bottom / sy, (right - left) / sx,
           (bottom - top) / sy};
  } else if (clip_) {
    // A turned picture is kept only while its centre is inside the clip.
    if (!clip_->Contains(dst.center())) return;
  }
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.srcX = static_cast<int>(src.x);
  cmd.srcY = static_cast<int>(src.y);
  cmd.srcW = static_cast<int>(src.width);
  cmd.srcH = static_cast<int>(src.height);
  cmd.dstX = dst.x;
  cmd.dstY = static_cast<float>(height_) - dst.yMax();
  cmd.dstW = dst.width;
  cmd.dstH = dst.height;
  cmd.angle = -static_cast<double>(angleDeg);  // the draw list turns clockwise on screen
  cmd.tint = tint;
  list_.AddPicture(cmd);
}

void UiDrawContext::PushClip(Rect r) {
  // The state without a clip is saved too, so the outermost pop brings it back.
  clipStack_.push_back(clip_);
  if (clip_) {
    const float x0 = std::max(r.xMin(), clip_->xMin()), x1 = std::min(r.xMax(), clip_->xMax());
    const float y0 = std::max(r.yMin(), clip_->yMin()), y1 = std::min(r.yMax(), clip_->yMax());
    // Rectangles that do not meet give a clip of zero size, not a negative one.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clip_ = r;
}

void UiDrawContext::PopClip() {
  if (clipStack_.empty()) return;
  clip_ = clipStack_.back();
  clipStack_.pop_back();
}

void UiDrawContext::PushShift(Vector2 by) {
  // Saving the old sum, instead of subtracting later, restores it without rounding error.
  shiftStack_.push_back(shift_);
  shift_ = shift_ + by;
}

void UiDrawContext::PopShift() {
  if (shiftStack_.empty()) return;
  shift_ = shiftStack_.back();
  shiftStack_.pop_back();
}

}  // namespace platform
