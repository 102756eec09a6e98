#pragma once
#include "platform/internal/guard.h"
// Small conversions between the game's units and Box2D's, shared by the
// physics world's sources. Box2D speaks radians and its own vector type;
// the components speak degrees and Vector2. Private to platform/physics.
#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/physics/rigidbody2d.h"

namespace platform::box2d_convert {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline b2Vec2 B2(Vector2 v) {
  return {v.x, v.y};
}
inline Vector2 V2(const b2Vec2& v) {
  return {v.x, v.y};
}
inline bool Finite(const b2Vec2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool LayerIn(int mask, int layer) {
  return ((static_cast<unsigned>(mask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

// The 2D turn of a placement: where its x axis points.
inline float AngleOf(const Transform& t) {
  const Vector3 r = t.rotation() * Vector3::right();
  return std::atan2(r.y, r.x);
}

// Quaternion::Euler(0, 0, deg) to the last bit, without the turns about x
// and y it would multiply in for nothing: every moving body pays for this
// on every step.
inline Quaternion TurnAboutZ(float deg) {
  const float half = deg * Mathf::Deg2Rad * 0.5f;
  return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

inline bool Overlaps(const b2AABB& a, const b2AABB& b) {
  return b2TestOverlap(a, b);
}

inline b2AABB BoxOf(Vector2 lo, Vector2 hi) {
  b2AABB box;
  box.lowerBound = B2(lo);
  box.upperBound = B2(hi);
  return box;
}

}  // namespace platform::box2d_convert
