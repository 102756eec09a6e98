#pragma once
// Triangles to draw: vertex positions in the owner's local space, texture
// coordinates, optional vertex colours and normals, and the triangle list (three
// vertex indices each). Held by std::shared_ptr from a MeshFilter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/bounds.h"

namespace platform {

class Mesh {
 public:
  static std::shared_ptr<Mesh> Create(std::string name = "Mesh");
  // A quad of size 1 around the origin in the x-y plane, uv 0..1.
  static std::shared_ptr<Mesh> Quad();

  std::string name;

  // Empties every list, as a mesh is rebuilt from scratch.
  void Clear();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v);
  const std::vector<Vector2>& uv() const { return uv_; }
  // Empty, or one per vertex; another count is refused with a log line.
  bool SetUVs(std::vector<Vector2> uv);
  const std::vector<Color32>& colors() const { return colors_; }
  bool SetColors(std::vector<Color32> colors);
  const std::vector<Vector3>& normals() const { return normals_; }
  bool SetNormals(std::vector<Vector3> normals);
  const std::vector<int>& triangles() const { return triangles_; }
  // Refused with a log line (the old list stays) unless the count is a
  // multiple of three and every index names a vertex.
  bool SetTriangles(std::vector<int> triangles);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  void RecalculateBounds();
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }

  // Raised by every change, so renderers know when what they keep is stale.
  std::uint64_t version() const { return version_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<Vector3> normals_;
  std::vector<int> triangles_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
