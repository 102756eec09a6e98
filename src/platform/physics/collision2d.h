#pragma once
// What OnCollisionEnter2D and OnCollisionExit2D receive: the other collider
// (collider) and the receiver's own (otherCollider), their bodies, the
// relative velocity at first touch and the touching points. The pointers
// are valid during the call.
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/contact_point2d.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct Collision2D {
  Collider2D* collider = nullptr;       // the one that hit us
  Collider2D* otherCollider = nullptr;  // ours
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  Vector2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;

  // The other collider's object and placement.
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace platform
