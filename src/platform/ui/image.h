#pragma once
// A picture (or, without a sprite, a flat rectangle) filling its object's
// rectangle. Filled images show only a fraction of themselves: a bar that
// grows from one side, or a pie that sweeps round the centre, which is how
// gauges are drawn. A simple image may round its corners and cast a soft
// shadow, which is how windows and cards are drawn.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/math/matrix4x4.h"
#include "platform/render/rect.h"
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

  // The corners, as bits of roundedCorners.
  enum Corner { BottomLeft = 1, BottomRight = 2, TopRight = 4, TopLeft = 8, AllCorners = 15 };
  /// Radius the corners are rounded with, canvas units (held to half the shorter side); 0 keeps
  /// them square. Simple images only.
  float cornerRadius = 0.0f;
  /// Which corners cornerRadius rounds: Corner bits.
  int roundedCorners = AllCorners;
  /// How far a soft shadow spreads around the image, canvas units; 0 casts none.
  float shadowSize = 0.0f;
  /// How far the shadow falls below the image, canvas units.
  float shadowDrop = 0.0f;

  float fillAmount() const { return fillAmount_; }
  // Held within 0..1 (a value that is not a number counts as 0).
  void SetFillAmount(float amount);

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  std::string TypeName() const override { return "Image"; }
  void DumpFields(nlohmann::json& out) const override;

  // The filled part as polygons in fractions of the drawn rectangle (0..1).
  std::vector<std::vector<Vector2>> FilledShape() const;

  // The outline of a width x height rectangle with the corners in `corners`
  // rounded by `radius`, counter-clockwise from the bottom left, in the
  // rectangle's units with its bottom left at the origin: a convex polygon.
  static std::vector<Vector2> RoundedOutline(float width, float height, float radius, int corners);

 protected:
  void Populate(UiDrawContext& ctx, Vector2 offset, const Color& c) override;

 private:
  // The soft shadow around the rectangle r (local units, mapped by m) whose
  // corners in `corners` are rounded by `radius`.
  void PopulateShadow(UiDrawContext& ctx, const Matrix4x4& m, const Rect& r, float radius,
                      int corners, float alpha) const;

  float fillAmount_ = 1.0f;
};

}  // namespace platform
