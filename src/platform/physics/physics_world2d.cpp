#include "platform/physics/physics_world2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"

namespace platform {

PhysicsWorld2D* PhysicsWorld2D::current_ = nullptr;

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool LayerIn(int mask, int layer) {
  return ((static_cast<unsigned>(mask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

// The 2D turn of a placement: where its x axis points.
float AngleOf(const Transform& t) {
  const Vector3 r = t.rotation() * Vector3::right();
  return std::atan2(r.y, r.x);
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool Overlaps(const b2AABB& a, const b2AABB& b) { return b2TestOverlap(a, b); }

// Fills the shape's fields straight from a piece that is already valid,
// so Box2D's own hull code (and its assertions) never runs on it.
void FillPolygon(b2PolygonShape& ps, const ConvexPiece2D& piece) {
  const int n = piece.count;
  ps.m_count = n;
  for (int i = 0; i < n; ++i) ps.m_vertices[i].Set(piece.v[i].x, piece.v[i].y);
  for (int i = 0; i < n; ++i) {
    const b2Vec2 e = ps.m_vertices[(i + 1) % n] - ps.m_vertices[i];
    b2Vec2 normal(e.y, -e.x);
    normal.Normalize();
    ps.m_normals[i] = normal;
  }
  double area = 0.0, cx = 0.0, cy = 0.0;
  const double sx = piece.v[0].x, sy = piece.v[0].y;
  for (int i = 1; i + 1 < n; ++i) {
    const double ax = piece.v[i].x - sx, ay = piece.v[i].y - sy;
    const double bx = piece.v[i + 1].x - sx, by = piece.v[i + 1].y - sy;
    const double tri = 0.5 * (ax * by - ay * bx);
    area += tri;
    cx += tri * (ax + bx) / 3.0;
    cy += tri * (ay + by) / 3.0;
  }
  ps.m_centroid.Set(static_cast<float>(cx / area + sx), static_cast<float>(cy / area + sy));
}

// Unit-density area, centroid and inertia about the centroid.
void PolygonMass(const ConvexPiece2D& piece, double& area, double& cx, double& cy, double& inertia) {
  const int n = piece.count;
  const double sx = piece.v[0].x, sy = piece.v[0].y;
  area = 0.0;
  double mx = 0.0, my = 0.0, is = 0.0;
  for (int i = 1; i + 1 < n; ++i) {
    const double ex1 = piece.v[i].x - sx, ey1 = piece.v[i].y - sy;
    const double ex2 = piece.v[i + 1].x - sx, ey2 = piece.v[i + 1].y - sy;
    const double d = ex1 * ey2 - ey1 * ex2;
    const double tri = 0.5 * d;
    area += tri;
    mx += tri * (ex1 + ex2) / 3.0;
    my += tri * (ey1 + ey2) / 3.0;
    const double intx2 = ex1 * ex1 + ex2 * ex1 + ex2 * ex2;
    const double inty2 = ey1 * ey1 + ey2 * ey1 + ey2 * ey2;
    is += (0.25 / 3.0 * d) * (intx2 + inty2);
  }
  mx /= area;
  my /= area;
  inertia = std::max(0.0, is - area * (mx * mx + my * my));
  cx = mx + sx;
  cy = my + sy;
}

}  // namespace

// ---------------------------------------------------------------------------
// Box2D's callbacks. They only record: the world is locked while they run.

class PhysicsWorld2D::Listener final : public b2ContactListener,
                                       public b2ContactFilter,
                                       public b2DestructionListener {
 public:
  explicit Listener(PhysicsWorld2D& w) : w_(w) {}

  void BeginContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    PairState& s = w_.Pair(a, b);
    const bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    s.contacts += 1;
    if (s.contacts == 1 && !s.manual) {
      s.trigger = sensor;
      s.points.clear();
      s.relativeVelocity = {};
      if (!sensor) {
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
        const b2Vec2 rel = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
        s.relativeVelocity = V2(flip * rel);
      }
    }
    w_.Touch(Key(a, b), s);
  }

  void EndContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    auto it = w_.pairs_.find(Key(a, b));
    if (it == w_.pairs_.end()) return;
    if (it->second.contacts > 0) it->second.contacts -= 1;
    w_.Touch(it->first, it->second);
  }

  // Layer rules go here rather than into Box2D's 16 category bits.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (a == b) return false;
    return !Physics2D::GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer);
  }

  void SayGoodbye(b2Joint* joint) override {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (!j) return;
    j->joint_ = nullptr;
    j->builtA_ = j->builtB_ = nullptr;
    j->dirty_ = true;
  }

  void SayGoodbye(b2Fixture* fixture) override {
    Collider2D* c = ColliderOf(fixture);
    if (!c) return;
    std::erase(c->fixtures_, fixture);
    c->built_ = false;
    c->shapeDirty_ = true;
  }

 private:
  PhysicsWorld2D& w_;
};

// ---------------------------------------------------------------------------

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
  c.rehome_ = true;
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

// --- bodies -------------------------------------------------------------------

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
  rb.body_ = world_->CreateBody(&def);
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
  const float want = AngleOf(*t);
  const float have = rb.body_->GetAngle();
  // Keep Box2D's unwound angle; only the turn that really changed is applied.
  const float diff = std::remainder(want - have, 2.0f * b2_pi);
  const b2Vec2 bp = rb.body_->GetPosition();
  if (std::abs(bp.x - p.x) < 1e-6f && std::abs(bp.y - p.y) < 1e-6f && std::abs(diff) < 1e-6f) return;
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

void PhysicsWorld2D::RefilterAll() { refilter_ = true; }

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
    unitI += c->inertia_ + c->area_ * ((c->cx_ - comX) * (c->cx_ - comX) + (c->cy_ - comY) * (c->cy_ - comY));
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

