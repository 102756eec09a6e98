#pragma once
// Scalar helpers with the semantics game code relies on.
#include <cmath>

#include "platform/math/vector.h"

namespace platform {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = INFINITY;
  static constexpr float Epsilon = 1.401298e-45f;

  static constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
  }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float MoveTowards(float current, float target, float maxDelta);
  static float Abs(float v) { return std::fabs(v); }
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);

  // Nearly equal, relative to the larger magnitude, with a floor for values
  // near zero.
  static bool Approximately(float a, float b);

  // Rounding to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4).
  static float Round(float v);
  static int RoundToInt(float v);
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

  // The critically damped spring: moves current towards target, arriving in
  // about smoothTime, never faster than maxSpeed, and never overshooting.
  // currentVelocity is carried between calls by the caller.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  // The same spring on each axis of a point.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
};

}  // namespace platform
