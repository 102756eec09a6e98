// The physics world as an engine system: it owns the b2World, takes the
// components' registrations, and runs a step in its fixed order: bring
// Box2D up to date, step it, find the trigger pairs it does not look for,
// write poses back to the transforms, and only then call the behaviours.
// The other parts of the world live beside this file: bodies, fixtures,
// sync, contacts, triggers and queries.
#include "platform/internal/physics/physics_world2d.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d_listener.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"

namespace platform {

using box2d_convert::Finite;
using box2d_convert::kRad2Deg;
using box2d_convert::TurnAboutZ;

PhysicsWorld2D* PhysicsWorld2D::current_ = nullptr;

PhysicsWorld2D::PhysicsWorld2D() {
  current_ = this;
  const Vector2 g = Physics2D::gravity();
  world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
  listener_ = std::make_unique<Listener>(*this);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  world_->SetDestructionListener(listener_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Whatever is still registered forgets its Box2D side, which goes with the world.
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->registered_ = false;
  }
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->pieces_.clear();
    c->pieceFixtures_.clear();
    c->hidden_ = false;
    c->registered_ = false;
    c->body_ = nullptr;
  }
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->registered_ = false;
  }
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_.reset();
  if (current_ == this) current_ = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::GetOrCreate() {
  if (current_) return current_;
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  return &e->GetOrAddSystem<PhysicsWorld2D>();
}

void PhysicsWorld2D::FixedStep() {
  if (Physics2D::autoSimulation()) Simulate(Time::fixedDeltaTime());
}

void PhysicsWorld2D::ApplyGravity() {
  const Vector2 g = Physics2D::gravity();
  world_->SetGravity(b2Vec2(g.x, g.y));
}

bool PhysicsWorld2D::Simulate(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return false;
  if (world_->IsLocked() || dispatching_) {
    Debug::LogWarning("Physics2D: a step was asked for while the physics world was busy; skipped");
    return false;
  }
  SyncAll();
  ApplyGravity();
  bodyContacts_.clear();
  NoteCrowdedBodies();
  KeepBodiesInBounds();
  world_->Step(dt, 8, 3);
  proxiesSinceStep_ = 0;
  AfterStepKinematics();
  ManualTriggers();
  WriteBack();
  Dispatch();
  return true;
}

// --- registration -----------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  rb.massDirty_ = true;
  rb.placed_ = rb.transform();
  bodiesToMake_ = true;
  bodies_.push_back(&rb);
  if (rb.gameObject()) RehomeSubtree(*rb.gameObject());
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb, bool teardown) {
  if (!rb.registered_) return;
  for (Collider2D* c : colliders_) {
    if (c->body_ != &rb) continue;
    DestroyFixtures(*c);
    c->body_ = nullptr;
    c->rehome_ = true;
    c->shapeDirty_ = true;
    rehomePending_ = true;
  }
  if (rb.body_) {
    SaveBodyState(rb);
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
  }
  std::erase(bodies_, &rb);
  rb.registered_ = false;
  if (!teardown && rb.gameObject()) RehomeSubtree(*rb.gameObject());
  manualAll_ = true;
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.placed_ = c.transform();
  c.rehome_ = true;
  rehomePending_ = true;
  c.shapeDirty_ = true;
  c.built_ = false;
  c.body_ = nullptr;
  colliders_.push_back(&c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c, bool /*teardown*/) {
  if (!c.registered_) return;
  DestroyFixtures(c);
  if (c.body_) c.body_->massDirty_ = true;
  ForgetPairsOf(&c);
  if (c.changedForTriggers_) {
    std::erase(triggerChanged_, &c);
    c.changedForTriggers_ = false;
  }
  std::erase(colliders_, &c);
  c.registered_ = false;
  c.body_ = nullptr;
}

void PhysicsWorld2D::AddJoint(Joint2D& j) {
  if (j.registered_) return;
  j.registered_ = true;
  j.dirty_ = true;
  joints_.push_back(&j);
}

void PhysicsWorld2D::RemoveJoint(Joint2D& j, bool /*teardown*/) {
  if (!j.registered_) return;
  if (j.joint_) world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  j.builtA_ = j.builtB_ = nullptr;
  std::erase(joints_, &j);
  j.registered_ = false;
}

void PhysicsWorld2D::RehomeSubtree(GameObject& go) {
  for (Collider2D* c : go.GetComponentsInChildren<Collider2D>(true)) c->rehome_ = true;
  rehomePending_ = true;
}

void PhysicsWorld2D::NoteRehome(Collider2D& c) {
  c.rehome_ = true;
  rehomePending_ = true;
}

// --- after the step -------------------------------------------------------------

void PhysicsWorld2D::AfterStepKinematics() {
  for (Rigidbody2D* rb : bodies_) {
    const b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_kinematicBody || !b->IsAwake() || !b->IsEnabled()) continue;
    const b2Vec2 v = b->GetLinearVelocity();
    bool moved = v.x != 0.0f || v.y != 0.0f;
    if (!moved && b->GetAngularVelocity() != 0.0f) {
      // A saw spinning about its own centre covers the same ground.
      for (const b2Fixture* f = b->GetFixtureList(); f && !moved; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        moved = shape->GetType() != b2Shape::e_circle ||
                static_cast<const b2CircleShape*>(shape)->m_p.LengthSquared() > 0.0f;
      }
    }
    if (moved) MarkBodyCollidersChanged(*rb);
  }
}

