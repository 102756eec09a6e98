#pragma once
// The ribbon both stroke bodies lay: vertex pairs across the pen's path,
// newest first, and the mesh and outline rebuilt whole from them. The bodies
// differ only in their collider, so the pairs and the rebuild live here once.
#include <deque>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/mesh.h"
#include "stroke/vertex.h"

namespace game {

class Ribbon {
 public:
  using Centers = std::deque<platform::Vector3>;
  using Edge = std::deque<Vertex>;

  struct Shape {
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector2> uv;
    std::vector<int> triangles;
    std::vector<platform::Vector2> outline;
  };

  // A new pair at pen position p once the pen is farther than
  // vertexDistanceMin from the newest centre; true when one was added.
  static bool TryAddVertices(Centers& centerPositions, Edge& leftVertices, Edge& rightVertices,
                             const platform::Vector3& p, float vertexDistanceMin,
                             const platform::Vector3& renderDirection, float width);

  // Mesh lists and outline from the pairs: the outline runs down the left
  // edge from the newest pair to the oldest and back up the right edge
  // (left empty without `outline`).
  static Shape Build(const Centers& centerPositions, const Edge& leftVertices,
                     const Edge& rightVertices, bool outline = true);

  // Clears the mesh, then vertices, texture coordinates and triangles.
  static void Apply(Shape& shape, platform::Mesh& mesh);
};

}  // namespace game