  b2MassData md;
  md.mass = static_cast<float>(m);
  md.center.Set(static_cast<float>(cX), static_cast<float>(cY));
  // Box2D takes the inertia about the body origin and subtracts m·|c|² in
  // float, asserting that something positive is left: make sure it is.
  const float shift = md.mass * b2Dot(md.center, md.center);
  float inertia = shift + static_cast<float>(iCom);
  for (int i = 0; i < 8 && !(inertia - md.mass * b2Dot(md.center, md.center) > 0.0f); ++i)
    inertia = std::nextafter(inertia, std::numeric_limits<float>::infinity());
  if (!std::isfinite(inertia) || !(inertia - md.mass * b2Dot(md.center, md.center) > 0.0f)) inertia = 0.0f;
  md.I = inertia;
  rb.body_->SetMassData(&md);
}

void PhysicsWorld2D::FlushPending(Rigidbody2D& rb) {
  if (!rb.body_ || rb.massDirty_ || rb.body_->GetType() != b2_dynamicBody) return;
  b2Body* b = rb.body_;
  if (rb.pendingForce_.x != 0.0f || rb.pendingForce_.y != 0.0f) b->ApplyForceToCenter(B2(rb.pendingForce_), true);
  if (rb.pendingImpulse_.x != 0.0f || rb.pendingImpulse_.y != 0.0f)
    b->ApplyLinearImpulseToCenter(B2(rb.pendingImpulse_), true);
  if (rb.pendingTorque_ != 0.0f) b->ApplyTorque(rb.pendingTorque_, true);
  if (rb.pendingAngularImpulse_ != 0.0f) b->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
  rb.pendingForce_ = rb.pendingImpulse_ = {};
  rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0.0f;
}

// --- colliders ----------------------------------------------------------------

Rigidbody2D* PhysicsWorld2D::FindBody(Collider2D& c) const {
  for (Transform* t = c.transform(); t; t = t->parent()) {
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->registered_) return rb;
  }
  return nullptr;
}

bool PhysicsWorld2D::IsNonDynamic(const Collider2D& c) const {
  if (c.fixtures_.empty()) return false;
  const b2Body* b = c.fixtures_.front()->GetBody();
  return b->IsEnabled() && b->GetType() != b2_dynamicBody;
}

