/*
 * Keeps a joint's settings and its registration with the physics world. Enabling registers it,
 * disabling or destroying takes it out, and the setters leave a dirty mark for the world to act
 * on.
 */
#include "platform/physics/joint2d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

// Covers a joint deleted while still registered, which would leave the world holding a dangling
// pointer.
Joint2D::~Joint2D() {
  if (registered_)
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RemoveJoint(*this, true);
}

// The world's destructor clears registered_, so a joint that outlives its world gets null here and
// skips the call.
PhysicsWorld2D* Joint2D::World() const {
  return registered_ ? PhysicsWorld2D::Current() : nullptr;
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

void Joint2D::OnEnable() {
  // Without an engine there is no world to create, and the joint stays unregistered.
  if (PhysicsWorld2D* w = PhysicsWorld2D::GetOrCreate()) w->AddJoint(*this);
}

void Joint2D::OnDisable() {
  if (PhysicsWorld2D* w = World()) w->RemoveJoint(*this, false);
}

// After OnDisable the joint is no longer registered, so this second removal does nothing.
void Joint2D::OnDestroy() {
  if (PhysicsWorld2D* w = World()) w->RemoveJoint(*this, false);
}

void Joint2D::MarkDirty() {
  dirty_ = true;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  if (connected_.get() == body) return;
  connected_ = body;
  MarkDirty();
}

void Joint2D::SetAnchor(Vector2 a) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
  anchor_ = a;
  MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vector2 a) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
  connectedAnchor_ = a;
  autoConnectedAnchor_ = false;
  MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  MarkDirty();
}

void Joint2D::SetEnableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  MarkDirty();
}

}  // namespace platform
