#include "platform/ui/image.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre of the unit square at this angle leaves it.
Vector2 SquareEdge(float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  // Scales the larger component to 0.5, the distance from the centre to a side. At 45 degrees both
  // are about 0.707, which gives the corner (1, 1).
  const float t = 0.5f / std::fmax(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

// Builds the outline from the centre, the start edge, the corners passed and the end edge. A
// quarter from origin 0, counterclockwise, starts at -90 degrees, takes the corner at -45 and ends
// at 0: (0.5, 0.5), (0.5, 0), (1, 0), (1, 0.5).
std::vector<Vector2> RadialPie(float amount, int origin, bool clockwise) {
  static const float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
  // Wraps negative origins too, which FilledShape passes for a clockwise second half: -2 becomes
  // 2.
  const float start = kStart[((origin % 4) + 4) % 4];
  const float sweep = amount * 2.0f * kPi * (clockwise ? -1.0f : 1.0f);
  std::vector<Vector2> pie{{0.5f, 0.5f}, SquareEdge(start)};
  // The square's corners lie at odd multiples of 45 degrees; the pie takes
  // every corner its sweep passes.
  const float step = kPi / 2;
  // The number of the nearest corner ahead in the direction of the sweep; corner k lies at k * 90
  // + 45 degrees.
  const float first =
      clockwise ? std::floor((start - kPi / 4) / step) : std::ceil((start - kPi / 4) / step);
  for (int i = 0; i < 5; ++i) {
    const float k = clockwise ? first - static_cast<float>(i) : first + static_cast<float>(i);
    const float corner = k * step + kPi / 4;
    const float along = clockwise ? start - corner : corner - start;
    if (along <= 1e-6f) continue;
    if (along >= std::fabs(sweep)) break;
    pie.push_back(SquareEdge(corner));
  }
  pie.push_back(SquareEdge(start + sweep));
  return pie;
}

// Quarter circles are drawn with this many segments: smooth at a window's
// size, and few vertices.
constexpr int kArcSegments = 6;
// The shadow is layers of faint shade, widest first, each adding to the
// ones under it, so it fades out from the image's edge.
constexpr int kShadowLayers = 4;
constexpr float kShadowAlpha = 0.07f;

}  // namespace

namespace {

// A point on a rounded rectangle's outline: the centre of its corner's arc,
// the way out from it, and the arc's radius (0 at a square corner, where
// every point of the arc is the corner itself).
struct ArcPoint {
  Vector2 centre;
  Vector2 out;
  float radius;
};

// The outline of the rectangle at (x, y), width x height, counter-clockwise
// from the bottom left, each corner a quarter turn of kArcSegments steps;
// the corners in `corners` rounded by `radius`, held to half the shorter side.
std::vector<ArcPoint> CornerArcs(float x, float y, float width, float height, float radius,
                                 int corners) {
  radius = std::fmax(0.0f, std::fmin(radius, 0.5f * std::fmin(width, height)));
  const struct {
    int bit;
    Vector2 corner;
    Vector2 inward;  // from the corner to its arc's centre
    float start;
  } kCorners[4] = {
      {Image::BottomLeft, {x, y}, {1, 1}, kPi},
      {Image::BottomRight, {x + width, y}, {-1, 1}, 1.5f * kPi},
      {Image::TopRight, {x + width, y + height}, {-1, -1}, 0.0f},
      {Image::TopLeft, {x, y + height}, {1, -1}, 0.5f * kPi},
  };
  std::vector<ArcPoint> arcs;
  for (const auto& k : kCorners) {
    const float own = (corners & k.bit) ? radius : 0.0f;
    const Vector2 centre{k.corner.x + k.inward.x * own, k.corner.y + k.inward.y * own};
    for (int i = 0; i <= kArcSegments; ++i) {
      const float a = k.start + 0.5f * kPi * static_cast<float>(i) / kArcSegments;
      arcs.push_back({centre, {std::cos(a), std::sin(a)}, own});
    }
  }
  return arcs;
}

}  // namespace

std::vector<Vector2> Image::RoundedOutline(float width, float height, float radius, int corners) {
  std::vector<Vector2> outline;
  for (const ArcPoint& p : CornerArcs(0, 0, width, height, radius, corners)) {
    // A square corner is one point, not an arc of the same point.
    if (p.radius <= 0.0f && !outline.empty() && outline.back() == p.centre) continue;
    outline.push_back(p.centre + p.out * p.radius);
  }
  return outline;
}

void Image::SetFillAmount(float amount) {
  // NaN and both infinities count as empty, so FilledShape sees only values from 0 to 1.
  if (!std::isfinite(amount)) amount = 0.0f;
  fillAmount_ = std::fmin(std::fmax(amount, 0.0f), 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  rectTransform()->SetSize({sprite->rect().width, sprite->rect().height});
}

std::vector<std::vector<Vector2>> Image::FilledShape() const {
  const std::vector<Vector2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (type == Type::Simple || fillAmount_ >= 1.0f) return {whole};
  const float f = fillAmount_;
  // No shapes at all, so Populate draws nothing.
  if (f <= 0.0f) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // At 0.25 this covers x from 0.75 to 1; any other origin fills from the left.
      if (fillOrigin == Right) return {{{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}}};
      return {{{0, 0}, {f, 0}, {f, 1}, {0, 1}}};
    case FillMethod::Vertical:
      if (fillOrigin == Top) return {{{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}}};
      return {{{0, 0}, {1, 0}, {1, f}, {0, f}}};
    case FillMethod::Radial360: {
      // Drawn as a fan from the centre; above half a turn it is no longer
      // convex, so it is split into two halves.
      if (f <= 0.5f) return {RadialPie(f, fillOrigin, fillClockwise)};
      std::vector<Vector2> firstHalf = RadialPie(0.5f, fillOrigin, fillClockwise);
      // The second half starts half a turn on, at the opposite side. An amount of 0.75 becomes a
      // half and a quarter.
      const int nextOrigin = fillOrigin + (fillClockwise ? -2 : 2);
      std::vector<Vector2> rest = RadialPie(f - 0.5f, nextOrigin, fillClockwise);
      return {firstHalf, rest};
    }
  }
  return {whole};
}

void Image::PopulateShadow(UiDrawContext& ctx, const Matrix4x4& m, const Rect& r, float radius,
                           int corners, float alpha) const {
  // Each layer is a ring from the image's own outline out to that outline
  // grown by the layer's share of the spread and dropped: the image covers
  // what lies inside, so filling it would only cost time. A ring is drawn as
  // quads between points of the two outlines at the same angles about each
  // corner's centre, so its corners come out round even where the image's
  // are square.
  const std::vector<ArcPoint> arcs = CornerArcs(r.x, r.y, r.width, r.height, radius, corners);
  const Color32 shade(Color(0.0f, 0.0f, 0.0f, kShadowAlpha * alpha));
  const std::size_t n = arcs.size();
  // The inner edge is the image's own outline where it stands, the outer one
  // dropped: the band under the image's bottom is shaded too.
  auto at = [&](std::size_t i, float grow) {
    const Vector2 p = arcs[i].centre + arcs[i].out * (arcs[i].radius + grow);
    const Vector3 w = m.MultiplyPoint({p.x, p.y - (grow > 0.0f ? shadowDrop : 0.0f), 0});
    return UiVertex{{w.x, w.y}, shade, {0, 0}};
  };
  std::vector<UiVertex> quad(4);
  for (int layer = kShadowLayers; layer >= 1; --layer) {
    const float grow = shadowSize * static_cast<float>(layer) / kShadowLayers;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      quad[0] = at(i, 0.0f);
      quad[1] = at(i, grow);
      quad[2] = at(j, grow);
      quad[3] = at(j, 0.0f);
      ctx.AddConvex(quad, nullptr);
    }
  }
}

