#pragma once
// Makes the Terrain on the same object solid for ray casts.
#include "platform/physics3d/collider.h"

namespace platform {

class TerrainCollider : public Collider {
 public:
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  std::string TypeName() const override { return "TerrainCollider"; }
};

}  // namespace platform
