// The queries behind Physics2D's overlap, ray and shape casts. Each syncs
// only the colliders its layer mask and reach can see, then asks the
// broadphase. Box2D's casts miss what the query starts inside of (a ray
// does not report the shape it starts in, and a shape cast is unreliable
// when the shapes start overlapped), so an overlap at the start is tested
// first and is a hit at distance zero.
#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/collider2d.h"

namespace platform {

using box2d_convert::Finite;
using box2d_convert::LayerIn;
using box2d_convert::V2;

namespace {

// Adapts a callable to the callback b2BroadPhase::Query expects. Returning true keeps the query
// going, so fn sees every proxy the box meets. A fixture whose shape has several children has one
// proxy per child and can come up repeatedly.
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

// Yields candidates only: broadphase boxes are fattened beyond their shapes, so each caller still
// runs its own exact test.
template <class Fn>
void QueryBox(const b2World& w, const b2AABB& box, Fn fn) {
  const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
  ProxyQuery<Fn> q{&bp, fn};
  bp.Query(&q, box);
}

// Broadphase order depends on the tree's layout; sorting by instance ID makes results repeatable.
void SortByCreation(std::vector<Collider2D*>& v) {
  std::sort(v.begin(), v.end(), [](const Collider2D* x, const Collider2D* y) {
    return x->GetInstanceID() < y->GetInstanceID();
  });
}

// Takes corners in any order, as a ray may run left or down: (5,0) and (2,3) give (2,0) to (5,3).
// Box2D needs lower <= upper.
b2AABB Box(b2Vec2 lo, b2Vec2 hi) {
  b2AABB a;
  a.lowerBound = b2Min(lo, hi);
  a.upperBound = b2Max(lo, hi);
  return a;
}

// One collider's nearest hit along a ray.
struct RayFound {
  Collider2D* c;
  // Part of the way from p1 to p2, 0 to 1, not a length.
  float fraction;
  b2Vec2 point, normal;
};

// Box2D's ray cast through the broadphase, keeping each collider's nearest
// hit; a single ray cast clips the ray at every hit, RaycastAll does not.
struct RayCaster {
  const b2BroadPhase* bp;
  std::vector<RayFound>* found;
  int mask;
  bool all;
  // The returned value becomes the ray's new maximum fraction: input.maxFraction leaves the ray as
  // it was, so filtered or missed fixtures don't block it, while a smaller value stops the search
  // beyond that hit.
  float RayCastCallback(const b2RayCastInput& input, int32 id) {
    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
    b2Fixture* f = proxy->fixture;
    Collider2D* c = PhysicsWorld2D::ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return input.maxFraction;
    b2RayCastOutput o;
    if (!f->RayCast(&o, input, proxy->childIndex)) return input.maxFraction;
    const b2Vec2 point = (1.0f - o.fraction) * input.p1 + o.fraction * input.p2;
    // A collider can own several fixtures or children, so a later hit replaces its entry only when
    // nearer. This also keeps an entry at fraction 0, put there for a ray starting inside, from
    // being overwritten.
    for (RayFound& x : *found) {
      if (x.c != c) continue;
      if (o.fraction < x.fraction) x = {c, o.fraction, point, o.normal};
      return all ? input.maxFraction : o.fraction;
    }
    found->push_back({c, o.fraction, point, o.normal});
    return all ? input.maxFraction : o.fraction;
  }
};

void CastRay(const b2World& w, b2Vec2 p1, b2Vec2 p2, int mask, bool all,
             std::vector<RayFound>& found) {
  const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
  RayCaster caster{&bp, &found, mask, all};
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = 1.0f;
  bp.RayCast(&caster, input);
}

// Nearest first, ties in the order the colliders were made.
void SortHits(std::vector<RayFound>& found) {
  std::sort(found.begin(), found.end(), [](const RayFound& x, const RayFound& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.c->GetInstanceID() < y.c->GetInstanceID();
  });
}

// Where the shape moving from xfB by `move` first meets one child of f.
bool CastAgainst(const b2Fixture& f, int32 child, const b2Shape& shape,
                 const b2DistanceProxy& proxyB, const b2Transform& xfB, b2Vec2 move, b2Vec2 back,
                 float& lambda, b2Vec2& point, b2Vec2& normal) {
  const b2Transform& xfA = f.GetBody()->GetTransform();
  // Box2D's shape cast is unreliable when the shapes start overlapped:
  // an overlap at the start is a hit at distance 0.
  if (b2TestOverlap(f.GetShape(), child, &shape, 0, xfA, xfB)) {
    // The overlap test yields no contact point or normal, so the moving shape's origin and the
    // caller's reversed direction stand in.
    lambda = 0.0f;
    point = xfB.p;
    normal = back;
    return true;
  }
  // Without movement only a starting overlap can hit. Written as a negated > so that NaN is turned
  // away too.
  if (!(move.LengthSquared() > 0.0f)) return false;
  b2ShapeCastInput in;
  in.proxyA.Set(f.GetShape(), child);
  in.proxyB = proxyB;
  in.transformA = xfA;
  in.transformB = xfB;
  in.translationB = move;
  b2ShapeCastOutput o;
  // The negated range test also drops a NaN lambda, which would otherwise upset the comparisons
  // that choose the nearest hit.
  if (!b2ShapeCast(&o, &in) || !(o.lambda >= 0.0f && o.lambda <= 1.0f) || !Finite(o.point))
    return false;
  lambda = o.lambda;
  point = o.point;
  normal = o.normal;
  // Normalize returns the old length, and 0 for a vector too short to have a direction; the
  // reversed cast direction is used then.
  if (!(normal.Normalize() > 0.0f)) normal = back;
  return true;
}

}  // namespace

// Looks through the fixtures first, then the colliders in coverHidden_, which are tested by
// CoveredPieceTouches instead. out is not cleared: colliders already in it are not added twice,
// and they are sorted along with the new ones.
void PhysicsWorld2D::OverlapCircle(Vector2 p, float r, int mask, std::vector<Collider2D*>& out) {
  Region region;
  region.everything = false;
  region.mask = mask;
  region.box = Box(b2Vec2(p.x - r, p.y - r), b2Vec2(p.x + r, p.y + r));
  // Must precede the query, since it may move bodies and rebuild fixtures. While the world is
  // locked Sync returns at once, and the query sees the bodies as they stand.
  Sync(region);
  b2CircleShape circle;
  circle.m_p.Set(p.x, p.y);
  circle.m_radius = r;
  // The circle's centre is already in world coordinates, so its transform must be identity.
  b2Transform id;
  id.SetIdentity();
  QueryBox(*world_, region.box, [&](b2Fixture* f, int32 child) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    if (std::find(out.begin(), out.end(), c) != out.end()) return;
    if (b2TestOverlap(&circle, 0, f->GetShape(), child, id, f->GetBody()->GetTransform()))
      out.push_back(c);
  });
  for (Collider2D* c : coverHidden_)
    if (LayerIn(mask, c->gameObject()->layer) &&
        std::find(out.begin(), out.end(), c) == out.end() &&
        CoveredPieceTouches(*c, &circle, circle.m_p))
      out.push_back(c);
  SortByCreation(out);
}

