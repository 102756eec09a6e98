// Colliders into fixtures: which body a collider belongs to, where it sits
// in that body's frame, whether a query needs it built yet, and building it.
// A collider's pieces reach Box2D already valid and with their normals and
// centroid filled in by us, so Box2D's hull code (and its assertions) never
// runs on them; their mass is summed here for the body's one mass update.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collider_shapes2d.h"
#include "platform/physics/physics_bounds2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/piece_cover2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

using box2d_convert::B2;
using box2d_convert::LayerIn;
using box2d_convert::Overlaps;
using box2d_convert::V2;

namespace {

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
void PolygonMass(const ConvexPiece2D& piece, double& area, double& cx, double& cy,
                 double& inertia) {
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

// Unit-density mass of a collider's pieces, inertia about the body origin.
struct MassSum {
  double area = 0.0, sx = 0.0, sy = 0.0, i0 = 0.0;
  void Add(double a, double x, double y, double ic) {
    area += a;
    sx += a * x;
    sy += a * y;
    i0 += ic + a * (x * x + y * y);
  }
};

// Mass of every solid piece, covered or not, so that a shape weighs and
// balances as drawn however many of its pieces get a fixture.
MassSum SolidMass(const ColliderShapes2D& shapes) {
  MassSum mass;
  const auto& pieces = shapes.massPolygons.empty() ? shapes.polygons : shapes.massPolygons;
  for (const ConvexPiece2D& piece : pieces) {
    double a, x, y, ic;
    PolygonMass(piece, a, x, y, ic);
    mass.Add(a, x, y, ic);
  }
  for (const CircleShape2D& circle : shapes.circles) {
    const double r = circle.radius;
    const double a = b2_pi * r * r;
    mass.Add(a, circle.center.x, circle.center.y, 0.5 * a * r * r);
  }
  return mass;
}

b2FixtureDef FixtureDefOf(Collider2D& c) {
  b2FixtureDef fd;
  fd.density = 0.0f;  // mass is ours: set once per body, not per fixture
  fd.friction = c.friction();
  fd.restitution = c.bounciness();
  fd.isSensor = c.isTrigger();
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  return fd;
}

void AddCircles(const ColliderShapes2D& shapes, b2Body* body, b2FixtureDef& fd,
                std::vector<b2Fixture*>& out) {
  for (const CircleShape2D& circle : shapes.circles) {
    b2CircleShape cs;
    cs.m_p = B2(circle.center);
    cs.m_radius = circle.radius;
    fd.shape = &cs;
    out.push_back(body->CreateFixture(&fd));
  }
}

void AddChain(const CleanChain2D& chain, b2Body* body, b2FixtureDef& fd, std::vector<b2Vec2>& pts,
              std::vector<b2Fixture*>& out) {
  const std::size_t n = chain.points.size();
  if (n < 2) return;
  if (chain.piece) {
    pts.clear();
    for (Vector2 v : chain.points) pts.push_back(B2(v));
    b2ChainShape cs;
    cs.CreateChain(pts.data(), static_cast<int32>(n), B2(chain.prev), B2(chain.next));
    fd.shape = &cs;
    out.push_back(body->CreateFixture(&fd));
    return;
  }
  if (chain.twoSided && n == 2) {
    b2EdgeShape edge;
    edge.SetTwoSided(B2(chain.points[0]), B2(chain.points[1]));
    fd.shape = &edge;
    out.push_back(body->CreateFixture(&fd));
    return;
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
  out.push_back(body->CreateFixture(&fd));
}

// The box around the fixtures as they are now; false when there are none.
bool FixtureBounds(const std::vector<b2Fixture*>& fixtures, const b2Transform& xf, b2AABB& bounds) {
  bool any = false;
  for (b2Fixture* f : fixtures) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, xf, i);
      if (!any) {
        bounds = a;
        any = true;
      } else {
        bounds.Combine(a);
      }
    }
  }
  return any;
}

// A new shape may be put right against a body that fell asleep there.
void WakeSleepersIn(b2World& world, const b2AABB& bounds) {
  struct Waker {
    const b2BroadPhase* bp;
    bool QueryCallback(int32 id) {
      auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
      b2Body* b = proxy->fixture->GetBody();
      if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } waker{&world.GetContactManager().m_broadPhase};
  world.GetContactManager().m_broadPhase.Query(&waker, bounds);
}

}  // namespace

