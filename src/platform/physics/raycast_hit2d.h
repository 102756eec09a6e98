#pragma once
// The result of a ray or shape cast: where the cast met a collider, the
// surface normal there, how far along it got (a collider that already
// overlaps the start is met at distance 0), and the collider. Converts to
// false when nothing was hit.
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;  // distance over the cast's length
  Vector2 centroid;       // for shape casts, where the shape's centre was at the hit
  Ref<Collider2D> collider;

  explicit operator bool() const { return static_cast<bool>(collider); }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

}  // namespace platform
