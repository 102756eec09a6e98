#pragma once
// Where interface graphics put their triangles while a canvas is drawn:
// turns screen coordinates (origin bottom left, y up) into the draw list's
// target pixels, and cuts everything to the clip rectangle of the masks the
// graphic sits in.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/draw_list.h"
#include "platform/render/rect.h"

namespace platform {

struct UiVertex {
  Vector2 position;  // screen pixels, y up
  Color32 color;
  Vector2 uv;  // 0..1, v down, as the draw list takes them
};

class UiDrawContext {
 public:
  UiDrawContext(DrawList& list, int screenWidth, int screenHeight)
      : list_(list), width_(screenWidth), height_(screenHeight) {}

  // A convex polygon, drawn as a fan from its first vertex.
  void AddConvex(const std::vector<UiVertex>& polygon, const std::shared_ptr<Texture2D>& texture);
  // A picture copied pixel for pixel (text runs): src in texture pixels with
  // rows from the top, dst the screen rectangle (y up), turned by angle
  // degrees counter-clockwise about its centre.
  void AddPicture(const std::shared_ptr<Texture2D>& texture, Rect src, Rect dst, float angleDeg,
                  Color32 tint);

  // Masks narrow the clip for everything drawn until they are popped.
  void PushClip(Rect screenRect);
  void PopClip();

  // Everything drawn until it is popped is shifted by `by` screen pixels (a
  // pressed button sinks with all it holds); shifts add up.
  void PushShift(Vector2 by);
  void PopShift();
  const std::optional<Rect>& clip() const { return clip_; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  DrawList& list() { return list_; }

 private:
  DrawList& list_;
  int width_;
  int height_;
  std::optional<Rect> clip_;
  std::vector<std::optional<Rect>> clipStack_;
  Vector2 shift_{0, 0};
  std::vector<Vector2> shiftStack_;
};

}  // namespace platform