Rigidbody2D* PhysicsWorld2D::FindBody(Collider2D& c) const {
  for (Transform* t = c.transform(); t; t = t->parent()) {
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->registered_)
      return rb;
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

namespace {

bool TurnedInPlane(const Transform& t) {
  const Quaternion& q = t.localRotation();
  return q.x == 0.0f && q.y == 0.0f;
}

// Whether a parent's placement turns and scales alike in every direction
// of the plane, so that its child's turn changes no length.
bool Conformal(const Transform* parent) {
  if (!parent) return true;
  const Matrix4x4& m = parent->localToWorldMatrix();
  const double a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
  const double lenA = a * a + c * c, lenB = b * b + d * d, tol = 1e-6 * (lenA + lenB);
  return std::abs(lenA - lenB) <= tol && std::abs(a * b + c * d) <= tol && m.m[2][0] == 0.0f &&
         m.m[2][1] == 0.0f;
}

std::uint64_t ParentVersion(const Transform& t) {
  return t.parent() ? t.parent()->worldVersion() : 0;
}

}  // namespace

void PhysicsWorld2D::NoteFlatPlacement(Collider2D& c) {
  const Transform& t = *c.placed_;
  c.builtFlat_ = !c.body_ && TurnedInPlane(t) && Conformal(t.parent());
  c.builtAt_ = {t.localPosition().x, t.localPosition().y};
  c.builtScale_ = {t.localScale().x, t.localScale().y};
  c.builtParent_ = t.parent();
  c.builtParentVersion_ = ParentVersion(t);
}

void PhysicsWorld2D::CheckPlacement(Collider2D& c) {
  const std::uint64_t v = c.transform()->worldVersion();
  if (v == c.seenVersion_) return;
  c.seenVersion_ = v;
  if (!c.built_ || c.shapeDirty_) return;
  // A saw turning on the spot, told from its object's own placement: the
  // check below would make its world matrix every step only to find the
  // same disc.
  const Transform& t = *c.placed_;
  if (c.builtFlat_ && !c.body_ && TurnedInPlane(t) && c.KeepsShapesTurning() &&
      t.parent() == c.builtParent_ && ParentVersion(t) == c.builtParentVersion_ &&
      t.localPosition().x == c.builtAt_.x && t.localPosition().y == c.builtAt_.y &&
      t.localScale().x == c.builtScale_.x && t.localScale().y == c.builtScale_.y)
    return;
  if (!c.SameShapesUnder(ColliderToBody(c), c.builtXf_)) c.shapeDirty_ = true;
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
    const Vector3 w =
        t->TransformPoint(Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, 0.0f));
    box.lowerBound = b2Min(box.lowerBound, b2Vec2(w.x, w.y));
    box.upperBound = b2Max(box.upperBound, b2Vec2(w.x, w.y));
  }
  const b2Vec2 margin(0.05f, 0.05f);
  box.lowerBound -= margin;
  box.upperBound += margin;
  return Overlaps(box, region.box);
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
  if (!c.pieces_.empty()) {
    // What it covered gets its fixtures back at the body's next pass.
    c.pieces_.clear();
    c.pieceFixtures_.clear();
    SetHidden(c, false);
    MarkCoverDirty(c.body_);
  }
  if (c.fixtures_.empty()) {
    c.built_ = false;
    return;
  }
  if (IsNonDynamic(c)) MarkTriggersChanged(c);
  for (b2Fixture* f : c.fixtures_) {
    b2Body* b = f->GetBody();
    b->DestroyFixture(f);
    // A collider of the static world had a body of its own: it goes too.
    if (b != ground_ && b->GetUserData().pointer == 0 && !b->GetFixtureList())
      world_->DestroyBody(b);
  }
  c.fixtures_.clear();
  c.chainFixtures_.clear();
  c.boundsNoted_ = false;
  c.built_ = false;
  if (c.body_) c.body_->massDirty_ = true;
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
  if (c.body_ && !c.body_->body_) return;  // its body is made first, at the next sync
  if (Regrow(c)) return;
  ++rebuilds_;
  if (coverWaiting_ != c.body_) FlushCover();
  DestroyFixtures(c);
  c.shapeDirty_ = false;
  c.seenVersion_ = c.transform()->worldVersion();
  // A collider of the static world gets a static body of its own: Box2D
  // looks through all of a body's contacts for every pair its broadphase
  // finds, so one ground for every road would make each pair cost as much
  // as all the contacts of all the roads together.
  b2Body* body = c.body_ ? c.body_->body_ : nullptr;
  if (!body) {
    b2BodyDef def;
    def.type = b2_staticBody;
    body = world_->CreateBody(&def);
  }
  const Affine2D xf = ColliderToBody(c);
  c.builtXf_ = xf;
  NoteFlatPlacement(c);
  c.builtMaterial_ = c.material_.get();
  c.materialVersion_ = c.material_ ? c.material_->version() : 0;
  c.builtLayer_ = c.gameObject()->layer;
  c.builtTrigger_ = c.isTrigger_;
  c.area_ = c.cx_ = c.cy_ = c.inertia_ = 0.0;
  c.built_ = true;
  scratch_.Clear();
  if (xf.finite()) c.BuildShapes(xf, scratch_);
  if (const int dropped = PhysicsBounds2D::DropUnsound(scratch_))
    Debug::LogWarning(c.TypeName() + " on " + c.gameObject()->name + ": " +
                      std::to_string(dropped) +
                      " of its shapes lie beyond the world's bound or have no area; left out");
  const MassSum mass = SolidMass(scratch_);
  PieceCover2D::SplitCovered(scratch_.polygons, scratch_.covered);
  // A solid collider of a body leaves its pieces to the body's pass.
  const bool waits = c.body_ && !c.isTrigger_ && !scratch_.polygons.empty();
  if (!waits) FlushCover();
  EmptyProxyBufferIfLong((waits ? 0 : scratch_.polygons.size()) + scratch_.circles.size() +
                         scratch_.chains.size() * 64);

  if (waits) {
    c.pieces_ = scratch_.polygons;
    c.pieceFixtures_.assign(c.pieces_.size(), nullptr);
    c.piecesLo_ = c.piecesHi_ = c.pieces_[0].v[0];
    for (const ConvexPiece2D& piece : c.pieces_)
      for (int i = 0; i < piece.count; ++i) {
        const Vector2 v = piece.v[i];
        c.piecesLo_ = {std::min(c.piecesLo_.x, v.x), std::min(c.piecesLo_.y, v.y)};
        c.piecesHi_ = {std::max(c.piecesHi_.x, v.x), std::max(c.piecesHi_.y, v.y)};
      }
    MarkCoverDirty(c.body_);
    coverWaiting_ = c.body_;
  } else {
    for (const ConvexPiece2D& piece : scratch_.polygons) CreatePieceFixture(c, *body, piece);
  }
  b2FixtureDef fd = FixtureDefOf(c);
  AddCircles(scratch_, body, fd, c.fixtures_);
  std::vector<b2Vec2> pts;
  for (const CleanChain2D& chain : scratch_.chains) {
    const std::size_t before = c.fixtures_.size();
    AddChain(chain, body, fd, pts, c.fixtures_);
    chainPointsMade_ += chain.points.size();
    if (chain.key < 0 || c.fixtures_.size() == before) continue;
    const auto key = static_cast<std::size_t>(chain.key);
    if (c.chainFixtures_.size() <= key) c.chainFixtures_.resize(key + 1, nullptr);
    c.chainFixtures_[key] = c.fixtures_.back();
  }
  if (mass.area > 0.0) {
    c.area_ = mass.area;
    c.cx_ = mass.sx / mass.area;
    c.cy_ = mass.sy / mass.area;
    c.inertia_ = std::max(0.0, mass.i0 - mass.area * (c.cx_ * c.cx_ + c.cy_ * c.cy_));
  }

  NoteBuiltBounds(c, *body);
  if (c.body_) c.body_->massDirty_ = true;
  if (IsNonDynamic(c)) MarkTriggersChanged(c);
}

