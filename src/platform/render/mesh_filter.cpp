/*
 * Reports the mesh's name and its vertex and triangle counts, or adds nothing without a mesh.
 */
#include "platform/render/mesh_filter.h"

#include <nlohmann/json.hpp>

namespace platform {

void MeshFilter::DumpFields(nlohmann::json& out) const {
  if (!mesh_) return;
  out["mesh"] = {{"name", mesh_->name},
                 {"vertices", mesh_->vertexCount()},
                 {"triangles", mesh_->triangles().size() / 3}};
}

}  // namespace platform
