/*
 * Answers a ray cast by handing it to the Terrain on the same object, and misses when there is
 * none.
 */
#include "platform/physics3d/terrain_collider.h"

#include "platform/core/game_object.h"
#include "platform/physics3d/terrain.h"

namespace platform {

bool TerrainCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Terrain* terrain = gameObject()->GetComponent<Terrain>();
  return terrain && terrain->Raycast(ray, maxDistance, hit);
}

}  // namespace platform