bool PhysicsWorld2D::Regrow(Collider2D& c) {
  // Only a static collider's chain pieces are made again on their own: the
  // rest of what a rebuild does (mass, cover, pieces of a body) needs all.
  if (!c.built_ || c.body_ || c.chainFixtures_.empty() || c.fixtures_.empty()) return false;
  const PhysicsMaterial2D* mat = c.material_.get();
  if (c.builtTrigger_ != c.isTrigger_ || c.builtMaterial_ != mat ||
      (mat && c.materialVersion_ != mat->version()) || c.builtLayer_ != c.gameObject()->layer)
    return false;
  const Affine2D xf = ColliderToBody(c);
  if (!xf.NearlyEquals(c.builtXf_, 0.0)) return false;
  grown_.clear();
  if (!c.GrowShapes(xf, grown_)) return false;
  for (const CleanChain2D& chain : grown_)
    if (chain.key < 0 || !PhysicsBounds2D::SoundChain(chain)) return false;

  ++regrowths_;
  FlushCover();
  b2Body* body = c.fixtures_.front()->GetBody();
  b2FixtureDef fd = FixtureDefOf(c);
  std::vector<b2Vec2> pts;
  std::vector<b2Fixture*> made;
  b2AABB grown;
  bool any = false;
  for (const CleanChain2D& chain : grown_) {
    made.clear();
    AddChain(chain, body, fd, pts, made);
    chainPointsMade_ += chain.points.size();
    const auto key = static_cast<std::size_t>(chain.key);
    if (c.chainFixtures_.size() <= key) c.chainFixtures_.resize(key + 1, nullptr);
    b2Fixture*& slot = c.chainFixtures_[key];
    if (slot) {
      // The outermost pieces are the ones that change, and the newest fixtures.
      const auto at = std::find(c.fixtures_.rbegin(), c.fixtures_.rend(), slot);
      if (at != c.fixtures_.rend()) c.fixtures_.erase(std::next(at).base());
      body->DestroyFixture(slot);
    }
    slot = made.front();
    c.fixtures_.push_back(slot);
    b2AABB box;
    if (FixtureBounds(made, body->GetTransform(), box)) {
      if (any) {
        grown.Combine(box);
      } else {
        grown = box;
        any = true;
      }
    }
  }
  EmptyProxyBufferIfLong(grown_.size() * (ChainCleaner2D::kPieceEdges + 1));
  c.shapeDirty_ = false;
  c.seenVersion_ = c.transform()->worldVersion();
  if (any) {
    c.worldLo_ = {std::min(c.worldLo_.x, grown.lowerBound.x),
                  std::min(c.worldLo_.y, grown.lowerBound.y)};
    c.worldHi_ = {std::max(c.worldHi_.x, grown.upperBound.x),
                  std::max(c.worldHi_.y, grown.upperBound.y)};
    WakeSleepersIn(*world_, grown);
  }
  if (IsNonDynamic(c)) {
    MarkTriggersChanged(c);
    c.boundsNoted_ = true;
  }
  return true;
}

