/*
 * Paints soft-edged shapes into a buffer of float r, g, b, a values and hands them to the texture
 * as bytes in Flush, which the destructor also calls. Each shape supplies a bounding box and a
 * signed distance (negative inside, in pixels) to Shape, which turns the distance into coverage,
 * asks the paint for a colour and lets Blend lay it over what is there. Coordinates are those of
 * the whole picture even when the buffer holds only a block of it. The texture is held by
 * reference and must outlive the painter.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// These run for every pixel of every picture, so they stay with plain floats.
float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// The squared distance, so a caller comparing many segments needs only one root at the end. The
// nearest point is the projection onto the segment, held between its ends; a segment of no length
// counts as the point a.
float SegmentDistance2(float px, float py, float ax, float ay, float bx, float by) {
  const float abx = bx - ax, aby = by - ay, apx = px - ax, apy = py - ay;
  const float len2 = abx * abx + aby * aby;
  float t = len2 > 0.0f ? (apx * abx + apy * aby) / len2 : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float dx = apx - abx * t, dy = apy - aby * t;
  return dx * dx + dy * dy;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  return std::sqrt(SegmentDistance2(p.x, p.y, a.x, a.y, b.x, b.y));
}

// The distance comes from the nearest side, the sign from counting the sides crossed by a ray
// towards +x: an odd count is inside. Where an outline overlaps itself the count can be even,
// which leaves a hole.
float PolygonSdf(Vector2 p, const std::vector<Vector2>& c) {
  float d2 = 1e30f;
  bool inside = false;
  const Vector2* v = c.data();
  for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    const float e = SegmentDistance2(p.x, p.y, v[j].x, v[j].y, v[i].x, v[i].y);
    if (e < d2) d2 = e;
    // One end must be above p.y and the other not, so a corner shared by two sides is not counted
    // twice, and a level side is skipped before the division by its height.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  const float d = std::sqrt(d2);
  return inside ? -d : d;
}

Vector2 Lo(const std::vector<Vector2>& pts, float pad) {
  Vector2 lo(1e30f, 1e30f);
  for (Vector2 p : pts) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
  return lo - Vector2(pad, pad);
}

Vector2 Hi(const std::vector<Vector2>& pts, float pad) {
  Vector2 hi(-1e30f, -1e30f);
  for (Vector2 p : pts) hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  return hi + Vector2(pad, pad);
}

}  // namespace

Painter::Paint Painter::Solid(Color c) {
  return [c](Vector2) { return c; };
}

// The colour depends on how far p lies along from-to, not on its sideways offset: from (0,0) to
// (10,0), the point (5,3) gives 50 / 100 = 0.5. The floor on len2 avoids a division by zero when
// both ends coincide.
Painter::Paint Painter::Linear(Vector2 from, Vector2 to, Color a, Color b) {
  const Vector2 d = to - from;
  const float len2 = std::max(d.sqrMagnitude(), 1e-6f);
  return [=](Vector2 p) { return Color::Lerp(a, b, Vector2::Dot(p - from, d) / len2); };
}

Painter::Paint Painter::Radial(Vector2 centre, float radius, Color inner, Color outer) {
  return [=](Vector2 p) {
    return Color::Lerp(inner, outer, (p - centre).magnitude() / std::max(radius, 1e-3f));
  };
}

Painter::Painter(Texture2D& target) : t_(target), w_(target.width()), h_(target.height()) {
  px_.resize(static_cast<std::size_t>(w_) * h_ * 4);
  const std::vector<Color32>& src = target.GetPixels32();
  for (std::size_t i = 0; i < src.size(); ++i) {
    px_[i * 4] = src[i].r / 255.0f;
    px_[i * 4 + 1] = src[i].g / 255.0f;
    px_[i * 4 + 2] = src[i].b / 255.0f;
    px_[i * 4 + 3] = src[i].a / 255.0f;
  }
}

// Starts from float values painted earlier instead of the texture's bytes, so no rounding to bytes
// comes between. A buffer of another size is cut or filled up with zeros, which are transparent.
Painter::Painter(Texture2D& target, const std::vector<float>& painted)
    : t_(target), w_(target.width()), h_(target.height()), px_(painted) {
  px_.resize(static_cast<std::size_t>(w_) * h_ * 4);
}

Painter::Painter(Texture2D& target, const std::vector<float>& painted, int x, int y, int blockWidth,
                 int blockHeight)
    : t_(target) {
  // The start is clamped first because the size is measured from it: x = -10 with a width of 30
  // leaves x0_ = 0 and w_ = 20. A block wholly outside ends up with a width or height of zero.
  x0_ = std::clamp(x, 0, target.width());
  y0_ = std::clamp(y, 0, target.height());
  w_ = std::clamp(x + blockWidth, x0_, target.width()) - x0_;
  h_ = std::clamp(y + blockHeight, y0_, target.height()) - y0_;
  px_.resize(static_cast<std::size_t>(w_) * h_ * 4);
  const std::size_t full = static_cast<std::size_t>(target.width()) * target.height() * 4;
  // Values that do not match the whole picture cannot be indexed by its rows, so the block stays
  // transparent.
  if (painted.size() != full) return;
  for (int row = 0; row < h_; ++row) {
    const float* from = &painted[(static_cast<std::size_t>(y0_ + row) * target.width() + x0_) * 4];
    std::copy(from, from + static_cast<std::size_t>(w_) * 4,
              px_.begin() + static_cast<std::ptrdiff_t>(row) * w_ * 4);
  }
}

Painter::~Painter() {
  Flush();
}

// The buffer is kept, so painting can go on afterwards and be flushed again.
void Painter::Flush() {
  // A block wholly off the picture (a car not yet rolled in) has nothing to hand over.
  if (px_.empty()) return;
  static_assert(sizeof(Color32) == 4, "a picture's pixels are r, g, b, a bytes");
  std::vector<Color32> out(static_cast<std::size_t>(w_) * h_);
  auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
  // Clamped first, then rounded: the same bytes as testing each end, without
  // a branch a value (a picture played as a video is flushed every frame).
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const float v = std::min(std::max(px_[i], 0.0f), 1.0f);
    // Adding a half before the cut rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    bytes[i] = static_cast<std::uint8_t>(static_cast<int>(v * 255.0f + 0.5f));
  }
  if (x0_ == 0 && y0_ == 0 && w_ == t_.width() && h_ == t_.height())
    t_.SetPixels32(out);
  else
    t_.SetPixels32(x0_, y0_, w_, h_, out);
}

// Replaces every value, alpha included, rather than blending; with a block, only the block is
// affected.
void Painter::Clear(Color c) {
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = c.r;
    px_[i + 1] = c.g;
    px_[i + 2] = c.b;
    px_[i + 3] = c.a;
  }
}

// Takes picture coordinates and ignores pixels outside the block. Colours are stored unweighted by
// alpha, hence the division by outA: over a fully transparent pixel keep is 0 and the paint's
// colour comes out unchanged, with no dark fringe. Half-covering an opaque pixel gives the average
// of the two colours.
void Painter::Blend(int x, int y, const Color& c, float coverage) {
  x -= x0_;
  y -= y0_;
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float a = c.a * coverage;
  a = a > 1.0f ? 1.0f : a;
  if (a <= 0.0f) return;
  float* d = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
  // Over: the result's alpha and the colour weighted by it.
  const float keep = d[3] * (1.0f - a);
  const float outA = a + keep;
  if (outA <= 0.0f) return;
  d[0] = (c.r * a + d[0] * keep) / outA;
  d[1] = (c.g * a + d[1] * keep) / outA;
  d[2] = (c.b * a + d[2] * keep) / outA;
  d[3] = outA;
}

// Nothing is painted beyond lo..hi widened by a pixel or two, so the box must enclose the shape.
// The sdf must not change faster than one per pixel of movement, or the block test below would
// skip or fill pixels wrongly.
void Painter::Shape(Vector2 lo, Vector2 hi, const std::function<float(Vector2)>& sdf,
                    const Paint& paint) {
  // Cut at the block's edges: where the blocks below begin changes nothing,
  // as each pixel's coverage is its own distance.
  const int x0 = std::max(x0_, static_cast<int>(std::floor(lo.x)) - 1);
  const int y0 = std::max(y0_, static_cast<int>(std::floor(lo.y)) - 1);
  const int x1 = std::min(x0_ + w_ - 1, static_cast<int>(std::ceil(hi.x)) + 1);
  const int y1 = std::min(y0_ + h_ - 1, static_cast<int>(std::ceil(hi.y)) + 1);
  // The distances are true distances, so one sample at a block's centre tells
  // whether the whole block lies clear of the edge: skipped outside, filled
  // inside. Only blocks the edge crosses are looked at pixel by pixel.
  constexpr int kBlock = 8;
  // Half the diagonal of an 8-pixel block (about 5.66) plus the half pixel of soft edge: beyond
  // about 6.16 no pixel centre in the block can be partly covered.
  const float reach = kBlock * 0.7072f + 0.5f;
  for (int by = y0; by <= y1; by += kBlock) {
    for (int bx = x0; bx <= x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
      // The +1 takes in the last pixel's full width: pixels 0 to 7 span 0 to 8, with the middle at
      // 4.
      const float d = sdf({(bx + ex + 1) * 0.5f, (by + ey + 1) * 0.5f});
      if (d > reach) continue;
      const bool inside = d < -reach;
      for (int y = by; y <= ey; ++y) {
        for (int x = bx; x <= ex; ++x) {
          const Vector2 p(x + 0.5f, y + 0.5f);
          // One pixel of soft edge centred on the outline.
          float coverage = inside ? 1.0f : 0.5f - sdf(p);
          // A centre 0.2 outside the outline gets 0.3, one 0.3 inside gets 0.8, and deeper ones
          // are held at 1.
          coverage = coverage > 1.0f ? 1.0f : coverage;
          if (coverage > 0.0f) Blend(x, y, paint(p), coverage);
        }
      }
    }
  }
}

void Painter::Disc(Vector2 c, float r, const Paint& paint) {
  Shape(
      {c.x - r, c.y - r}, {c.x + r, c.y + r},
      [=](Vector2 p) { return Length(p.x - c.x, p.y - c.y) - r; }, paint);
}

void Painter::Ring(Vector2 c, float inner, float outer, const Paint& paint) {
  // A band around the middle radius: with inner 10 and outer 14, mid is 12 and half is 2, so a
  // point 13 from the centre is at -1, inside.
  const float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
  Shape(
      {c.x - outer, c.y - outer}, {c.x + outer, c.y + outer},
      [=](Vector2 p) { return std::fabs(Length(p.x - c.x, p.y - c.y) - mid) - half; }, paint);
}

// Each spoke is a Line of its own, so its round ends reach half a width past r0 and r1, and
// translucent paint builds up where spokes overlap.
void Painter::Spokes(Vector2 c, int n, float r0, float r1, float width, float angleDeg,
                     const Paint& paint) {
  for (int i = 0; i < n; ++i) {
    const float a =
        (angleDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.0f;
    const Vector2 d(std::cos(a), std::sin(a));
    Line(c + d * r0, c + d * r1, width, paint);
  }
}

void Painter::Polygon(const std::vector<Vector2>& corners, const Paint& paint) {
  if (corners.size() < 3) return;
  // The corners are captured by reference, which works because Shape is done with the sdf before
  // it returns.
  Shape(
      Lo(corners, 1), Hi(corners, 1), [&](Vector2 p) { return PolygonSdf(p, corners); }, paint);
}

// Corners alternate between the outer and inner radius, starting with a tip at angleDeg; five
// points give ten corners 36 degrees apart.
void Painter::Star(Vector2 c, float outer, float inner, int points, float angleDeg,
                   const Paint& paint) {
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float a =
        (angleDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
  }
  Polygon(pts, paint);
}

// Everything within half a width of the segment, so the ends are round; equal ends give a disc.
void Painter::Line(Vector2 a, Vector2 b, float width, const Paint& paint) {
  const float h = width * 0.5f;
  Shape(
      {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
      {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h},
      [=](Vector2 p) { return std::sqrt(SegmentDistance2(p.x, p.y, a.x, a.y, b.x, b.y)) - h; },
      paint);
}

void Painter::Polyline(const std::vector<Vector2>& pts, float width, const Paint& paint) {
  if (pts.size() < 2) return;
  const float h = width * 0.5f;
  // One shape, so the joins are not painted twice.
  Shape(
      Lo(pts, h), Hi(pts, h),
      [&](Vector2 p) {
        // The nearest segment decides, so each pixel is blended once however many segments pass
        // over it.
        float d = 1e30f;
        for (std::size_t i = 1; i < pts.size(); ++i)
          d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - h;
      },
      paint);
}

void Painter::Box(Vector2 lo, Vector2 hi, float r, const Paint& paint) {
  const Vector2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  Shape(
      lo, hi,
      [=](Vector2 p) {
        // The box is shrunk by r and the result grown back by r, which rounds the corners. With
        // half sizes of 10 and r = 3, a point 10 to the right of the centre has qx = 3 and qy =
        // -7, giving 3 + 0 - 3 = 0, on the outline; the centre gives 0 - 7 - 3 = -10.
        const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
      },
      paint);
}

// The sweep runs upwards from a0Deg to a1Deg. With a1Deg below a0Deg no angle falls inside it and
// just the two round ends are painted.
void Painter::Arc(Vector2 c, float inner, float outer, float a0Deg, float a1Deg,
                  const Paint& paint) {
  const float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
  const float a0 = a0Deg * kPi / 180.0f, a1 = a1Deg * kPi / 180.0f;
  const Vector2 e0 = c + Vector2(std::cos(a0), std::sin(a0)) * mid;
  const Vector2 e1 = c + Vector2(std::cos(a1), std::sin(a1)) * mid;
  Shape(
      c - Vector2(outer, outer), c + Vector2(outer, outer),
      [=](Vector2 p) {
        // atan2 gives -180 to 180 degrees, so whole turns are added until the angle reaches the
        // start: in a sweep from 90 to 270, a point at -135 becomes 225 and counts as inside.
        float a = std::atan2(p.y - c.y, p.x - c.x);
        while (a < a0) a += 2 * kPi;
        // Inside the sweep: distance to the ring; outside: to the nearer rounded end.
        if (a <= a1) return std::fabs((p - c).magnitude() - mid) - half;
        return std::min((p - e0).magnitude(), (p - e1).magnitude()) - half;
      },
      paint);
}

// Only works out the corners, ready for Polygon; the first lies at angleDeg, so four sides at 45
// give 45, 135, 225 and 315 degrees.
std::vector<Vector2> Painter::RegularPolygon(Vector2 c, float r, int sides, float angleDeg) {
  std::vector<Vector2> pts;
  for (int i = 0; i < sides; ++i) {
    const float a =
        (angleDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kPi / 180.0f;
    pts.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

}  // namespace platform
