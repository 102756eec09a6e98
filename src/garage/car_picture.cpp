/*
 * Paints a car design into an RGB texture without any camera. The bounds of all strokes and
 * pictured wheels are gathered in world units first, because the scale and the centring both
 * depend on them. From them comes one mapping from world to pixels, shared by strokes and wheels
 * so that they stay in register. Painting goes back to front: background, strokes by falling z,
 * then wheels, each covering what came before.
 */
#include "garage/car_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "platform/render/painter.h"

namespace game {

using platform::Color;
using platform::Painter;
using platform::Texture2D;
using platform::Vector2;
using platform::Vector3;

namespace {

// Room left around a car drawn smaller to fit.
constexpr float kMargin = 0.9f;

// Starts inside out, so the first Add sets all four sides, and a box that took no point still has
// x0 above x1.
struct Box {
  float x0 = std::numeric_limits<float>::max(), y0 = x0;
  float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
  // `r` widens the point to both sides: adding (2, 3) with r 0.5 to an empty box gives 1.5..2.5
  // across and 2.5..3.5 up.
  void Add(float x, float y, float r = 0.0f) {
    x0 = std::min(x0, x - r), y0 = std::min(y0, y - r);
    x1 = std::max(x1, x + r), y1 = std::max(y1, y + r);
  }
  bool empty() const { return x0 > x1; }
};

// The middles of a stroke's vertex pairs: the pen's path. The ribbon keeps
// a pair of zeros behind those it laid.
std::vector<Vector2> PathOf(const Car& stroke) {
  std::vector<Vector2> path;
  const std::size_t pairs = stroke.v.size() / 2;
  // Eight vertices make four pairs and three path points. The test is j + 1 < pairs because pairs
  // is unsigned, and pairs - 1 would wrap for an empty stroke.
  for (std::size_t j = 0; j + 1 < pairs; ++j) {
    const Vector3 m = (stroke.v[2 * j] + stroke.v[2 * j + 1]) * 0.5f;
    path.emplace_back(m.x, m.y);
  }
  return path;
}

// Measured across the first vertex pair alone and taken for the whole stroke.
float WidthOf(const Car& stroke) {
  return stroke.v.size() >= 2 ? (stroke.v[1] - stroke.v[0]).magnitude() : 0.0f;
}

// Indexes the sprites by id without a range check, so HasPicture must have said yes first. The
// larger side counts, and a mirrored (negative) scale counts by its size.
float WheelRadius(const Wheel& wheel, const CarLook& look) {
  const auto& sprite = look.sprites[static_cast<std::size_t>(wheel.id - 1)];
  if (!sprite) return 0.0f;
  const Vector2 size = sprite->worldSize();
  return 0.5f * std::max(size.x * std::fabs(wheel.scale.x), size.y * std::fabs(wheel.scale.y));
}

// Ids count from 1, so id 1 is sprites[0]. The range tests must stand before the lookup.
bool HasPicture(const Wheel& wheel, const CarLook& look) {
  return wheel.id >= 1 && wheel.id <= static_cast<int>(look.sprites.size()) &&
         look.sprites[static_cast<std::size_t>(wheel.id - 1)];
}

// The wheel's picture laid over the texture, nearest texel, alpha blended.
void DrawWheel(Texture2D& target, const platform::Sprite& sprite, Vector2 centre, Vector2 size) {
  const platform::Texture2D& source = *sprite.texture();
  const platform::Rect& rect = sprite.rect();
  const int x0 = static_cast<int>(std::floor(centre.x - size.x * 0.5f));
  const int y0 = static_cast<int>(std::floor(centre.y - size.y * 0.5f));
  const int x1 = static_cast<int>(std::ceil(centre.x + size.x * 0.5f));
  const int y1 = static_cast<int>(std::ceil(centre.y + size.y * 0.5f));
  for (int y = std::max(0, y0); y < std::min(target.height(), y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(target.width(), x1); ++x) {
      // Samples at the pixel's middle. With size.x 4 around centre.x 10, pixels 8 to 11 get u
      // 0.125 to 0.875; on a rect 8 texels wide those are texels 1, 3, 5 and 7.
      const float u = (static_cast<float>(x) + 0.5f - (centre.x - size.x * 0.5f)) / size.x;
      const float v = (static_cast<float>(y) + 0.5f - (centre.y - size.y * 0.5f)) / size.y;
      if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
      const Color texel = source.GetPixel(static_cast<int>(rect.x + u * rect.width),
                                          static_cast<int>(rect.y + v * rect.height));
      // The texel's alpha is used up as the blend weight; the colour goes in without it.
      target.SetPixel(
          x, y, Color::Lerp(target.GetPixel(x, y), Color(texel.r, texel.g, texel.b), texel.a));
    }
  }
}

}  // namespace

std::shared_ptr<Texture2D> CarPicture::Draw(const CarDesign& design, const CarLook& look, int width,
                                            int height, float pixelsPerUnit, const Behind& behind) {
  auto picture =
      Texture2D::Create(std::max(1, width), std::max(1, height), platform::TextureFormat::RGB24);
  picture->name = "thumbnail";
  if (behind)
    for (int y = 0; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x) picture->SetPixel(x, y, behind(x, y));

  Box box;
  for (const Car& stroke : design.strokes) {
    const float r = WidthOf(stroke) * 0.5f;
    for (const Vector2& p : PathOf(stroke)) box.Add(p.x, p.y, r);
  }
  for (const Wheel& wheel : design.wheels)
    if (HasPicture(wheel, look)) box.Add(wheel.pos.x, wheel.pos.y, WheelRadius(wheel, look));
  if (box.empty()) return picture;

  // A zero, negative or NaN scale falls back to one pixel per unit.
  float scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
  const float across = box.x1 - box.x0, up = box.y1 - box.y0;
  // The height test uses the scale the width test may have cut, so both sides fit in the end. In a
  // 400 x 200 picture at 50 pixels per unit, a 10 x 6 car drops to 36 for its width, then to 30
  // for its height.
  if (across * scale > kMargin * static_cast<float>(picture->width()))
    scale = kMargin * static_cast<float>(picture->width()) / across;
  if (up * scale > kMargin * static_cast<float>(picture->height()))
    scale = kMargin * static_cast<float>(picture->height()) / up;
  const Vector2 middle{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
  const Vector2 centre{static_cast<float>(picture->width()) * 0.5f,
                       static_cast<float>(picture->height()) * 0.5f};
  auto toPixels = [&](float x, float y) {
    return Vector2{centre.x + (x - middle.x) * scale, centre.y + (y - middle.y) * scale};
  };

  {
    // Farther strokes first, as the camera draws them.
    std::vector<std::size_t> order(design.strokes.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted, not strokes, as the design is const. The sort is stable so that strokes
    // of equal z keep the design's order, the later one on top.
    std::stable_sort(order.begin(), order.end(), [&design](std::size_t a, std::size_t b) {
      return design.strokes[a].z > design.strokes[b].z;
    });
    Painter painter(*picture);
    for (std::size_t i : order) {
      const Car& stroke = design.strokes[i];
      std::vector<Vector2> path;
      for (const Vector2& p : PathOf(stroke)) path.push_back(toPixels(p.x, p.y));
      // A stroke with fewer than four vertices has no path points.
      if (path.empty()) continue;
      const Color colour = Car::FromBytes(stroke.clr);
      // At least a pixel wide, so a thin stroke still shows in a car drawn much smaller.
      const float w = std::max(1.0f, WidthOf(stroke) * scale);
      // Segment by segment: each costs its own small box, where one shape
      // of the whole stroke would cost its box times its segments.
      const Painter::Paint paint = Painter::Solid(colour);
      // A single point has no segment, and the loop below would draw nothing for it.
      if (path.size() == 1) painter.Disc(path[0], w * 0.5f, paint);
      for (std::size_t k = 1; k < path.size(); ++k) painter.Line(path[k - 1], path[k], w, paint);
    }
  }
  // Wheels lie in front of the body.
  for (const Wheel& wheel : design.wheels) {
    // The same test as when the box was measured, so no wheel is drawn that the scale did not
    // count.
    if (!HasPicture(wheel, look)) continue;
    const auto& sprite = look.sprites[static_cast<std::size_t>(wheel.id - 1)];
    const Vector2 size = sprite->worldSize();
    DrawWheel(
        *picture, *sprite, toPixels(wheel.pos.x, wheel.pos.y),
        {size.x * std::fabs(wheel.scale.x) * scale, size.y * std::fabs(wheel.scale.y) * scale});
  }
  picture->Apply();
  return picture;
}

}  // namespace game
