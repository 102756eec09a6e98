/*
 * Holds a square grid of heights and answers ray casts against the surface it spans, two triangles
 * to a cell. SetHeights checks and stores the grid along with its lowest and highest values, which
 * give Raycast a bounding box. Raycast clips the ray to that box, tests the cells under the
 * clipped part and keeps the nearest triangle. SampleHeight is a downward cast through the same
 * path, so sampled heights and ray hits agree.
 */
#include "platform/physics3d/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {

namespace {

// Möller–Trumbore: the distance along the ray to triangle (a, b, c), from
// either side, edges included.
bool HitTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, float& t,
                 Vector3& normal) {
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = Vector3::Cross(ray.direction, e2);
  const float det = Vector3::Dot(e1, p);
  // The ray runs along the triangle's plane, or the triangle has no area; dividing by det would
  // blow up.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const Vector3 s = ray.origin - a;
  const float u = Vector3::Dot(s, p) * inv;
  // A share of the triangle's edges, not a distance: neighbours overlap slightly, so a ray cannot
  // slip through the seam between them.
  constexpr float kEdge = 1e-5f;
  if (u < -kEdge || u > 1.0f + kEdge) return false;
  const Vector3 q = Vector3::Cross(s, e1);
  const float v = Vector3::Dot(ray.direction, q) * inv;
  if (v < -kEdge || u + v > 1.0f + kEdge) return false;
  t = Vector3::Dot(e2, q) * inv;
  // The order of the corners decides which way this points; Raycast relies on that.
  normal = Vector3::Cross(e1, e2).normalized();
  return t >= 0.0f;
}

}  // namespace

bool Terrain::SetHeights(int resolution, std::vector<float> heights, Vector2 sizeXZ) {
  const std::string where = "Terrain on " + gameObject()->name + ": ";
  // At least two samples a side make one cell, and also guarantee that minmax_element below has
  // something to point at.
  if (resolution < 2 || heights.size() != static_cast<std::size_t>(resolution) *
                                              static_cast<std::size_t>(resolution)) {
    Debug::LogWarning(where + std::to_string(heights.size()) + " heights for " +
                      std::to_string(resolution) + " samples a side are refused");
    return false;
  }
  if (!(sizeXZ.x > 0.0f) || !(sizeXZ.y > 0.0f) || !std::isfinite(sizeXZ.x) ||
      !std::isfinite(sizeXZ.y)) {
    Debug::LogWarning(where + "a size that is not positive is refused");
    return false;
  }
  // All checks come before the first member is written, so a refused call leaves the old terrain
  // whole.
  for (float h : heights)
    if (!std::isfinite(h)) {
      Debug::LogWarning(where + "heights that are not finite are refused");
      return false;
    }
  resolution_ = resolution;
  heights_ = std::move(heights);
  size_ = sizeXZ;
  const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  lowest_ = *lo;
  highest_ = *hi;
  return true;
}

// Needs cx and cz from 0 to resolution_ - 2, since the far corners read one sample further.
// Corners run around the cell, so 0 and 2 are diagonal.
void Terrain::CellCorners(int cx, int cz, Vector3 corner[4]) const {
  // Only the object's position places the terrain; its rotation and scale are not read.
  const Vector3 origin = transform()->position();
  const float stepX = size_.x / static_cast<float>(resolution_ - 1);
  const float stepZ = size_.y / static_cast<float>(resolution_ - 1);
  auto at = [&](int x, int z) {
    // Heights are stored row by row along x: with 5 samples a side, x = 2 and z = 1 read index 7.
    return Vector3{origin.x + stepX * static_cast<float>(x),
                   origin.y + heights_[static_cast<std::size_t>(z * resolution_ + x)],
                   origin.z + stepZ * static_cast<float>(z)};
  };
  corner[0] = at(cx, cz);
  corner[1] = at(cx + 1, cz);
  corner[2] = at(cx + 1, cz + 1);
  corner[3] = at(cx, cz + 1);
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
  RaycastHit hit;
  const Vector3 origin = transform()->position();
  // The cast runs from one unit above the highest sample to one below the lowest. With the origin
  // at 10 and heights from 2 to 5, it starts at 16 and reaches 5 down, to 11.
  const float above = origin.y + highest_ + 1.0f;
  if (Raycast({{worldPosition.x, above, worldPosition.z}, {0.0f, -1.0f, 0.0f}},
              above - (origin.y + lowest_) + 1.0f, hit))
    return hit.point.y;
  // Off the terrain's footprint there is nothing to hit, and the object's own height is the
  // answer.
  return origin.y;
}

bool Terrain::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // The part of the ray inside the terrain's box, then only the cells under
  // that part.
  const Vector3 origin = transform()->position();
  // A little room around the box, so a flat terrain (a box of no height)
  // is not lost to rounding.
  constexpr float kRoom = 1e-3f;
  const float lo[3] = {origin.x - kRoom, origin.y + lowest_ - kRoom, origin.z - kRoom};
  const float hi[3] = {origin.x + size_.x + kRoom, origin.y + highest_ + kRoom,
                       origin.z + size_.y + kRoom};
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  // Starting at zero keeps the part behind the ray's origin out, and lets a ray begin inside the
  // box.
  float enter = 0.0f, leave = maxDistance;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  const Vector3 from = ray.origin + ray.direction * enter;
  // Finite even for an infinite maxDistance, because a unit direction has at least one axis that
  // cuts leave short.
  const Vector3 to = ray.origin + ray.direction * leave;
  const float stepX = size_.x / static_cast<float>(resolution_ - 1);
  const float stepZ = size_.y / static_cast<float>(resolution_ - 1);
  const int last = resolution_ - 2;
  auto cell = [last](float v, float step) {
    // The far border belongs to the last cell: at 5 samples over 100 units, x = 100 gives 4 and is
    // clamped to 3. The room around the box can likewise give -1, which becomes 0.
    return std::clamp(static_cast<int>(std::floor(v / step)), 0, last);
  };
  const int x0 = cell(std::min(from.x, to.x) - origin.x, stepX);
  const int x1 = cell(std::max(from.x, to.x) - origin.x, stepX);
  const int z0 = cell(std::min(from.z, to.z) - origin.z, stepZ);
  const int z1 = cell(std::max(from.z, to.z) - origin.z, stepZ);
  bool found = false;
  float best = maxDistance;
  Vector3 corner[4];
  for (int cz = z0; cz <= z1; ++cz)
    for (int cx = x0; cx <= x1; ++cx) {
      CellCorners(cx, cz, corner);
      float t = 0.0f;
      Vector3 n;
      for (int tri = 0; tri < 2; ++tri) {
        // Both triangles share the diagonal from corner 0 to corner 2 and are ordered so that
        // their normals point up.
        const bool met = tri == 0 ? HitTriangle(ray, corner[0], corner[2], corner[1], t, n)
                                  : HitTriangle(ray, corner[0], corner[3], corner[2], t, n);
        // Equality lets a hit at exactly maxDistance count.
        if (met && t <= best) {
          best = t;
          hit.normal = n;
          found = true;
        }
      }
    }
  if (!found) return false;
  // The ground faces up; seen from below it faces down, towards the ray.
  if (Vector3::Dot(hit.normal, ray.direction) > 0.0f) hit.normal = -hit.normal;
  hit.distance = best;
  hit.point = ray.origin + ray.direction * best;
  return true;
}

}  // namespace platform
