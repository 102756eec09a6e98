/*
 * Grows a ribbon behind a moving point and turns it into mesh data. Each accepted position puts a
 * left and a right vertex at the front of the deques; the lists are then rebuilt from every pair
 * and moved into the mesh. The starting centre has no pair, so centres outnumber pairs by one.
 */
#include "stroke/ribbon.h"

namespace game {

using platform::Vector2;
using platform::Vector3;

namespace {

// Unit vector from `from` towards `to`; none when the two all but coincide.
Vector3 Towards(const Vector3& from, const Vector3& to) {
  return (to - from).normalized();
}

}  // namespace

bool Ribbon::TryAddVertices(Centers& centerPositions, Edge& leftVertices, Edge& rightVertices,
                            const Vector3& p, float vertexDistanceMin,
                            const Vector3& renderDirection, float width) {
  // The caller must have put the starting position in already, as an empty deque has no front.
  const Vector3 h = centerPositions.front();
  if ((p - h).sqrMagnitude() <= vertexDistanceMin * vertexDistanceMin) return false;

  const Vector3 d = (p - h).normalized();
  const Vector3 c = Vector3::Cross(renderDirection, d);

  const Vector3 l = p - c * width * 0.5f;
  const Vector3 r = p + c * width * 0.5f;

  leftVertices.emplace_front(l, p, Towards(p, l));
  rightVertices.emplace_front(r, p, Towards(p, r));

  centerPositions.push_front(p);
  return true;
}

Ribbon::Shape Ribbon::Build(const Centers& centerPositions, const Edge& leftVertices,
                            const Edge& rightVertices, bool outline) {
  const std::size_t n = centerPositions.size();
  const std::size_t m = n == 0 ? 0 : n - 1;

  Shape s;
  s.vertices.assign(2 * n, Vector3{});
  s.uv.assign(2 * n, Vector2{});
  // One quad more than the pairs span: the last six indices stay 0 and cover no area.
  s.triangles.assign(m * 6, 0);
  if (outline) s.outline.assign(m * 2, Vector2{});

  for (std::size_t j = 0; j < m && j < leftVertices.size() && j < rightVertices.size(); ++j) {
    const Vector3& lj = leftVertices[j].Position;
    const Vector3& rj = rightVertices[j].Position;
    s.vertices[2 * j] = lj;
    s.vertices[2 * j + 1] = rj;
    if (outline) {
      s.outline[j] = {lj.x, lj.y};
      // With n = 3, left points fill slots 0 and 1, right points 3 and 2.
      s.outline[2 * n - 3 - j] = {rj.x, rj.y};
    }
    if (j >= 1) {
      // The quad between pair j - 1 and pair j.
      const int a = static_cast<int>(2 * j) - 2;
      int* t = &s.triangles[6 * j - 6];
      t[0] = a;
      t[1] = a + 1;
      t[2] = a + 3;
      t[3] = a;
      t[4] = a + 3;
      t[5] = a + 2;
    }
  }
  return s;
}

// Empties the shape's three mesh lists, leaving its outline alone.
void Ribbon::Apply(Shape& shape, platform::Mesh& mesh) {
  mesh.Clear();
  mesh.SetVertices(std::move(shape.vertices));
  mesh.SetUVs(std::move(shape.uv));
  mesh.SetTriangles(std::move(shape.triangles));
}

}  // namespace game
