// Contacts and triggers, from Box2D's callbacks to the behaviours. Box2D
// reports fixtures, but a collider has many fixtures and behaviours care
// about colliders, so touches are counted per collider pair; a pair that
// began or ended during the step becomes one enter or exit call, made after
// the step, when the world is unlocked and whatever a behaviour changes can
// be applied at once.
#include <algorithm>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/internal/physics/physics_world2d_listener.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

using box2d_convert::V2;

namespace {

void Notify(Behaviour& beh, bool trigger, bool enter, Collider2D* other, const Collision2D& col) {
  if (trigger) {
    if (enter) {
      beh.OnTriggerEnter2D(other);
    } else {
      beh.OnTriggerExit2D(other);
    }
  } else if (enter) {
    beh.OnCollisionEnter2D(col);
  } else {
    beh.OnCollisionExit2D(col);
  }
}

}  // namespace

// --- Box2D's callbacks: they only record ----------------------------------------

void PhysicsWorld2D::Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  PairState& s = w_.Pair(a, b);
  s.contacts += 1;
  if (s.contacts == 1 && !s.manual) RecordFirstTouch(contact, a, s);
  w_.Touch(Key(a, b), s);
}

void PhysicsWorld2D::Listener::RecordFirstTouch(b2Contact* contact, Collider2D* a, PairState& s) {
  const bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  s.trigger = sensor;
  s.points.clear();
  s.relativeVelocity = {};
  if (sensor) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const int n = contact->GetManifold()->pointCount;
  // Normals run from the pair's first collider to its second.
  const float flip = (a == s.a.get()) ? 1.0f : -1.0f;
  for (int i = 0; i < n; ++i)
    s.points.push_back({V2(wm.points[i]), V2(flip * wm.normal), wm.separations[i]});
  const b2Body* ba = contact->GetFixtureA()->GetBody();
  const b2Body* bb = contact->GetFixtureB()->GetBody();
  const b2Vec2 at = n > 0 ? wm.points[0] : bb->GetWorldCenter();
  const b2Vec2 rel =
      bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
  s.relativeVelocity = V2(flip * rel);
}

void PhysicsWorld2D::Listener::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  auto it = w_.pairs_.find(Key(a, b));
  if (it == w_.pairs_.end()) return;
  if (it->second.contacts > 0) it->second.contacts -= 1;
  w_.Touch(it->first, it->second);
}

bool PhysicsWorld2D::Listener::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  if (a == b) return false;
  if (Physics2D::GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer))
    return false;
  // Bodies are counted once a step (what ends during it is counted until the
  // next), and every contact let through adds one.
  auto count = [this](b2Body* body) -> int* {
    if (body->GetType() != b2_dynamicBody) return nullptr;
    auto [it, fresh] = w_.bodyContacts_.try_emplace(body, 0);
    if (fresh) it->second = CappedContacts(*body);
    return &it->second;
  };
  int* na = count(fa->GetBody());
  int* nb = count(fb->GetBody());
  if ((na && *na >= kMaxBodyContacts) || (nb && *nb >= kMaxBodyContacts)) return false;
  if (na) ++*na;
  if (nb) ++*nb;
  return true;
}

void PhysicsWorld2D::Listener::SayGoodbye(b2Joint* joint) {
  auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
  if (!j) return;
  j->joint_ = nullptr;
  j->builtA_ = j->builtB_ = nullptr;
  j->dirty_ = true;
}

void PhysicsWorld2D::Listener::SayGoodbye(b2Fixture* fixture) {
  Collider2D* c = ColliderOf(fixture);
  if (!c) return;
  std::erase(c->fixtures_, fixture);
  std::replace(c->pieceFixtures_.begin(), c->pieceFixtures_.end(), fixture,
               static_cast<b2Fixture*>(nullptr));
  c->built_ = false;
  c->shapeDirty_ = true;
}

// --- pairs --------------------------------------------------------------------

PhysicsWorld2D::PairState& PhysicsWorld2D::Pair(Collider2D* x, Collider2D* y) {
  const PairKey k = Key(x, y);
  auto it = pairs_.find(k);
  if (it != pairs_.end()) return it->second;
  PairState& s = pairs_[k];
  s.a = const_cast<Collider2D*>(k.a);
  s.b = const_cast<Collider2D*>(k.b);
  return s;
}

void PhysicsWorld2D::Touch(const PairKey& k, PairState& s) {
  if (s.queued) return;
  s.queued = true;
  touched_.push_back(k);
}

void PhysicsWorld2D::ForgetPairsOf(const Collider2D* c) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a == c || it->first.b == c) {
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- after the step -------------------------------------------------------------

void PhysicsWorld2D::Dispatch() {
  if (touched_.empty()) return;
  std::vector<PairKey> keys;
  keys.swap(touched_);
  std::vector<Event> events;
  for (const PairKey& k : keys) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) continue;
    PairState& s = it->second;
    s.queued = false;
    const bool now = s.contacts > 0 || s.manual;
    if (now != s.reported) {
      events.push_back({s.a, s.b, now, s.trigger, s.relativeVelocity, s.points});
      s.reported = now;
    }
    if (!now) pairs_.erase(it);
  }
  dispatching_ = true;
  for (const Event& e : events) Deliver(e);
  dispatching_ = false;
}

void PhysicsWorld2D::Deliver(const Event& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  std::vector<Behaviour*> receivers;
  for (int side = 0; side < 2; ++side) {
    Collider2D* self = side == 0 ? a : b;
    Collider2D* other = side == 0 ? b : a;
    // An earlier call may have destroyed either of them.
    if (!Ref<Collider2D>(self) || !Ref<Collider2D>(other)) return;
    receivers.clear();
    GameObject* own = self->gameObject();
    for (Behaviour* beh : own->GetComponents<Behaviour>()) receivers.push_back(beh);
    Rigidbody2D* body = self->attachedRigidbody();
    if (body && body->gameObject() != own)
      for (Behaviour* beh : body->gameObject()->GetComponents<Behaviour>())
        receivers.push_back(beh);
    Collision2D col;
    if (!e.trigger) {
      col.collider = other;
      col.otherCollider = self;
      col.rigidbody = other->attachedRigidbody();
      col.otherRigidbody = body;
      // Stored from the first collider's side; the receiver sees the other
      // coming at it, with normals pointing at itself.
      const float s = side == 0 ? 1.0f : -1.0f;
      col.relativeVelocity = e.relativeVelocity * s;
      for (const ContactPoint2D& p : e.points)
        col.contacts.push_back({p.point, p.normal * -s, p.separation});
    }
    for (Behaviour* beh : receivers)
      if (!beh->destroyMarked() && beh->awakeCalled()) Notify(*beh, e.trigger, e.enter, other, col);
  }
}

}  // namespace platform
