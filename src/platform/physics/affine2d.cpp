/*
 * Compares two maps entry by entry within an absolute tolerance, and checks a map for NaN or
 * infinity.
 */
#include "platform/physics/affine2d.h"

#include <cmath>

namespace platform {

bool Affine2D::NearlyEquals(const Affine2D& o, double eps) const {
  // A NaN difference fails <=, so a map holding NaN equals nothing, itself included.
  return std::abs(a - o.a) <= eps && std::abs(b - o.b) <= eps && std::abs(c - o.c) <= eps &&
         std::abs(d - o.d) <= eps && std::abs(tx - o.tx) <= eps && std::abs(ty - o.ty) <= eps;
}

bool Affine2D::finite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
         std::isfinite(tx) && std::isfinite(ty);
}

}  // namespace platform