void PhysicsWorld2D::Rehome(Collider2D& c) {
  c.rehome_ = false;
  Rigidbody2D* nb = FindBody(c);
  if (nb == c.body_ && (c.built_ || c.shapeDirty_)) return;
  if (c.body_) c.body_->massDirty_ = true;
  DestroyFixtures(c);
  c.body_ = nb;
  c.shapeDirty_ = true;
  if (nb) nb->massDirty_ = true;
}

Affine2D PhysicsWorld2D::ColliderToBody(Collider2D& c) const {
  const Matrix4x4& m = c.transform()->localToWorldMatrix();
  Affine2D w;
  w.a = m.m[0][0];
  w.b = m.m[0][1];
  w.c = m.m[1][0];
  w.d = m.m[1][1];
  w.tx = m.m[0][3];
  w.ty = m.m[1][3];
  const b2Body* b = c.body_ ? c.body_->body_ : nullptr;
  if (!b) return w;
  const b2Transform& xf = b->GetTransform();
  const double cs = xf.q.c, sn = xf.q.s;
  Affine2D r;
  r.a = cs * w.a + sn * w.c;
  r.b = cs * w.b + sn * w.d;
  r.c = -sn * w.a + cs * w.c;
  r.d = -sn * w.b + cs * w.d;
  const double dx = w.tx - xf.p.x, dy = w.ty - xf.p.y;
  r.tx = cs * dx + sn * dy;
  r.ty = -sn * dx + cs * dy;
  return r;
}

void PhysicsWorld2D::CheckPlacement(Collider2D& c) {
  const std::uint64_t v = c.transform()->worldVersion();
  if (v == c.seenVersion_) return;
  c.seenVersion_ = v;
  if (!c.built_ || c.shapeDirty_) return;
  if (!ColliderToBody(c).NearlyEquals(c.builtXf_, 1e-5)) c.shapeDirty_ = true;
}

