#pragma once
// The renderer's part of the frame. At the Render moment it measures each
// camera's movement, works out which renderers some camera sees (sending the
// visibility calls when that changes) and, with a device, draws: every camera
// in depth order (its renderers by sorting order, then farther first, then
// creation order), the added layers (the interface), and the overlay last.
// Present shows the frame once the end-of-frame routines have read it.
// Without a device it is the null back-end: the same bookkeeping, no pixels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"

namespace platform {

class Renderer;
class Texture2D;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<RenderDevice> device = nullptr);
  ~RenderSystem() override;

  // The render system of the running engine, if it has one.
  static RenderSystem* Current();

  int order() const override { return 100; }
  void Render() override;
  void Present() override;

  bool drawsPixels() const { return device_ != nullptr; }
  RenderDevice* device() const { return device_.get(); }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // A block of the frame drawn last (rows from the bottom); false without a device.
  bool ReadScreen(int x, int y, int width, int height, std::vector<Color32>& out);
  // The whole last frame as a picture, or none without a device.
  std::shared_ptr<Texture2D> CaptureFrame();
  // Writes the last frame as PNG. False with the reason.
  bool SaveScreenshot(const std::string& file, std::string& error);

  // Drawing between the world and the overlay (the interface canvas), by
  // ascending order. Returns an id for RemoveLayer.
  using Layer = std::function<void(DrawList& out, int width, int height)>;
  int AddLayer(int order, Layer layer);
  void RemoveLayer(int id);

  // What the last frame drew, for tests and measurements.
  const DrawList& lastDrawList() const { return list_; }
  int renderersDrawn() const { return drawn_; }

 private:
  void UpdateVisibility(const std::vector<Renderer*>& renderers, const std::vector<bool>& seen);

  struct LayerEntry {
    int id;
    int order;
    Layer draw;
  };
  std::unique_ptr<RenderDevice> device_;
  DrawList list_;
  std::vector<LayerEntry> layers_;
  int nextLayerId_ = 1;
  std::vector<Ref<Renderer>> visible_;
  int width_ = 0;
  int height_ = 0;
  int drawn_ = 0;
  int framesDrawn_ = 0;
  bool framePending_ = false;
};

}  // namespace platform
