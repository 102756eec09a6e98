#pragma once
// The base of the 3D colliders. There is no 3D simulation: the colliders
// only answer ray casts (Physics3D), against their object's placement as it
// is at the moment of the cast.
#include "platform/core/behaviour.h"
#include "platform/physics3d/raycast_hit.h"

namespace platform {

class Collider : public Behaviour {
 public:
  // The nearest point within maxDistance where the ray enters the collider.
  // A ray that starts inside a solid collider does not meet it. On a hit,
  // fills point, normal and distance (not the collider) and returns true.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

}  // namespace platform