bool PhysicsWorld2D::WantsBuild(Collider2D& c, const Region& region) {
  if (region.everything) return true;
  if (!LayerIn(region.mask, c.gameObject()->layer)) return false;
  if (!c.fixtures_.empty()) {
    b2AABB old;
    old.lowerBound = B2(c.worldLo_);
    old.upperBound = B2(c.worldHi_);
    if (Overlaps(old, region.box)) return true;
  }
  Vector2 lo, hi;
  if (!c.LocalBounds(lo, hi)) return false;
  const Transform* t = c.transform();
  b2AABB box;
  box.lowerBound.Set(1e30f, 1e30f);
  box.upperBound.Set(-1e30f, -1e30f);
  for (int i = 0; i < 4; ++i) {
    const Vector3 w = t->TransformPoint(Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, 0.0f));
    box.lowerBound = b2Min(box.lowerBound, b2Vec2(w.x, w.y));
    box.upperBound = b2Max(box.upperBound, b2Vec2(w.x, w.y));
  }
  const b2Vec2 margin(0.05f, 0.05f);
  box.lowerBound -= margin;
  box.upperBound += margin;
  return Overlaps(box, region.box);
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
  if (c.fixtures_.empty()) {
    c.built_ = false;
    return;
  }
  if (IsNonDynamic(c)) MarkTriggersChanged(c);
  for (b2Fixture* f : c.fixtures_) {
    f->GetBody()->DestroyFixture(f);
  }
  c.fixtures_.clear();
  c.built_ = false;
  if (c.body_) c.body_->massDirty_ = true;
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
  if (c.body_ && !c.body_->body_) return;  // its body is made first, at the next sync
  DestroyFixtures(c);
  c.shapeDirty_ = false;
  c.seenVersion_ = c.transform()->worldVersion();
  b2Body* body = c.body_ ? c.body_->body_ : ground_;
  const Affine2D xf = ColliderToBody(c);
  c.builtXf_ = xf;
  c.builtMaterial_ = c.material_.get();
  c.materialVersion_ = c.material_ ? c.material_->version() : 0;
  c.builtLayer_ = c.gameObject()->layer;
  c.builtTrigger_ = c.isTrigger_;
  c.area_ = c.cx_ = c.cy_ = c.inertia_ = 0.0;
  c.built_ = true;
  scratch_.Clear();
  if (xf.finite()) c.BuildShapes(xf, scratch_);

  b2FixtureDef fd;
  fd.density = 0.0f;  // mass is ours: set once per body, not per fixture
  fd.friction = c.friction();
  fd.restitution = c.bounciness();
  fd.isSensor = c.isTrigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  double area = 0.0, sx = 0.0, sy = 0.0, i0 = 0.0;  // i0 about the body origin
  auto addMass = [&](double a, double x, double y, double ic) {
    area += a;
    sx += a * x;
    sy += a * y;
    i0 += ic + a * (x * x + y * y);
  };
  // Box2D keeps every new proxy in a buffer that only a step empties, and
  // scans it on every removal; long spells of building without a step
  // (manual stepping in the workshop) would make it grow without end.
  proxiesSinceStep_ += scratch_.polygons.size() + scratch_.circles.size() + scratch_.chains.size() * 64;
  if (proxiesSinceStep_ > 4096) {
    world_->Step(0.0f, 0, 0);  // finds new pairs, moves and solves nothing
    proxiesSinceStep_ = 0;
  }
  for (const ConvexPiece2D& piece : scratch_.polygons) {
    b2PolygonShape ps;
    FillPolygon(ps, piece);
    fd.shape = &ps;
    c.fixtures_.push_back(body->CreateFixture(&fd));
    double a, x, y, ic;
    PolygonMass(piece, a, x, y, ic);
    addMass(a, x, y, ic);
  }
  for (const CircleShape2D& circle : scratch_.circles) {
    b2CircleShape cs;
    cs.m_p = B2(circle.center);
    cs.m_radius = circle.radius;
    fd.shape = &cs;
    c.fixtures_.push_back(body->CreateFixture(&fd));
    const double r = circle.radius;
    const double a = b2_pi * r * r;
    addMass(a, circle.center.x, circle.center.y, 0.5 * a * r * r);
  }
  std::vector<b2Vec2> pts;
  for (const CleanChain2D& chain : scratch_.chains) {
    const std::size_t n = chain.points.size();
    if (n < 2) continue;
    if (chain.twoSided && n == 2) {
      b2EdgeShape edge;
      edge.SetTwoSided(B2(chain.points[0]), B2(chain.points[1]));
      fd.shape = &edge;
      c.fixtures_.push_back(body->CreateFixture(&fd));
      continue;
    }
    pts.clear();
    for (Vector2 v : chain.points) pts.push_back(B2(v));
    b2ChainShape cs;
    if (chain.twoSided) {
      // A bare line: there and back again as a loop, solid on both faces
      // and still smooth over the joins.
      for (std::size_t i = n - 1; i-- > 1;) pts.push_back(B2(chain.points[i]));
      cs.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    } else if (chain.loop && n >= 3) {
      cs.CreateLoop(pts.data(), static_cast<int32>(n));
    } else {
      const b2Vec2 prev = 2.0f * pts[0] - pts[1];
      const b2Vec2 next = 2.0f * pts[n - 1] - pts[n - 2];
      cs.CreateChain(pts.data(), static_cast<int32>(n), prev, next);
    }
    fd.shape = &cs;
    c.fixtures_.push_back(body->CreateFixture(&fd));
  }
  if (area > 0.0) {
    c.area_ = area;
    c.cx_ = sx / area;
    c.cy_ = sy / area;
    c.inertia_ = std::max(0.0, i0 - area * (c.cx_ * c.cx_ + c.cy_ * c.cy_));
  }

  // Where it is now, for region tests; and wake sleepers it may touch.
  b2AABB bounds;
  bounds.lowerBound.SetZero();
  bounds.upperBound.SetZero();
  bool any = false;
  for (b2Fixture* f : c.fixtures_) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, body->GetTransform(), i);
      if (!any) {
        bounds = a;
        any = true;
      } else {
        bounds.Combine(a);
      }
    }
  }
  if (any) {
    c.worldLo_ = V2(bounds.lowerBound);
    c.worldHi_ = V2(bounds.upperBound);
    struct Waker {
      const b2BroadPhase* bp;
      bool QueryCallback(int32 id) {
        auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
        b2Body* b = proxy->fixture->GetBody();
        if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
        return true;
      }
    } waker{&world_->GetContactManager().m_broadPhase};
    world_->GetContactManager().m_broadPhase.Query(&waker, bounds);
  }
  if (c.body_) c.body_->massDirty_ = true;
  if (IsNonDynamic(c)) MarkTriggersChanged(c);
}

