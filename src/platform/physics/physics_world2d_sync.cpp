// Bringing Box2D up to date with the scene, lazily: bodies made and moved to
// where their transforms went, colliders rehomed, refiltered and rebuilt
// when they changed, masses and pending forces applied, joints remade. A
// step syncs everything; a query syncs only what it can reach, so drawing a
// long stroke costs nothing in physics until something needs it.
#include <string>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

using box2d_convert::B2;
using box2d_convert::V2;

void PhysicsWorld2D::Sync(const Region& region) {
  if (world_->IsLocked()) return;
  if (bodiesToMake_) {
    bodiesToMake_ = false;
    for (Rigidbody2D* rb : bodies_)
      if (!rb->body_) CreateBody(*rb);
  }
  for (Rigidbody2D* rb : bodies_)
    if (rb->placed_->worldVersion() != rb->seenVersion_) TeleportFromTransform(*rb);
  if (rehomePending_) {
    rehomePending_ = false;
    for (Collider2D* c : colliders_)
      if (c->rehome_) Rehome(*c);
  }
  const bool refilterAll = refilter_;
  refilter_ = false;
  // A material change may concern any collider that uses it; otherwise a
  // collider that was not moved, set or relayered since it was last looked
  // at is passed over after a handful of loads, as most are in most steps.
  const std::uint64_t materialChanges = PhysicsMaterial2D::changesOfAny();
  const bool everyCollider = refilterAll || materialChanges != materialChangesSeen_;
  materialChangesSeen_ = materialChanges;
  for (Collider2D* c : colliders_)
    if (everyCollider || !Unchanged(*c)) SyncColliderState(*c, refilterAll, region);
  if (refilterAll) manualAll_ = true;
  FlushCover();
  if (coverPending_) CoverBodies();
  for (Rigidbody2D* rb : bodies_) {
    if (rb->massDirty_) ApplyMass(*rb);
    if (rb->pushesPending_) FlushPending(*rb);
  }
}

bool PhysicsWorld2D::Unchanged(const Collider2D& c) {
  return !c.shapeDirty_ && !c.settingsChanged_ && c.placed_->worldVersion() == c.seenVersion_ &&
         (!c.built_ || c.builtLayer_ == c.gameObject()->layer);
}

void PhysicsWorld2D::SyncColliderState(Collider2D& c, bool refilterAll, const Region& region) {
  c.settingsChanged_ = false;
  CheckPlacement(c);
  if (c.built_) {
    const PhysicsMaterial2D* mat = c.material_.get();
    if (c.builtTrigger_ != c.isTrigger_ || c.builtMaterial_ != mat ||
        (mat && c.materialVersion_ != mat->version()))
      c.shapeDirty_ = true;
    if (refilterAll || c.builtLayer_ != c.gameObject()->layer) {
      c.builtLayer_ = c.gameObject()->layer;
      for (b2Fixture* f : c.fixtures_) f->Refilter();
      MarkTriggersChanged(c);
      if (!c.pieces_.empty()) MarkCoverDirty(c.body_);  // it may have left its alike
    }
  }
  if (c.shapeDirty_ && WantsBuild(c, region)) Rebuild(c);
}

void PhysicsWorld2D::SyncAll() {
  Sync(Region{});
  SyncJoints();
}

void PhysicsWorld2D::SyncCollider(Collider2D& c) {
  if (!c.registered_) return;
  Region r;
  r.everything = false;
  r.mask = 1 << (static_cast<unsigned>(c.gameObject()->layer) & 31u);
  r.box.lowerBound.Set(-1e30f, -1e30f);
  r.box.upperBound.Set(1e30f, 1e30f);
  Sync(r);
}

// --- joints -------------------------------------------------------------------

void PhysicsWorld2D::SyncJoints() {
  for (Joint2D* j : joints_) {
    Rigidbody2D* own = j->attachedRigidbody();
    Rigidbody2D* conn = j->connected_.get();
    b2Body* b = own && own->registered_ ? own->body_ : nullptr;
    b2Body* a = conn ? (conn->registered_ ? conn->body_ : nullptr) : ground_;
    if (j->joint_ && (j->dirty_ || a != j->builtA_ || b != j->builtB_)) {
      world_->DestroyJoint(j->joint_);
      j->joint_ = nullptr;
      j->dirty_ = true;
    }
    if (j->joint_) continue;
    if (!a || !b) continue;  // waits for its bodies
    if (a == b) {
      if (!j->warned_) {
        Debug::LogWarning(j->TypeName() + " on " + j->gameObject()->name +
                          " joins its body to itself; it does nothing");
        j->warned_ = true;
      }
      continue;
    }
    if (j->autoConnectedAnchor_)
      j->connectedAnchor_ = V2(a->GetLocalPoint(b->GetWorldPoint(B2(j->anchor_))));
    if (!JointInBounds(*j)) continue;
    j->joint_ = j->CreateJoint(*world_, a, b);
    if (!j->joint_) continue;
    j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    j->builtA_ = a;
    j->builtB_ = b;
    j->dirty_ = false;
    j->OnJointCreated();
  }
}

}  // namespace platform
