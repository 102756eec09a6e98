/*
 * Finds the nearest 3D collider along a ray by asking each eligible one in turn and shortening the
 * reach to the best hit so far. The direction is normalized first, so distances come out in world
 * units.
 */
#include "platform/physics3d/physics3d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics3d/collider.h"

namespace platform {

Transform* RaycastHit::transform() const {
  return collider ? collider->transform() : nullptr;
}

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance, int layerMask) {
  hit = RaycastHit{};
  const float length = direction.magnitude();
  // Written as a negation so that a NaN distance is refused too, while infinity passes.
  if (!std::isfinite(length) || length <= 1e-5f || !(maxDistance >= 0.0f)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return false;
  const Ray ray{origin, direction / length};
  // A scan of every collider: the placer's scenes hold a handful.
  for (Collider* c : FindObjectsOfType<Collider>()) {
    if (!c->enabled()) continue;
    const int layer = c->gameObject()->layer;
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
    RaycastHit candidate;
    const float reach = hit ? hit.distance : maxDistance;
    if (c->Raycast(ray, reach, candidate) && (!hit || candidate.distance < hit.distance)) {
      // The collider is what makes a hit convert to true, so without it the next pass would forget
      // this one.
      candidate.collider = c;
      hit = candidate;
    }
  }
  return static_cast<bool>(hit);
}

}  // namespace platform
