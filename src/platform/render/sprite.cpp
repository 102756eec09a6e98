/*
 * Builds sprites that pair a shared texture with a checked pixel rectangle. Both factories end in
 * the first Create, which logs and returns null when there is no texture or no pixel left, so a
 * sprite it returns covers at least one whole pixel.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       Vector2 pivot, float pixelsPerUnit) {
  if (!texture) {
    Debug::LogError("Sprite::Create: no texture");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Whole pixels only: the renderer copies them one to one.
  const float x0 = std::clamp(std::round(rect.x), 0.0f, w),
              y0 = std::clamp(std::round(rect.y), 0.0f, h);
  // Edges are rounded, not the width: x 1.4 and width 2.3 give edges 1 and 4, so 3 pixels. With x0
  // as lower bound a negative width becomes an empty rectangle, refused below.
  const float x1 = std::clamp(std::round(rect.xMax()), x0, w),
              y1 = std::clamp(std::round(rect.yMax()), y0, h);
  if (x1 - x0 < 1.0f || y1 - y0 < 1.0f) {
    Debug::LogError("Sprite::Create: the rectangle holds no pixel of the texture");
    return nullptr;
  }
  s->rect_ = {x0, y0, x1 - x0, y1 - y0};
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  s->name = texture->name;
  // Moved last, because the name is read through texture first.
  s->texture_ = std::move(texture);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  if (!texture) return Create(nullptr, Rect{});
  const Rect whole(0, 0, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height()));
  return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace platform
