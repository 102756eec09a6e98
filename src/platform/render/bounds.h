#pragma once
// An axis-aligned box in world units, as renderers report what they cover.
#include <algorithm>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"

namespace platform {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(const Vector3& p) {
    const Vector3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  // The box around this one carried through m (all eight corners).
  Bounds Transformed(const Matrix4x4& m) const {
    const Vector3 lo = min(), hi = max();
    Bounds out(m.MultiplyPoint(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i)
      out.Encapsulate(
          m.MultiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
  }
};

}  // namespace platform
