#pragma once
// A picture (or, without a sprite, a flat rectangle) filling its object's
// rectangle. Filled images show only a fraction of themselves: a bar that
// grows from one side, or a pie that sweeps round the centre, which is how
// gauges are drawn.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom,
  // 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Shows the whole picture undistorted inside the rectangle, about the pivot.
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Held within 0..1 (a value that is not a number counts as 0).
  void SetFillAmount(float amount);

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  std::string TypeName() const override { return "Image"; }
  void DumpFields(nlohmann::json& out) const override;

  // The filled part as polygons in fractions of the drawn rectangle (0..1).
  std::vector<std::vector<Vector2>> FilledShape() const;

 protected:
  void Populate(UiDrawContext& ctx, Vector2 offset, const Color& c) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
