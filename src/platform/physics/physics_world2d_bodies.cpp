// Bodies: a Rigidbody2D's Box2D body, made from the component's state and
// kept in step with it, and the body's mass. The mass is ours, not Box2D's:
// fixtures carry no density (Box2D would recompute the mass for every one
// added, and forget a custom centre of mass each time), so it is summed from
// the colliders' areas once per change and handed over in one go.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/transform.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_bounds2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

using box2d_convert::AngleOf;
using box2d_convert::B2;
using box2d_convert::kDeg2Rad;
using box2d_convert::kRad2Deg;
using box2d_convert::ToB2;
using box2d_convert::V2;

void PhysicsWorld2D::CreateBody(Rigidbody2D& rb) {
  Transform* t = rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  const Vector3 p = t->position();
  def.position.Set(p.x, p.y);
  def.angle = AngleOf(*t);
  if (rb.type_ != RigidbodyType2D::Static) {
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  }
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.awake = rb.awake_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  const bool outside = !PhysicsBounds2D::Within(Vector2(p.x, p.y));
  if (outside) {
    // Box2D asserts on a position that is not a number; anything else out
    // there it takes, and aborts in a later step.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) def.position.SetZero();
    def.enabled = false;
  }
  rb.body_ = world_->CreateBody(&def);
  if (outside) TakeOutOfSimulation(rb, Vector2(p.x, p.y), "placed beyond the world's bound");
  rb.seenVersion_ = t->worldVersion();
  rb.massDirty_ = true;
  for (Joint2D* j : joints_)
    if (j->attachedRigidbody() == &rb || j->connected_.get() == &rb) j->dirty_ = true;
}

void PhysicsWorld2D::SaveBodyState(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.velocity_ = V2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
  rb.awake_ = rb.body_->IsAwake();
}

void PhysicsWorld2D::ApplyBodyType(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.body_->SetType(ToB2(rb.type_));
  rb.massDirty_ = true;
  MarkCoverDirty(&rb);  // only a moving body's pieces are left to its others
  MarkBodyCollidersChanged(rb);
}

void PhysicsWorld2D::ApplySimulated(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.body_->SetEnabled(rb.simulated_);
  MarkBodyCollidersChanged(rb);
  if (!rb.simulated_) manualAll_ = true;
}

void PhysicsWorld2D::ApplyMassNow(Rigidbody2D& rb) {
  if (rb.body_ && !world_->IsLocked()) ApplyMass(rb);
}

void PhysicsWorld2D::TeleportFromTransform(Rigidbody2D& rb) {
  if (!rb.body_ || world_->IsLocked()) return;
  const Transform* t = rb.transform();
  if (t->worldVersion() == rb.seenVersion_) return;
  rb.seenVersion_ = t->worldVersion();
  const Vector3 p = t->position();
  if (!PhysicsBounds2D::Within(Vector2(p.x, p.y))) {
    if (rb.simulated_) TakeOutOfSimulation(rb, Vector2(p.x, p.y), "moved beyond the world's bound");
    return;
  }
  const float want = AngleOf(*t);
  const float have = rb.body_->GetAngle();
  // Keep Box2D's unwound angle; only the turn that really changed is applied.
  const float diff = std::remainder(want - have, 2.0f * b2_pi);
  const b2Vec2 bp = rb.body_->GetPosition();
  if (std::abs(bp.x - p.x) < 1e-6f && std::abs(bp.y - p.y) < 1e-6f && std::abs(diff) < 1e-6f)
    return;
  rb.body_->SetTransform(b2Vec2(p.x, p.y), have + diff);
  rb.body_->SetAwake(true);
  MarkBodyCollidersChanged(rb);
}

void PhysicsWorld2D::MarkTriggersChanged(Collider2D& c) {
  if (c.changedForTriggers_) return;
  c.changedForTriggers_ = true;
  triggerChanged_.push_back(&c);
}

void PhysicsWorld2D::MarkBodyCollidersChanged(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = ColliderOf(f)) MarkTriggersChanged(*c);
}

void PhysicsWorld2D::RefilterAll() {
  refilter_ = true;
}

// --- mass ---------------------------------------------------------------------

namespace {

void SetBox2DMass(b2Body& body, double m, double cX, double cY, double iCom) {
  b2MassData md;
  md.mass = static_cast<float>(m);
  md.center.Set(static_cast<float>(cX), static_cast<float>(cY));
  // Box2D takes the inertia about the body origin and subtracts m·|c|² in
  // float, asserting that something positive is left: make sure it is.
  const float shift = md.mass * b2Dot(md.center, md.center);
  float inertia = shift + static_cast<float>(iCom);
  for (int i = 0; i < 8 && !(inertia - md.mass * b2Dot(md.center, md.center) > 0.0f); ++i)
    inertia = std::nextafter(inertia, std::numeric_limits<float>::infinity());
  if (!std::isfinite(inertia) || !(inertia - md.mass * b2Dot(md.center, md.center) > 0.0f))
    inertia = 0.0f;
  md.I = inertia;
  body.SetMassData(&md);
}

}  // namespace

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  double area = 0.0, sx = 0.0, sy = 0.0;
  for (const Collider2D* c : colliders_) {
    if (c->body_ != &rb || !c->built_ || !(c->area_ > 0.0)) continue;
    area += c->area_;
    sx += c->area_ * c->cx_;
    sy += c->area_ * c->cy_;
  }
  const bool hasArea = area > 1e-12;
  const double comX = hasArea ? sx / area : 0.0, comY = hasArea ? sy / area : 0.0;
  double unitI = 0.0;
  for (const Collider2D* c : colliders_) {
    if (c->body_ != &rb || !c->built_ || !(c->area_ > 0.0)) continue;
    unitI += c->inertia_ +
             c->area_ * ((c->cx_ - comX) * (c->cx_ - comX) + (c->cy_ - comY) * (c->cy_ - comY));
  }
  const double m = rb.mass_;
  // Without any area the body still turns, like a disc one unit across.
  double iCom = hasArea ? unitI * m / area : m * 0.125;
  double cX = comX, cY = comY;
  if (rb.customCenter_) {
    cX = rb.center_.x;
    cY = rb.center_.y;
    iCom += m * ((comX - cX) * (comX - cX) + (comY - cY) * (comY - cY));
  } else {
    rb.center_ = {static_cast<float>(comX), static_cast<float>(comY)};
  }
  iCom = std::max(iCom, m * 1e-7);
  rb.inertia_ = static_cast<float>(iCom);
  if (!rb.body_ || rb.body_->GetType() != b2_dynamicBody) return;

  SetBox2DMass(*rb.body_, m, cX, cY, iCom);
}

void PhysicsWorld2D::FlushPending(Rigidbody2D& rb) {
  if (!rb.body_ || rb.massDirty_ || rb.body_->GetType() != b2_dynamicBody) return;
  b2Body* b = rb.body_;
  if (rb.pendingForce_.x != 0.0f || rb.pendingForce_.y != 0.0f)
    b->ApplyForceToCenter(B2(rb.pendingForce_), true);
  if (rb.pendingImpulse_.x != 0.0f || rb.pendingImpulse_.y != 0.0f)
    b->ApplyLinearImpulseToCenter(B2(rb.pendingImpulse_), true);
  if (rb.pendingTorque_ != 0.0f) b->ApplyTorque(rb.pendingTorque_, true);
  if (rb.pendingAngularImpulse_ != 0.0f) b->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
  rb.pendingForce_ = rb.pendingImpulse_ = {};
  rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0.0f;
  rb.pushesPending_ = false;
}

}  // namespace platform