// --- sync ---------------------------------------------------------------------

void PhysicsWorld2D::Sync(const Region& region) {
  if (world_->IsLocked()) return;
  for (Rigidbody2D* rb : bodies_)
    if (!rb->body_) CreateBody(*rb);
  for (Rigidbody2D* rb : bodies_) TeleportFromTransform(*rb);
  for (Collider2D* c : colliders_)
    if (c->rehome_) Rehome(*c);
  const bool refilterAll = refilter_;
  refilter_ = false;
  for (Collider2D* c : colliders_) {
    CheckPlacement(*c);
    if (c->built_) {
      const PhysicsMaterial2D* mat = c->material_.get();
      if (c->builtTrigger_ != c->isTrigger_ || c->builtMaterial_ != mat ||
          (mat && c->materialVersion_ != mat->version()))
        c->shapeDirty_ = true;
      if (refilterAll || c->builtLayer_ != c->gameObject()->layer) {
        c->builtLayer_ = c->gameObject()->layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        MarkTriggersChanged(*c);
      }
    }
    if (c->shapeDirty_ && WantsBuild(*c, region)) Rebuild(*c);
  }
  if (refilterAll) manualAll_ = true;
  for (Rigidbody2D* rb : bodies_) {
    if (rb->massDirty_) ApplyMass(*rb);
    FlushPending(*rb);
  }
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
    if (j->autoConnectedAnchor_) j->connectedAnchor_ = V2(a->GetLocalPoint(b->GetWorldPoint(B2(j->anchor_))));
    j->joint_ = j->CreateJoint(*world_, a, b);
    if (!j->joint_) continue;
    j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    j->builtA_ = a;
    j->builtB_ = b;
    j->dirty_ = false;
    j->OnJointCreated();
  }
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

void PhysicsWorld2D::ManualTriggers() {
  if (!manualAll_ && triggerChanged_.empty()) return;
  const bool all = manualAll_;
  manualAll_ = false;
  std::vector<Collider2D*> changed;
  changed.swap(triggerChanged_);
  for (Collider2D* c : changed) c->changedForTriggers_ = false;
  std::unordered_set<const Collider2D*> changedSet(changed.begin(), changed.end());
  for (auto& [k, s] : pairs_) {
    if (!s.manual) continue;
    if (all || changedSet.count(k.a) || changedSet.count(k.b)) {
      s.manual = false;
      Touch(k, s);
    }
  }
  const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
  // Every fixture near the trigger's (only those of `only`, if given) that
  // is not on a dynamic body: Box2D makes no contacts for these pairs.
  auto testAround = [&](Collider2D& trig, Collider2D* only) {
    for (b2Fixture* f : trig.fixtures_) {
      const b2Body* fb = f->GetBody();
      if (!fb->IsEnabled()) continue;
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        struct Finder {
          PhysicsWorld2D* w;
          const b2BroadPhase* bp;
          Collider2D* trig;
          Collider2D* only;
          b2Fixture* f;
          int32 child;
          bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* g = proxy->fixture;
            Collider2D* d = ColliderOf(g);
            if (!d || d == trig || (only && d != only)) return true;
            if (g->GetBody()->GetType() == b2_dynamicBody) return true;
            if (trig->body_ && trig->body_ == d->body_) return true;
            if (Physics2D::GetIgnoreLayerCollision(trig->gameObject()->layer, d->gameObject()->layer)) return true;
            auto it = w->pairs_.find(Key(trig, d));
            if (it != w->pairs_.end() && it->second.manual) return true;
            if (!b2TestOverlap(f->GetShape(), child, g->GetShape(), proxy->childIndex,
                               f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
              return true;
            PairState& s = w->Pair(trig, d);
            s.manual = true;
            if (s.contacts == 0) s.trigger = true;
            w->Touch(Key(trig, d), s);
            return true;
          }
        } finder{this, &bp, &trig, only, f, child};
        bp.Query(&finder, f->GetAABB(child));
      }
    }
  };
  auto boundsOf = [](Collider2D& c) {
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool any = false;
    for (b2Fixture* f : c.fixtures_) {
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        if (!any) {
          box = f->GetAABB(i);
          any = true;
        } else {
          box.Combine(f->GetAABB(i));
        }
      }
    }
    if (any) {
      c.worldLo_ = V2(box.lowerBound);
      c.worldHi_ = V2(box.upperBound);
    }
    return any;
  };
  const std::vector<Collider2D*>& list = all ? colliders_ : changed;
  std::vector<Collider2D*> triggers;
  bool triggersListed = false;
  for (Collider2D* c : list) {
    if (!c->registered_ || !IsNonDynamic(*c)) continue;
    if (c->isTrigger_) {
      if (!all) boundsOf(*c);
      testAround(*c, nullptr);
      continue;
    }
    if (all) continue;  // every trigger looks around for itself
    if (!boundsOf(*c)) continue;
    if (!triggersListed) {
      for (Collider2D* t : colliders_)
        if (t->isTrigger_ && t->registered_ && IsNonDynamic(*t)) triggers.push_back(t);
      triggersListed = true;
    }
    b2AABB cb;
    cb.lowerBound = B2(c->worldLo_);
    cb.upperBound = B2(c->worldHi_);
    for (Collider2D* t : triggers) {
      b2AABB tb;
      tb.lowerBound = B2(t->worldLo_);
      tb.upperBound = B2(t->worldHi_);
      if (t != c && Overlaps(tb, cb)) testAround(*t, c);
    }
  }
}

