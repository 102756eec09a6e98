#pragma once
// Draws the mesh of the MeshFilter on its object with its material: the
// material's colour times the vertex colours, and its texture repeated by the
// tiling and shifted by the offset.
#include "platform/render/renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
  bool hasSomethingToDraw() const override;
  void Draw(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "MeshRenderer"; }

 private:
  // Scratch kept between frames so a long stroke does not allocate each time.
  std::vector<Vector3> targets_;
};

}  // namespace platform
