#include "platform/physics3d/box_collider.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/quaternion.h"

namespace platform {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Quaternion turn = t->rotation();
  const Quaternion back = Quaternion::Inverse(turn);
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return false;
  // In the box's own space the ray stays a straight line with the same
  // parameter, so the slab distances are world distances too.
  const Vector3 o = back * (ray.origin - t->position());
  const Vector3 d = back * ray.direction;
  const float origin[3] = {o.x / scale.x - center.x, o.y / scale.y - center.y,
                           o.z / scale.z - center.z};
  const float dir[3] = {d.x / scale.x, d.y / scale.y, d.z / scale.z};
  const float half[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f,
                         std::fabs(size.z) * 0.5f};
  float enter = -INFINITY, leave = INFINITY;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(dir[a]) < 1e-12f) {
      if (origin[a] < -half[a] || origin[a] > half[a]) return false;
      continue;
    }
    float t0 = (-half[a] - origin[a]) / dir[a];
    float t1 = (half[a] - origin[a]) / dir[a];
    // Entering through the face the ray comes at: its normal faces the ray.
    float sign = -1.0f;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = a;
      enterSign = sign;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
  Vector3 n;
  (enterAxis == 0 ? n.x : enterAxis == 1 ? n.y : n.z) = enterSign;
  // A face normal in the box's space, carried out through its scale.
  n = turn * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z};
  hit.point = ray.origin + ray.direction * enter;
  hit.normal = n.normalized();
  hit.distance = enter;
  return true;
}

}  // namespace platform
