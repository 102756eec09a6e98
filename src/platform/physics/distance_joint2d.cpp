/*
 * Holds the settings of a rod or rope between two anchors and turns them into a Box2D distance
 * joint. The setters store a value and mark the joint dirty; CreateJoint reads them all when the
 * joint is built again.
 */
#include "platform/physics/distance_joint2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/internal/physics/physics_world2d.h"

namespace platform {

void DistanceJoint2D::SetDistance(float d) {
  if (!std::isfinite(d) || d < 0.0f) {
    Debug::LogWarning("DistanceJoint2D on " + gameObject()->name + ": distance " +
                      std::to_string(d) + " is refused");
    return;
  }
  distance_ = std::max(d, 0.005f);
  // Left on, the automatic mode would measure over this length in the next CreateJoint.
  autoDistance_ = false;
  MarkDirty();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  MarkDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  MarkDirty();
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b) {
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.collideConnected = enableCollision();
  def.localAnchorA.Set(connectedAnchor().x, connectedAnchor().y);
  def.localAnchorB.Set(anchor().x, anchor().y);
  // Measured between the bodies' current poses and stored, so distance() reports it and it remains
  // when the mode is switched off.
  if (autoDistance_) {
    const b2Vec2 d = b->GetWorldPoint(def.localAnchorB) - a->GetWorldPoint(def.localAnchorA);
    distance_ = std::max(d.Length(), 0.005f);
  }
  def.length = distance_;
  // A minimum of zero lets the anchors come together like a slack rope; equal limits make a rod.
  def.minLength = maxDistanceOnly_ ? 0.0f : distance_;
  def.maxLength = distance_;
  def.stiffness = 0.0f;  // rigid
  def.damping = 0.0f;
  return world.CreateJoint(&def);
}

}  // namespace platform