void PhysicsWorld2D::WriteBack() {
  std::vector<Rigidbody2D*> order;
  order.reserve(bodies_.size());
  for (Rigidbody2D* rb : bodies_) {
    rb->written_ = false;
    const b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    int depth = 0;
    for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
    rb->depth_ = depth;
    order.push_back(rb);
  }
  // Parents first, so a body under another body ends where its own body is.
  std::stable_sort(order.begin(), order.end(),
                   [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->depth_ < y->depth_; });
  bool any = false;
  for (Rigidbody2D* rb : order) {
    const b2Vec2 p = rb->body_->GetPosition();
    const float angle = rb->body_->GetAngle();
    if (!Finite(p) || !std::isfinite(angle)) continue;
    Transform* t = rb->transform();
    t->SetPositionAndRotation(Vector3(p.x, p.y, t->position().z), Quaternion::Euler(0.0f, 0.0f, angle * kRad2Deg));
    rb->written_ = true;
    any = true;
  }
  if (!any) return;
  for (Rigidbody2D* rb : order)
    if (rb->written_) rb->seenVersion_ = rb->transform()->worldVersion();
  for (Rigidbody2D* rb : order) {
    if (!rb->written_) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      if (c && !c->shapeDirty_) c->seenVersion_ = c->transform()->worldVersion();
    }
  }
}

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
    if (!Ref<Collider2D>(self) || !Ref<Collider2D>(other)) return;
    receivers.clear();
    GameObject* own = self->gameObject();
    for (Behaviour* beh : own->GetComponents<Behaviour>()) receivers.push_back(beh);
    Rigidbody2D* body = self->attachedRigidbody();
    if (body && body->gameObject() != own)
      for (Behaviour* beh : body->gameObject()->GetComponents<Behaviour>()) receivers.push_back(beh);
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
      for (const ContactPoint2D& p : e.points) col.contacts.push_back({p.point, p.normal * -s, p.separation});
    }
    for (Behaviour* beh : receivers) {
      if (beh->destroyMarked() || !beh->awakeCalled()) continue;
      if (e.trigger) {
        if (e.enter) {
          beh->OnTriggerEnter2D(other);
        } else {
          beh->OnTriggerExit2D(other);
        }
      } else if (e.enter) {
        beh->OnCollisionEnter2D(col);
      } else {
        beh->OnCollisionExit2D(col);
      }
    }
  }
}

