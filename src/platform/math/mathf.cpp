#include "platform/math/mathf.h"

#include <algorithm>
#include <cfenv>

namespace platform {

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-
  // even unless someone changed it; say so explicitly rather than trust it.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const float r = std::nearbyint(v);
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return r;
}

int Mathf::RoundToInt(float v) {
  return static_cast<int>(Round(v));
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A Pade-style approximation of exp(-x), good for the small x of a frame.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never pass the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

Vector3 Mathf::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                          float smoothTime, float maxSpeed, float deltaTime) {
  // Limit the speed of the point as a whole, not per axis, so a diagonal
  // move is no faster than a straight one.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const Vector3 originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqr = change.sqrMagnitude();
  if (sqr > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqr));
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * exp;
  Vector3 output = clampedTarget + (change + temp) * exp;
  if (Vector3::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = Vector3::zero();
  }
  return output;
}

}  // namespace platform
