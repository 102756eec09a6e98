#pragma once
// Draws the mesh of the MeshFilter on its object with its material: the
// material's colour times the vertex colours, and its texture repeated by the
// tiling and shifted by the offset.
#include "platform/core/ref.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/bounds.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
  bool hasSomethingToDraw() const override;
  void Draw(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "MeshRenderer"; }

 private:
  // The object's mesh filter, asked for once and again only when it is gone:
  // every frame asks for it three times, for every renderer in the scene.
  const MeshFilter* Filter() const;

  // Scratch kept between frames so a long stroke does not allocate each time.
  std::vector<Vector3> targets_;
  mutable Ref<MeshFilter> filter_;
  // The world bounds last worked out, and the mesh bounds and placement they
  // came from: a road that stands still is not measured again every frame.
  mutable Bounds world_;
  mutable Bounds local_;
  mutable Matrix4x4 placed_;
  mutable bool measured_ = false;
};

}  // namespace platform
