#pragma once
// The small 3D world: ray casts against the 3D colliders of the loaded
// scenes (boxes and terrains), as the scatter placer needs. There are no 3D
// bodies and no simulation. Colliders on inactive objects, switched-off
// colliders and colliders on layers outside the mask are not seen.
#include <limits>

#include "platform/math/vector.h"
#include "platform/physics3d/raycast_hit.h"

namespace platform {

class Physics3D {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider the ray meets within maxDistance; false when it
  // meets none or the direction is zero or not finite.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
};

}  // namespace platform
