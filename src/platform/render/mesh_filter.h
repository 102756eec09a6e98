/*
 * Keeps one shared pointer, which both pairs of accessors read and replace. Setting a mesh makes
 * no copy, so edits to it reach every other holder. The pointer starts out null.
 */
#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

  std::string TypeName() const override { return "MeshFilter"; }
  void DumpFields(nlohmann::json& out) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform
