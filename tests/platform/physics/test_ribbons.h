#pragma once
// Stroke outlines laid the way the stroke bodies lay them: for each pen
// position after the first, a pair across the direction the pen came from;
// the outline runs along the left edge from the newest pair to the oldest
// and back along the right edge.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/math/vector.h"

namespace physics_test {

using platform::Vector2;

inline std::vector<Vector2> RibbonOutline(const std::vector<Vector2>& centers, float width) {
  std::vector<Vector2> left, right;  // oldest first here
  for (std::size_t k = 1; k < centers.size(); ++k) {
    Vector2 d = (centers[k] - centers[k - 1]).normalized();
    const Vector2 c{-d.y, d.x};  // (0, 0, 1) × d
    left.push_back(centers[k] - c * (width * 0.5f));
    right.push_back(centers[k] + c * (width * 0.5f));
  }
  std::vector<Vector2> outline;
  for (std::size_t j = left.size(); j-- > 0;) outline.push_back(left[j]);
  for (std::size_t j = 0; j < right.size(); ++j) outline.push_back(right[j]);
  return outline;
}

// Pen positions along a curve, one every `step` of its length or so.
inline std::vector<Vector2> Trace(const std::function<Vector2(float)>& curve, int pairs, float dt) {
  std::vector<Vector2> c;
  for (int k = 0; k <= pairs; ++k) c.push_back(curve(static_cast<float>(k) * dt));
  return c;
}

// How far p lies from the nearest point of the open chain through `chain`.
inline double DistanceToChain(Vector2 p, const std::vector<Vector2>& chain) {
  double nearest = 1e300;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Vector2 a = chain[i], b = chain[i + 1];
    const double len = Vector2::Distance(a, b);
    const double t =
        std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (len * len), 0.0, 1.0);
    nearest = std::min(nearest, double(Vector2::Distance(p, a + (b - a) * static_cast<float>(t))));
  }
  return nearest;
}

}  // namespace physics_test
