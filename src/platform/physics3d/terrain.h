#pragma once
// Ground as a height field: a square grid of `resolution` × `resolution`
// heights laid over `size.x` × `size.z` world units, from its object's
// position (the corner at the smallest x and z) along +x and +z. Heights are
// world units above that position. Each grid cell is two triangles, split
// along the diagonal from its smallest corner to its largest. A terrain is
// never turned or scaled; only its object's position counts.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/physics3d/raycast_hit.h"

namespace platform {

class Terrain : public Component {
 public:
  // Samples per side; heights[z * resolution + x]. Fewer than 2 samples a
  // side, a count that does not match, non-finite heights or a size that is
  // not positive are refused with a message, and the terrain keeps what it
  // had. A new terrain is flat, 2 × 2 samples at height 0 over 1 × 1 units.
  bool SetHeights(int resolution, std::vector<float> heights, Vector2 sizeXZ);

  int resolution() const { return resolution_; }
  Vector2 size() const { return size_; }
  const std::vector<float>& heights() const { return heights_; }
  // World height of the ground at world (x, z); the terrain's own height
  // where (x, z) lies off the grid.
  float SampleHeight(const Vector3& worldPosition) const;

  // The nearest point where the ray meets the ground from either side.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

  std::string TypeName() const override { return "Terrain"; }

 private:
  // The two triangles of cell (cx, cz), in world space.
  void CellCorners(int cx, int cz, Vector3 corner[4]) const;

  int resolution_ = 2;
  std::vector<float> heights_ = {0.0f, 0.0f, 0.0f, 0.0f};
  Vector2 size_{1.0f, 1.0f};
  float lowest_ = 0.0f, highest_ = 0.0f;
};

}  // namespace platform
