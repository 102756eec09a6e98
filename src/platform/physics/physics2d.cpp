/*
 * Holds gravity, the layer rules and the stepping mode, and screens query input before handing it
 * to the physics world. The settings live in one static State apart from the world, so they can be
 * set before a world exists; the world reads gravity from here when it is made and again before
 * each step. Queries use the current world and do not create one: without it they come back empty.
 * Input is checked before the world is looked up, so bad values are reported even when there is no
 * world.
 */
#include "platform/physics/physics2d.h"

#include <cmath>
#include <cstdint>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/collider2d.h"

namespace platform {
namespace {

// The initialisers are the starting settings, and ResetShared returns to them by assigning a fresh
// State, so a new field needs its default here.
struct State {
  bool autoSimulation = true;
  Vector2 gravity{0.0f, -9.81f};
  std::uint32_t ignore[32] = {};  // bit b of row a: layers a and b do not touch
  bool warnedBadQuery = false;
};

// Built on first use, so a static initialiser in another source file can already reach the
// settings.
State& S() {
  static State s;
  return s;
}

// Being a namespace-scope constant, it registers the reset during static initialisation, without
// anyone calling for it.
const bool kRegistered = SharedState::Register("Physics2D", [] { Physics2D::ResetShared(); });

// Farther than any map reaches; an endless cast is clipped here so the
// float arithmetic stays sound.
constexpr float kMaxCast = 1e5f;

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Bad query input is the caller's bug; say so once, then stay quiet so a
// per-frame query cannot flood the log.
bool Bad(const char* what) {
  if (!S().warnedBadQuery) {
    S().warnedBadQuery = true;
    Debug::LogWarning(std::string("Physics2D.") + what +
                      ": a position, direction, size or distance is not a number; nothing is hit");
  }
  return false;
}

float ClipDistance(float d) {
  // NaN fails both comparisons below and would pass through unchanged, so it is turned into -1
  // first, the one negative result, which callers refuse. A distance of -3 becomes 0 and asks
  // about the origin; infinity becomes 1e5.
  if (std::isnan(d)) return -1.0f;
  if (d < 0.0f) return 0.0f;
  return d > kMaxCast ? kMaxCast : d;
}

// Turns a point query into hits for casts that go nowhere: the point is both contact and centroid,
// and the other fields keep their defaults. The order is the one OverlapPoint found them in.
std::vector<RaycastHit2D> PointHits(Vector2 p, int mask) {
  std::vector<RaycastHit2D> hits;
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return hits;
  std::vector<Collider2D*> found;
  w->OverlapPoint(p, mask, found);
  for (Collider2D* c : found) {
    RaycastHit2D h;
    h.point = p;
    h.centroid = p;
    h.collider = c;
    hits.push_back(h);
  }
  return hits;
}

}  // namespace

void Physics2D::ResetShared() {
  // This also clears warnedBadQuery, so the next bad query is reported again.
  S() = State{};
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) {
    // Box2D holds its own copy of gravity and contacts already filtered under the old layer rules,
    // so a live world has to be told of both.
    w->ApplyGravity();
    w->RefilterAll();
  }
}

bool Physics2D::autoSimulation() {
  return S().autoSimulation;
}
void Physics2D::SetAutoSimulation(bool on) {
  S().autoSimulation = on;
}

bool Physics2D::Simulate(float dt) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w ? w->Simulate(dt) : false;
}

Vector2 Physics2D::gravity() {
  return S().gravity;
}

