// Keeping Box2D inside what it asserts on: a body placed or carried beyond
// the world's bound, or whose motion is no longer a number, is taken out of
// the simulation before a step (Box2D's time of impact would abort on it),
// and a joint anchored out there waits. The checks themselves are
// PhysicsBounds2D's; shapes go through them when they are built.
#include <cmath>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_bounds2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

using box2d_convert::V2;

void PhysicsWorld2D::TakeOutOfSimulation(Rigidbody2D& rb, Vector2 where, const char* why) {
  Debug::LogWarning("Rigidbody2D on " +
                    (rb.gameObject() ? rb.gameObject()->name : std::string("?")) + ": " + why +
                    " at " + PhysicsBounds2D::Describe(where) + "; taken out of the simulation");
  rb.velocity_ = {};
  rb.angularVelocity_ = 0.0f;
  rb.simulated_ = false;
  if (!rb.body_) return;
  rb.body_->SetLinearVelocity(b2Vec2_zero);
  rb.body_->SetAngularVelocity(0.0f);
  ApplySimulated(rb);
}

void PhysicsWorld2D::KeepBodiesInBounds() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled()) continue;
    const Vector2 p = V2(b->GetPosition());
    if (!PhysicsBounds2D::Within(p) || !PhysicsBounds2D::Within(V2(b->GetWorldCenter()))) {
      TakeOutOfSimulation(*rb, p, "beyond the world's bound");
    } else if (!box2d_convert::Finite(b->GetLinearVelocity()) ||
               !std::isfinite(b->GetAngularVelocity())) {
      TakeOutOfSimulation(*rb, p, "moving at a speed that is not a number");
    }
  }
}

bool PhysicsWorld2D::JointInBounds(Joint2D& j) {
  if (PhysicsBounds2D::Within(j.anchor_) && PhysicsBounds2D::Within(j.connectedAnchor_))
    return true;
  if (!j.warned_) {
    Debug::LogWarning(j.TypeName() + " on " + j.gameObject()->name + ": anchored at " +
                      PhysicsBounds2D::Describe(j.anchor_) + " and " +
                      PhysicsBounds2D::Describe(j.connectedAnchor_) +
                      ", beyond the world's bound; it does nothing");
    j.warned_ = true;
  }
  return false;
}

}  // namespace platform
