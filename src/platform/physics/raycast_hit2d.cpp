/*
 * Reaches the hit object's body and transform through the collider, giving null when nothing was
 * hit.
 */
#include "platform/physics/raycast_hit2d.h"

#include "platform/physics/collider2d.h"

namespace platform {

Rigidbody2D* RaycastHit2D::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
  return collider ? collider->transform() : nullptr;
}

}  // namespace platform