void PhysicsWorld2D::OverlapPoint(Vector2 p, int mask, std::vector<Collider2D*>& out) {
  Region region;
  region.everything = false;
  region.mask = mask;
  // The small margin only widens the search for candidates; the test below uses the exact point.
  region.box = Box(b2Vec2(p.x - 1e-4f, p.y - 1e-4f), b2Vec2(p.x + 1e-4f, p.y + 1e-4f));
  Sync(region);
  const b2Vec2 q(p.x, p.y);
  QueryBox(*world_, region.box, [&](b2Fixture* f, int32 /*child*/) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    if (std::find(out.begin(), out.end(), c) != out.end()) return;
    // Box2D's edge and chain shapes have no inside and always fail TestPoint, so this pass finds
    // only solid shapes.
    if (f->GetShape()->TestPoint(f->GetBody()->GetTransform(), q)) out.push_back(c);
  });
  for (Collider2D* c : coverHidden_)
    if (LayerIn(mask, c->gameObject()->layer) &&
        std::find(out.begin(), out.end(), c) == out.end() && CoveredPieceTouches(*c, nullptr, q))
      out.push_back(c);
  SortByCreation(out);
}

bool PhysicsWorld2D::ColliderContains(Collider2D& c, Vector2 p) {
  SyncCollider(c);
  const b2Vec2 q(p.x, p.y);
  // Walks the collider's own fixtures instead of the broadphase, which holds no proxies for a
  // disabled body; hence the explicit IsEnabled check. No layer mask applies here.
  for (b2Fixture* f : c.fixtures_)
    if (f->GetBody()->IsEnabled() && f->GetShape()->TestPoint(f->GetBody()->GetTransform(), q))
      return true;
  return CoveredPieceTouches(c, nullptr, q);
}

