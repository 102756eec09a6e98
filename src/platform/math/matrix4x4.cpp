/*
 * Builds, multiplies and inverts placement matrices with the linear part in the upper-left 3x3 and
 * the translation in column 3. TRS() and inverse() start from the default identity and write the
 * top three rows, so the bottom row stays 0, 0, 0, 1. inverse() counts on that form and does not
 * read the bottom row.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>

namespace platform {

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  // A quaternion off unit length would distort the matrix, so it is normalized first.
  const Quaternion r = q.normalized();
  const float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
  const float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
  const float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
  Matrix4x4 out;
  // Each column takes one factor of s, so scale acts first, then rotation, then translation.
  out.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  out.m[0][1] = (2 * (xy - wz)) * s.y;
  out.m[0][2] = (2 * (xz + wy)) * s.z;
  out.m[1][0] = (2 * (xy + wz)) * s.x;
  out.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  out.m[1][2] = (2 * (yz - wx)) * s.z;
  out.m[2][0] = (2 * (xz - wy)) * s.x;
  out.m[2][1] = (2 * (yz + wx)) * s.y;
  out.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  out.m[0][3] = t.x;
  out.m[1][3] = t.y;
  out.m[2][3] = t.z;
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  // With column vectors the product applies o first, then this matrix.
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  Matrix4x4 r;
  // A NaN det fails the < test, so isfinite() has to catch it.
  if (std::fabs(det) < 1e-20f || !std::isfinite(det)) {
    r.m[0][3] = -m[0][3];
    r.m[1][3] = -m[1][3];
    r.m[2][3] = -m[2][3];
    return r;
  }
  const float inv = 1.0f / det;
  r.m[0][0] = A * inv;
  r.m[0][1] = -(b * i - c * h) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = B * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = -(a * f - c * d) * inv;
  r.m[2][0] = C * inv;
  r.m[2][1] = -(a * h - b * g) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  const Vector3 t{m[0][3], m[1][3], m[2][3]};
  // The inverse translation is -(inverse linear part * t): scale 2 with t.x = 6 gives scale 0.5
  // and translation -3. The 3x3 part of r must be filled before this call.
  const Vector3 it = r.MultiplyVector(t);
  r.m[0][3] = -it.x;
  r.m[1][3] = -it.y;
  r.m[2][3] = -it.z;
  return r;
}

}  // namespace platform
