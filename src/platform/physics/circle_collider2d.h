#pragma once
// A disc. Its radius grows with the larger of the object's x and y scale.
#include "platform/physics/collider2d.h"

namespace platform {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  // Negative and non-finite radii are refused with a message.
  void SetRadius(float r);

  std::string TypeName() const override { return "CircleCollider2D"; }

 protected:
  void BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) override;
  bool LocalBounds(Vector2& lo, Vector2& hi) const override;
  // A disc turned about its centre is the same disc: a saw that spins its
  // object every frame keeps its fixture (and its trigger pairs).
  bool SameShapesUnder(const Affine2D& now, const Affine2D& built) const override;
  bool KeepsShapesTurning() const override { return offset().x == 0.0f && offset().y == 0.0f; }

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