void PhysicsWorld2D::RayCast(Vector2 origin, Vector2 dir, float distance, int mask, bool all,
                             std::vector<RaycastHit2D>& out) {
  const b2Vec2 p1(origin.x, origin.y);
  // dir is not normalised here, so the reported distance is a true length only if dir has length
  // 1.
  const b2Vec2 p2 = p1 + distance * b2Vec2(dir.x, dir.y);
  if (!((p2 - p1).LengthSquared() > 0.0f)) return;  // Box2D asserts on a zero-length ray
  Region region;
  region.everything = false;
  region.mask = mask;
  region.box = Box(p1, p2);
  Sync(region);

  std::vector<RayFound> found;
  // A ray that starts inside a shape does not report it: look first.
  QueryBox(*world_, Box(p1, p1), [&](b2Fixture* f, int32) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    for (const RayFound& x : found)
      if (x.c == c) return;
    // Such a hit gets fraction 0 and a normal facing back along the ray, as there is no surface
    // crossing to take one from.
    if (f->GetShape()->TestPoint(f->GetBody()->GetTransform(), p1))
      found.push_back({c, 0.0f, p1, -b2Vec2(dir.x, dir.y)});
  });
  // Nothing can be nearer than a starting overlap, so a single cast that has one skips the ray.
  if (all || found.empty()) CastRay(*world_, p1, p2, mask, all, found);
  SortHits(found);
  // A single cast can still collect several colliders: one met at 0.8 stays in the list after
  // another clips the ray to 0.3. Sorting must come first so that the 0.3 hit is the one kept.
  if (!all && found.size() > 1) found.resize(1);
  for (const RayFound& x : found) {
    RaycastHit2D h;
    h.point = V2(x.point);
    h.normal = V2(x.normal);
    h.fraction = x.fraction;
    // With distance 8, a fraction of 0.25 is reported as 2.
    h.distance = x.fraction * distance;
    h.centroid = h.point;
    h.collider = x.c;
    out.push_back(h);
  }
}

void PhysicsWorld2D::ShapeCast(const b2Shape& shape, Vector2 origin, float angle, Vector2 dir,
                               float distance, int mask, RaycastHit2D& out) {
  b2Transform xfB(b2Vec2(origin.x, origin.y), b2Rot(angle));
  const b2Vec2 move = distance * b2Vec2(dir.x, dir.y);
  b2AABB start;
  shape.ComputeAABB(&start, xfB, 0);
  b2AABB reach = start;
  // Stretches the box over the whole sweep: x from 0 to 1 moved by 5 becomes 0 to 6, and moved by
  // -5 becomes -5 to 1.
  reach.lowerBound = b2Min(start.lowerBound, start.lowerBound + move);
  reach.upperBound = b2Max(start.upperBound, start.upperBound + move);
  Region region;
  region.everything = false;
  region.mask = mask;
  region.box = reach;
  Sync(region);

  b2DistanceProxy proxyB;
  // Only child 0 is cast, so the shape must be one with a single child.
  proxyB.Set(&shape, 0);
  Collider2D* best = nullptr;
  // Accepted lambdas are at most 1, so the first hit always beats 2.
  float bestLambda = 2.0f;
  b2Vec2 bestPoint = xfB.p, bestNormal = -b2Vec2(dir.x, dir.y);
  auto consider = [&](Collider2D* c, float lambda, b2Vec2 point, b2Vec2 normal) {
    // Equal lambdas go to the lower instance ID, so the winner does not depend on broadphase
    // order.
    if (lambda < bestLambda ||
        (lambda == bestLambda && best && c->GetInstanceID() < best->GetInstanceID())) {
      best = c;
      bestLambda = lambda;
      bestPoint = point;
      bestNormal = normal;
    }
  };
  QueryBox(*world_, reach, [&](b2Fixture* f, int32 child) {
    Collider2D* c = ColliderOf(f);
    if (!c || !LayerIn(mask, c->gameObject()->layer)) return;
    float lambda;
    b2Vec2 point, normal;
    if (CastAgainst(*f, child, shape, proxyB, xfB, move, -b2Vec2(dir.x, dir.y), lambda, point,
                    normal))
      consider(c, lambda, point, normal);
  });
  // Reset before the early return, so a miss leaves no stale hit in out.
  out = RaycastHit2D{};
  if (!best) return;
  out.collider = best;
  out.fraction = bestLambda;
  out.distance = bestLambda * distance;
  out.point = V2(bestPoint);
  out.normal = V2(bestNormal);
  // Where the shape's origin is at the moment of contact; for a starting overlap, that is the
  // start itself.
  out.centroid = V2(xfB.p + bestLambda * move);
}

}  // namespace platform
