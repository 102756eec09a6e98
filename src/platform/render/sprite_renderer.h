#pragma once
// Draws a sprite at its object's placement: the picture's pivot sits on the
// object's position, one world unit is pixelsPerUnit picture pixels, tinted by
// color (and the material's colour), mirrored about the pivot by flipX/flipY.
#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace platform {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  bool hasSomethingToDraw() const override { return sprite != nullptr; }
  void Draw(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "SpriteRenderer"; }
  void DumpFields(nlohmann::json& out) const override;

 private:
  // The picture's corners in local units: lower left, lower right, upper right, upper left.
  void LocalCorners(Vector3 c[4]) const;
};

}  // namespace platform
