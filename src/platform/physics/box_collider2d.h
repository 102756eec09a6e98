#pragma once
// A rectangle centred on the object (plus the offset), turned and scaled
// with it.
#include "platform/physics/collider2d.h"

namespace platform {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  // Negative and non-finite sizes are refused with a message.
  void SetSize(Vector2 s);

  std::string TypeName() const override { return "BoxCollider2D"; }

 protected:
  void BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) override;
  bool LocalBounds(Vector2& lo, Vector2& hi) const override;

 private:
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace platform
