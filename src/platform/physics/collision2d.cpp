/*
 * Finds the object and transform of the other collider in a collision, or null when no collider is
 * set.
 */
#include "platform/physics/collision2d.h"

#include "platform/physics/collider2d.h"

namespace platform {

GameObject* Collision2D::gameObject() const {
  return collider ? collider->gameObject() : nullptr;
}
Transform* Collision2D::transform() const {
  return collider ? collider->transform() : nullptr;
}

}  // namespace platform
