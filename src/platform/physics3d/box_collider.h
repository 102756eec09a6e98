#pragma once
// A box of `size` around `center`, both in the object's own space; it turns
// and scales with the object.
#include "platform/physics3d/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  std::string TypeName() const override { return "BoxCollider"; }
};

}  // namespace platform