// --- queries --------------------------------------------------------------------

namespace {

template <class Fn>
struct ProxyQuery {
  const b2BroadPhase* bp;
  Fn fn;
  bool QueryCallback(int32 id) {
    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
    fn(proxy->fixture, proxy->childIndex);
    return true;
  }
};

template <class Fn>
void QueryBox(const b2World& w, const b2AABB& box, Fn fn) {
  const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
  ProxyQuery<Fn> q{&bp, fn};
  bp.Query(&q, box);
}

void SortByCreation(std::vector<Collider2D*>& v) {
  std::sort(v.begin(), v.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->GetInstanceID() < y->GetInstanceID(); });
}

b2AABB Box(b2Vec2 lo, b2Vec2 hi) {
  b2AABB a;
  a.lowerBound = b2Min(lo, hi);
  a.upperBound = b2Max(lo, hi);
  return a;
}

}  // namespace

void PhysicsWorld2D::OverlapCircle(Vector2 p, float r, int mask, std::vector<Collider2D*>& out) {
  Region region;
  region.everything = false;
  region.mask = mask;
  region.box = Box(b2Vec2(p.x - r, p.y - r), b2Vec2(p.x + r, p.y + r));
  Sync(region);
  b2CircleShape circle;
  circle.m_p.Set(p.x, p.y);
  circle.m_radius = r;
  b2Transform id;
  id.SetIdentity();
  QueryBox(*world_, region.box, [&](b2Fixture* f, int32 child) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    if (std::find(out.begin(), out.end(), c) != out.end()) return;
    if (b2TestOverlap(&circle, 0, f->GetShape(), child, id, f->GetBody()->GetTransform())) out.push_back(c);
  });
  SortByCreation(out);
}

void PhysicsWorld2D::OverlapPoint(Vector2 p, int mask, std::vector<Collider2D*>& out) {
  Region region;
  region.everything = false;
  region.mask = mask;
  region.box = Box(b2Vec2(p.x - 1e-4f, p.y - 1e-4f), b2Vec2(p.x + 1e-4f, p.y + 1e-4f));
  Sync(region);
  const b2Vec2 q(p.x, p.y);
  QueryBox(*world_, region.box, [&](b2Fixture* f, int32 /*child*/) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    if (std::find(out.begin(), out.end(), c) != out.end()) return;
    if (f->GetShape()->TestPoint(f->GetBody()->GetTransform(), q)) out.push_back(c);
  });
  SortByCreation(out);
}

bool PhysicsWorld2D::ColliderContains(Collider2D& c, Vector2 p) {
  SyncCollider(c);
  const b2Vec2 q(p.x, p.y);
  for (b2Fixture* f : c.fixtures_)
    if (f->GetBody()->IsEnabled() && f->GetShape()->TestPoint(f->GetBody()->GetTransform(), q)) return true;
  return false;
}