void PhysicsWorld2D::NoteBuiltBounds(Collider2D& c, b2Body& body) {
  b2AABB bounds;
  bounds.lowerBound.SetZero();
  bounds.upperBound.SetZero();
  if (FixtureBounds(c.fixtures_, body.GetTransform(), bounds)) {
    c.worldLo_ = V2(bounds.lowerBound);
    c.worldHi_ = V2(bounds.upperBound);
    WakeSleepersIn(*world_, bounds);
  }
}

b2Fixture* PhysicsWorld2D::CreatePieceFixture(Collider2D& c, b2Body& body,
                                              const ConvexPiece2D& piece) {
  b2FixtureDef fd = FixtureDefOf(c);
  b2PolygonShape ps;
  FillPolygon(ps, piece);
  fd.shape = &ps;
  b2Fixture* f = body.CreateFixture(&fd);
  c.fixtures_.push_back(f);
  return f;
}

bool PhysicsWorld2D::CoveredPieceTouches(const Collider2D& c, const b2CircleShape* circle,
                                         b2Vec2 point) {
  if (!c.hidden_ || !c.body_ || !c.body_->body_ || !c.body_->body_->IsEnabled()) return false;
  const b2Transform& xf = c.body_->body_->GetTransform();
  // The query's reach in the body's frame, against the box of the pieces.
  const b2Vec2 at = b2MulT(xf, circle ? circle->m_p : point);
  const float reach = (circle ? circle->m_radius : 0.0f) + b2_polygonRadius;
  if (at.x + reach < c.piecesLo_.x || at.x - reach > c.piecesHi_.x ||
      at.y + reach < c.piecesLo_.y || at.y - reach > c.piecesHi_.y)
    return false;
  b2Transform id;
  id.SetIdentity();
  for (std::size_t i = 0; i < c.pieces_.size(); ++i) {
    if (c.pieceFixtures_[i]) continue;
    b2PolygonShape ps;
    FillPolygon(ps, c.pieces_[i]);
    if (circle ? b2TestOverlap(&ps, 0, circle, 0, xf, id) : ps.TestPoint(xf, point)) return true;
  }
  return false;
}

void PhysicsWorld2D::EmptyProxyBufferIfLong(std::size_t added) {
  // Box2D keeps every new proxy in a buffer that only a step empties, and
  // scans it on every removal; long spells of building without a step
  // (manual stepping in the workshop) would make it grow without end.
  proxiesSinceStep_ += added;
  if (proxiesSinceStep_ > 4096) {
    bodyContacts_.clear();
    world_->Step(0.0f, 0, 0);  // finds new pairs, moves and solves nothing
    proxiesSinceStep_ = 0;
  }
}

}  // namespace platform