void PhysicsWorld2D::WriteBack() {
  std::vector<Rigidbody2D*>& order = writeOrder_;
  order.clear();
  for (Rigidbody2D* rb : bodies_) {
    rb->written_ = false;
    const b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    int depth = 0;
    for (const Transform* t = rb->placed_->parent(); t; t = t->parent()) ++depth;
    rb->depth_ = depth;
    order.push_back(rb);
  }
  // Parents first, so a body under another body ends where its own body is.
  const auto shallower = [](const Rigidbody2D* x, const Rigidbody2D* y) {
    return x->depth_ < y->depth_;
  };
  if (!std::is_sorted(order.begin(), order.end(), shallower))
    std::stable_sort(order.begin(), order.end(), shallower);
  // A body's own write is the last to move its transform and its colliders
  // (bodies below it come later but carry their own colliders), so what they
  // were seen at is taken straight after it.
  for (Rigidbody2D* rb : order) {
    const b2Vec2 p = rb->body_->GetPosition();
    const float angle = rb->body_->GetAngle();
    if (!Finite(p) || !std::isfinite(angle)) continue;
    Transform* t = rb->placed_;
    if (t->parent()) {
      t->SetPositionAndRotation(Vector3(p.x, p.y, t->position().z), TurnAboutZ(angle * kRad2Deg));
    } else {
      // At the top of the scene world and local placement are one, and a
      // part of the pose the transform still holds from the last write is
      // left alone: a saw turning on the spot only turns.
      const bool kept = t->worldVersion() == rb->writtenVersion_;
      if (!kept || angle != rb->writtenAngle_) t->SetLocalRotation(TurnAboutZ(angle * kRad2Deg));
      if (!kept || p.x != rb->writtenX_ || p.y != rb->writtenY_)
        t->SetLocalPosition(Vector3(p.x, p.y, t->localPosition().z));
    }
    rb->writtenX_ = p.x;
    rb->writtenY_ = p.y;
    rb->writtenAngle_ = angle;
    rb->written_ = true;
    rb->seenVersion_ = rb->writtenVersion_ = t->worldVersion();
    const Collider2D* last = nullptr;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      if (c == last) continue;  // a collider's pieces sit together in the list
      last = c;
      if (c && !c->shapeDirty_) c->seenVersion_ = c->placed_->worldVersion();
    }
  }
  // Colliders wholly covered by their body's others have no fixture to be
  // found by above; they moved with their body all the same.
  for (Collider2D* c : coverHidden_)
    if (c->fixtures_.empty() && c->body_ && c->body_->written_ && !c->shapeDirty_)
      c->seenVersion_ = c->placed_->worldVersion();
}

}  // namespace platform