void PhysicsWorld2D::RayCast(Vector2 origin, Vector2 dir, float distance, int mask, bool all,
                             std::vector<RaycastHit2D>& out) {
  const b2Vec2 p1(origin.x, origin.y);
  const b2Vec2 p2 = p1 + distance * b2Vec2(dir.x, dir.y);
  if (!((p2 - p1).LengthSquared() > 0.0f)) return;  // Box2D asserts on a zero-length ray
  Region region;
  region.everything = false;
  region.mask = mask;
  region.box = Box(p1, p2);
  Sync(region);

  struct Found {
    Collider2D* c;
    float fraction;
    b2Vec2 point, normal;
  };
  std::vector<Found> found;
  // A ray that starts inside a shape does not report it: look first.
  QueryBox(*world_, Box(p1, p1), [&](b2Fixture* f, int32) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    for (const Found& x : found)
      if (x.c == c) return;
    if (f->GetShape()->TestPoint(f->GetBody()->GetTransform(), p1)) found.push_back({c, 0.0f, p1, -b2Vec2(dir.x, dir.y)});
  });
  if (all || found.empty()) {
    struct Caster {
      const b2BroadPhase* bp;
      std::vector<Found>* found;
      int mask;
      bool all;
      float RayCastCallback(const b2RayCastInput& input, int32 id) {
        auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
        b2Fixture* f = proxy->fixture;
        Collider2D* c = ColliderOf(f);
        if (!c || !LayerIn(mask, c->gameObject()->layer)) return input.maxFraction;
        b2RayCastOutput o;
        if (!f->RayCast(&o, input, proxy->childIndex)) return input.maxFraction;
        const b2Vec2 point = (1.0f - o.fraction) * input.p1 + o.fraction * input.p2;
        for (Found& x : *found) {
          if (x.c != c) continue;
          if (o.fraction < x.fraction) x = {c, o.fraction, point, o.normal};
          return all ? input.maxFraction : o.fraction;
        }
        found->push_back({c, o.fraction, point, o.normal});
        return all ? input.maxFraction : o.fraction;
      }
    };
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    Caster caster{&bp, &found, mask, all};
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    bp.RayCast(&caster, input);
  }
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.c->GetInstanceID() < y.c->GetInstanceID();
  });
  if (!all && found.size() > 1) found.resize(1);
  for (const Found& x : found) {
    RaycastHit2D h;
    h.point = V2(x.point);
    h.normal = V2(x.normal);
    h.fraction = x.fraction;
    h.distance = x.fraction * distance;
    h.centroid = h.point;
    h.collider = x.c;
    out.push_back(h);
  }
}

void PhysicsWorld2D::ShapeCast(const b2Shape& shape, Vector2 origin, float angle, Vector2 dir, float distance,
                               int mask, RaycastHit2D& out) {
  b2Transform xfB(b2Vec2(origin.x, origin.y), b2Rot(angle));
  const b2Vec2 move = distance * b2Vec2(dir.x, dir.y);
  b2AABB start;
  shape.ComputeAABB(&start, xfB, 0);
  b2AABB reach = start;
  reach.lowerBound = b2Min(start.lowerBound, start.lowerBound + move);
  reach.upperBound = b2Max(start.upperBound, start.upperBound + move);
  Region region;
  region.everything = false;
  region.mask = mask;
  region.box = reach;
  Sync(region);

  b2DistanceProxy proxyB;
  proxyB.Set(&shape, 0);
  Collider2D* best = nullptr;
  float bestLambda = 2.0f;
  b2Vec2 bestPoint = xfB.p, bestNormal = -b2Vec2(dir.x, dir.y);
  auto consider = [&](Collider2D* c, float lambda, b2Vec2 point, b2Vec2 normal) {
    if (lambda < bestLambda || (lambda == bestLambda && best && c->GetInstanceID() < best->GetInstanceID())) {
      best = c;
      bestLambda = lambda;
      bestPoint = point;
      bestNormal = normal;
    }
  };
  QueryBox(*world_, reach, [&](b2Fixture* f, int32 child) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    const b2Transform& xfA = f->GetBody()->GetTransform();
    // Box2D's shape cast is unreliable when the shapes start overlapped:
    // an overlap at the start is a hit at distance 0.
    if (b2TestOverlap(f->GetShape(), child, &shape, 0, xfA, xfB)) {
      consider(c, 0.0f, xfB.p, -b2Vec2(dir.x, dir.y));
      return;
    }
    if (!(move.LengthSquared() > 0.0f)) return;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), child);
    in.proxyB = proxyB;
    in.transformA = xfA;
    in.transformB = xfB;
    in.translationB = move;
    b2ShapeCastOutput o;
    if (b2ShapeCast(&o, &in) && o.lambda >= 0.0f && o.lambda <= 1.0f && Finite(o.point)) {
      b2Vec2 n = o.normal;
      if (!(n.Normalize() > 0.0f)) n = -b2Vec2(dir.x, dir.y);
      consider(c, o.lambda, o.point, n);
    }
  });
  out = RaycastHit2D{};
  if (!best) return;
  out.collider = best;
  out.fraction = bestLambda;
  out.distance = bestLambda * distance;
  out.point = V2(bestPoint);
  out.normal = V2(bestNormal);
  out.centroid = V2(xfB.p + bestLambda * move);
}

}  // namespace platform
