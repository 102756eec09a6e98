#pragma once
#include "platform/internal/guard.h"
// Box2D's callbacks into the physics world. Box2D's world is locked while
// they run, so they only record what happened (pairs touching or parting,
// fixtures and joints that went with their body); the behaviours hear of it
// after the step. Private to platform/physics.
#include <box2d/box2d.h>

#include "platform/internal/physics/physics_world2d.h"

namespace platform {

class PhysicsWorld2D::Listener final : public b2ContactListener,
                                       public b2ContactFilter,
                                       public b2DestructionListener {
 public:
  explicit Listener(PhysicsWorld2D& w) : w_(w) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // Layer rules go here rather than into Box2D's 16 category bits.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
  // A crowded body's contacts with the static world sit out the times of
  // impact once they have been solved (physics_world2d_crowding.cpp).
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

 private:
  // The pair's contact points and relative velocity at first touch.
  void RecordFirstTouch(b2Contact* contact, Collider2D* a, PairState& s);

  PhysicsWorld2D& w_;
};

}  // namespace platform
