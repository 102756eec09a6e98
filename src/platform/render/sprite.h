#pragma once
// A picture cut from a texture: the rectangle (texture pixels, rows from the
// bottom), the pivot the picture turns about, and how many texture pixels
// make one world unit. The name is what game code reads (a wheel design's
// picture is named by its number).
#include <memory>
#include <string>

#include "platform/math/vector.h"
#include "platform/render/rect.h"
#include "platform/render/texture2d.h"

namespace platform {

class Sprite {
 public:
  // pivot is normalised to the rectangle: (0.5, 0.5) is its centre, (0, 0)
  // its lower left corner. A rectangle that leaves the texture is clipped to
  // it; a pixelsPerUnit of 0 or less becomes 100.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // The whole texture, pivot in the centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                        float pixelsPerUnit = 100.0f);

  std::string name;

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // In texture pixels from the rectangle's lower left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  Vector2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units at scale 1.
  Vector2 worldSize() const {
    return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
  }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace platform
