#pragma once
// Where a 3D ray met a collider: the point, the surface normal there (unit
// length, facing the ray), how far along the ray, and the collider. Converts
// to false when nothing was hit.
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace platform {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;

  explicit operator bool() const { return static_cast<bool>(collider); }
  Transform* transform() const;
};

// A ray: its origin and a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction;
};

}  // namespace platform
