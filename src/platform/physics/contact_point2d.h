#pragma once
// One point where two colliders touch, with the normal pointing from the
// other collider towards the one receiving the call.
#include "platform/math/vector.h"

namespace platform {

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
  float separation = 0.0f;
};

}  // namespace platform
