#pragma once
// What one camera sees this frame, worked out once and used for every
// renderer: where a world point lands on the target (pixels, y down) and how
// far along the view it lies, and whether a box is in view.
#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/render/bounds.h"

namespace platform {

struct CameraView {
  Vector3 position;
  Quaternion rotation;         // the camera's own
  Quaternion inverseRotation;  // world into the camera's axes
  bool turned = false;         // rotated at all; the plain case skips the quaternion
  float pixelsPerUnit = 1.0f;  // target pixels per world unit
  float width = 1.0f;          // target size in pixels
  float height = 1.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // Camera axes: x right, y up, z along the view.
  Vector3 ToLocal(const Vector3& world) const {
    const Vector3 d = world - position;
    return turned ? inverseRotation * d : d;
  }
  // Target pixels with y down, and the depth along the view in z.
  Vector3 ToTarget(const Vector3& world) const {
    const Vector3 l = ToLocal(world);
    return {width * 0.5f + l.x * pixelsPerUnit, height * 0.5f - l.y * pixelsPerUnit, l.z};
  }
  bool Sees(const Bounds& b) const {
    const float halfW = width * 0.5f / pixelsPerUnit, halfH = height * 0.5f / pixelsPerUnit;
    if (!turned) {
      const Vector3 lo = b.min() - position, hi = b.max() - position;
      return hi.x >= -halfW && lo.x <= halfW && hi.y >= -halfH && lo.y <= halfH &&
             hi.z >= nearClip && lo.z <= farClip;
    }
    // A turned camera: the box's corners in camera axes, then the same test.
    const Vector3 lo = b.min(), hi = b.max();
    Vector3 mn(1e30f, 1e30f, 1e30f), mx(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < 8; ++i) {
      const Vector3 l =
          ToLocal({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
      mn = {std::fmin(mn.x, l.x), std::fmin(mn.y, l.y), std::fmin(mn.z, l.z)};
      mx = {std::fmax(mx.x, l.x), std::fmax(mx.y, l.y), std::fmax(mx.z, l.z)};
    }
    return mx.x >= -halfW && mn.x <= halfW && mx.y >= -halfH && mn.y <= halfH && mx.z >= nearClip &&
           mn.z <= farClip;
  }
};

}  // namespace platform
