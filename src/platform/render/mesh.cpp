/*
 * Stores a mesh as parallel per-vertex lists plus triangle indices, and checks each list against
 * the current vertices as it is set. Vertices therefore go in first, then texture coordinates,
 * colours, normals and triangles, as Quad() does. A refused list leaves both the old data and the
 * version untouched, while an accepted one raises the version.
 */
#include "platform/render/mesh.h"

#include "platform/core/debug.h"

namespace platform {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto m = Create("Quad");
  m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Both triangles run clockwise as seen by a viewer looking along +z, so RecalculateNormals()
  // would point their normals to -z, towards that viewer.
  m->SetTriangles({0, 2, 1, 0, 3, 2});
  return m;
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  ++version_;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // Lists that no longer match the vertices would draw garbage; drop them.
  if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
  if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
  if (!normals_.empty() && normals_.size() != vertices_.size()) normals_.clear();
  // Bounds follow the vertices here, so callers need not recalculate them after setting positions.
  RecalculateBounds();
  ++version_;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
  // An empty list is accepted for any vertex count and removes the texture coordinates.
  if (!uv.empty() && uv.size() != vertices_.size()) {
    Debug::LogError("Mesh " + name + ": " + std::to_string(uv.size()) +
                    " texture coordinates for " + std::to_string(vertices_.size()) +
                    " vertices, refused");
    return false;
  }
  uv_ = std::move(uv);
  ++version_;
  return true;
}

bool Mesh::SetColors(std::vector<Color32> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Debug::LogError("Mesh " + name + ": " + std::to_string(colors.size()) + " colours for " +
                    std::to_string(vertices_.size()) + " vertices, refused");
    return false;
  }
  colors_ = std::move(colors);
  ++version_;
  return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!normals.empty() && normals.size() != vertices_.size()) {
    Debug::LogError("Mesh " + name + ": " + std::to_string(normals.size()) + " normals for " +
                    std::to_string(vertices_.size()) + " vertices, refused");
    return false;
  }
  normals_ = std::move(normals);
  ++version_;
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Debug::LogError("Mesh " + name + ": " + std::to_string(triangles.size()) +
                    " triangle indices is not a multiple of three, refused");
    return false;
  }
  // Every index is checked before the list is stored, so one bad index refuses the whole list.
  for (int i : triangles) {
    if (i < 0 || i >= vertexCount()) {
      Debug::LogError("Mesh " + name + ": triangle index " + std::to_string(i) +
                      " names no vertex (" + std::to_string(vertexCount()) + " vertices), refused");
      return false;
    }
  }
  triangles_ = std::move(triangles);
  ++version_;
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex rather than the default box, which would pull the origin into the
  // bounds.
  bounds_ = Bounds(vertices_.front(), Vector3::zero());
  for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const Vector3& a = vertices_[triangles_[t]];
    // The cross product's length is twice the triangle's area, so larger triangles weigh more in
    // the normal of a vertex they share.
    const Vector3 f =
        Vector3::Cross(vertices_[triangles_[t + 1]] - a, vertices_[triangles_[t + 2]] - a);
    for (int k = 0; k < 3; ++k) n[triangles_[t + k]] += f;
  }
  // Only the sums are scaled to length 1; doing it per triangle would lose the weighting by area.
  for (Vector3& v : n) v = v.normalized();
  normals_ = std::move(n);
  ++version_;
}

}  // namespace platform