void Physics2D::SetGravity(Vector2 g) {
  if (!Finite(g)) {
    Debug::LogWarning("Physics2D.gravity must be a number; kept the old value");
    return;
  }
  S().gravity = g;
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->ApplyGravity();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogWarning("Physics2D.IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) +
                      " and " + std::to_string(b));
    return;
  }
  // The rule is stored in both rows so that either order of the layers finds it. For layers 3 and
  // 5, row 3 gets bit 5 (value 32) and row 5 gets bit 3 (value 8).
  const std::uint32_t ba = 1u << b, bb = 1u << a;
  if (ignore) {
    S().ignore[a] |= ba;
    S().ignore[b] |= bb;
  } else {
    S().ignore[a] &= ~ba;
    S().ignore[b] &= ~bb;
  }
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // Layers are wrapped to 0..31 rather than refused, which keeps the index and the shift in range:
  // 35 reads as layer 3.
  return ((S().ignore[static_cast<unsigned>(a) & 31u] >> (static_cast<unsigned>(b) & 31u)) & 1u) !=
         0;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  if (!Finite(point) || !std::isfinite(radius) || radius < 0.0f) {
    Bad("OverlapCircle");
    return out;
  }
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return out;
  // A circle of no size is asked as a point.
  if (radius == 0.0f) {
    w->OverlapPoint(point, layerMask, out);
  } else {
    w->OverlapCircle(point, radius, layerMask, out);
  }
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  // The full list is gathered even though one entry is used, so this costs as much as
  // OverlapCircleAll.
  const auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  if (!Finite(point)) {
    Bad("OverlapPoint");
    return out;
  }
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->OverlapPoint(point, layerMask, out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  const auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  const float dist = ClipDistance(distance);
  if (!Finite(origin) || !Finite(direction) || dist < 0.0f) {
    Bad("Raycast");
    return hits;
  }
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return hits;
  const float len = direction.magnitude();
  // Scales the direction to unit length before applying the distance: (3, 4) over 10 ends at (6,
  // 8) from the origin. Dividing by 1 when the length is zero keeps NaN out of the end point. Far
  // out, a short ray can round away: at x = 1e6 floats are 0.0625 apart, so a step of 0.01 leaves
  // x unchanged.
  const Vector2 end = origin + direction / (len > 0.0f ? len : 1.0f) * dist;
  // A ray of no length (or too short to register at its origin's
  // magnitude) asks what is at its origin.
  if (!(len > 1e-12f) || dist == 0.0f || (end.x == origin.x && end.y == origin.y))
    return PointHits(origin, layerMask);
  w->RayCast(origin, direction / len, dist, layerMask, true, hits);
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  const float dist = ClipDistance(distance);
  if (!Finite(origin) || !Finite(direction) || dist < 0.0f) {
    Bad("Raycast");
    return {};
  }
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return {};
  const float len = direction.magnitude();
  const Vector2 end = origin + direction / (len > 0.0f ? len : 1.0f) * dist;
  // The same test as in RaycastAll, so both treat a ray that goes nowhere as a point query.
  if (!(len > 1e-12f) || dist == 0.0f || (end.x == origin.x && end.y == origin.y)) {
    auto hits = PointHits(origin, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
  }
  std::vector<RaycastHit2D> hits;
  w->RayCast(origin, direction / len, dist, layerMask, false, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
  if (!Finite(start) || !Finite(end)) {
    Bad("Linecast");
    return {};
  }
  // The difference serves as both direction and length, so equal ends become a point query at
  // start, and a line longer than 1e5 is cut there.
  const Vector2 d = end - start;
  return Raycast(start, d, d.magnitude(), layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
  const float dist = ClipDistance(distance);
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || radius < 0.0f ||
      dist < 0.0f) {
    Bad("CircleCast");
    return {};
  }
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return {};
  // The original distance is passed on because Raycast clips it again itself.
  if (radius == 0.0f) return Raycast(origin, direction, distance, layerMask);
  const float len = direction.magnitude();
  b2CircleShape circle;
  circle.m_radius = radius;
  RaycastHit2D hit;
  // Without a usable direction the cast gets a zero direction and zero distance, which leaves the
  // circle at its origin and avoids dividing by zero.
  w->ShapeCast(circle, origin, 0.0f, len > 1e-12f ? direction / len : Vector2{},
               len > 1e-12f ? dist : 0.0f, layerMask, hit);
  return hit;
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, int layerMask) {
  const float dist = ClipDistance(distance);
  if (!Finite(origin) || !Finite(direction) || !Finite(size) || size.x < 0.0f || size.y < 0.0f ||
      !std::isfinite(angle) || dist < 0.0f) {
    Bad("BoxCast");
    return {};
  }
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return {};
  const float len = direction.magnitude();
  // Box2D rounds polygons by its skin radius; take it off the core so the
  // box reaches as far as its size says.
  const float hx = std::max(size.x * 0.5f - b2_polygonRadius, 5e-4f);
  // The floor of 5e-4 keeps the core's half extents above zero when a side is zero or thinner than
  // the skin.
  const float hy = std::max(size.y * 0.5f - b2_polygonRadius, 5e-4f);
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  RaycastHit2D hit;
  // The angle arrives in degrees and is handed on in radians: 90 becomes about 1.571.
  w->ShapeCast(box, origin, angle * 0.017453292519943295f,
               len > 1e-12f ? direction / len : Vector2{}, len > 1e-12f ? dist : 0.0f, layerMask,
               hit);
  return hit;
}

}  // namespace platform
