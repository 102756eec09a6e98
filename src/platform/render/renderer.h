#pragma once
// What every drawn thing shares: a material (shared, or a copy of its own
// once material() is asked for), a sorting order, and whether a camera saw it
// in the last frame. Draw order: sorting order, then depth (farther first),
// then creation order.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/bounds.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace platform {

class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;

  ~Renderer() override;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material: a copy of the shared one is made on the
  // first call (a blank one if there is none), so changes stay here.
  const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  // Seen by some camera in the last drawn frame.
  bool isVisible() const { return visible_; }

  // World box of what it draws; empty draws nothing.
  virtual Bounds bounds() const = 0;
  virtual bool hasSomethingToDraw() const = 0;
  // Appends what it shows through view.
  virtual void Draw(const CameraView& view, DrawList& out) = 0;

  // Every enabled renderer, in no particular order.
  static const std::vector<Renderer*>& enabledRenderers();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  void Unlist();

  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  bool visible_ = false;
  bool seenNow_ = false;
  int listIndex_ = -1;
};

}  // namespace platform