void Image::Populate(UiDrawContext& ctx, Vector2 offset, const Color& c) {
  RectTransform* rt = rectTransform();
  Rect r = rt->rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  if (preserveAspect && sprite && sprite->rect().width > 0 && sprite->rect().height > 0) {
    const float aspect = sprite->rect().width / sprite->rect().height;
    const Vector2 piv = rt->pivot();
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * piv.x;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * piv.y;
      r.height = h;
    }
  }
  const Matrix4x4& m = transform()->localToWorldMatrix();
  std::shared_ptr<Texture2D> tex = sprite ? sprite->texture() : nullptr;
  Rect uvRect{0, 0, 1, 1};
  if (tex) {
    const Rect& sr = sprite->rect();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    uvRect = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
  }
  const bool rounded = type == Type::Simple && cornerRadius > 0.0f;
  // An outline's passes draw the image again, shifted: the shadow goes once.
  if (shadowSize > 0.0f && c.a > 0.0f && offset.x == 0.0f && offset.y == 0.0f)
    PopulateShadow(ctx, m, r, rounded ? cornerRadius : 0.0f, rounded ? roundedCorners : 0, c.a);
  std::vector<std::vector<Vector2>> shapes;
  if (rounded) {
    std::vector<Vector2> outline = RoundedOutline(r.width, r.height, cornerRadius, roundedCorners);
    for (Vector2& p : outline) p = {p.x / r.width, p.y / r.height};
    shapes.push_back(std::move(outline));
  } else {
    shapes = FilledShape();
  }
  const Color32 col(c);
  for (const std::vector<Vector2>& shape : shapes) {
    std::vector<UiVertex> poly;
    poly.reserve(shape.size());
    for (const Vector2& n : shape) {
      const Vector3 w = m.MultiplyPoint({r.x + n.x * r.width, r.y + n.y * r.height, 0});
      // The picture's rows count from the bottom; the draw list's v from the top.
      const Vector2 uv{uvRect.x + n.x * uvRect.width, 1.0f - (uvRect.y + n.y * uvRect.height)};
      poly.push_back({{w.x + offset.x, w.y + offset.y}, col, uv});
    }
    ctx.AddConvex(poly, tex);
  }
}

void Image::DumpFields(nlohmann::json& out) const {
  out["sprite"] = sprite ? sprite->name : std::string();
  // Six decimals hide float noise: 0.1f is written as 0.1.
  if (type == Type::Filled) out["fillAmount"] = std::round(fillAmount_ * 1e6) / 1e6;
}

}  // namespace platform
