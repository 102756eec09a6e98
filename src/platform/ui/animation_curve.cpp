/*
 * Stores keys in strictly ascending time and finds the pair around a time by binary search; both
 * searches rely on that order, which AddKey alone maintains.
 */
#include "platform/ui/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Key> keys, Interpolation mode) : interpolation(mode) {
  for (const Key& k : keys) AddKey(k.time, k.value);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::Linear);
}

AnimationCurve AnimationCurve::Smooth(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::Smooth);
}

void AnimationCurve::AddKey(float time, float value) {
  // A NaN time would compare false with every key and break the order the searches need.
  if (!std::isfinite(time) || !std::isfinite(value)) return;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Key& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == time) {
    it->value = value;
    return;
  }
  keys_.insert(it, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key after time. For a time strictly between the first and last key it has a
  // neighbour on both sides; a time exactly on a key makes that key a, with u = 0.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  float u = span > 0.0f ? (time - a.time) / span : 1.0f;
  switch (interpolation) {
    case Interpolation::Constant:
      return a.value;
    case Interpolation::Smooth:
      // Flat at both ends: with keys 0 at 0 s and 10 at 2 s, time 0.5 gives u = 0.25, eased to
      // 0.15625, so the value is 1.5625 instead of 2.5.
      u = u * u * (3.0f - 2.0f * u);
      break;
    case Interpolation::Linear:
      break;
  }
  return a.value + (b.value - a.value) * u;
}

}  // namespace platform
