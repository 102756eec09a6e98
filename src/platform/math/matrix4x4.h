#pragma once
// Affine placement matrices (translation, rotation, scale), column vectors.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {

struct Matrix4x4 {
  // m[row][col]
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  // Inline: meshes run it for each of their thousands of vertices every frame.
  Vector3 MultiplyPoint(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  Vector3 MultiplyVector(const Vector3& v) const;
  // Inverse of an affine matrix; a singular one (a zero scale) gives identity
  // in its linear part, so callers never see NaN.
  Matrix4x4 inverse() const;
  Vector3 GetColumn3(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

}  // namespace platform
