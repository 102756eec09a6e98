/*
 * Turns the enabled renderers and cameras into one draw list per frame and hands it to the device.
 * Render gathers the renderers and their boxes into lists that share an index, tests them against
 * each camera and marks the ones seen. Those marks go to UpdateVisibility last, because it runs
 * game code that may destroy or switch off what the raw pointers refer to. Reading back relies on
 * the size and frame count that Render leaves behind.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/render/texture2d.h"
#include "platform/services/application.h"
#include "platform/storage/whole_file.h"
#include "platform/time/time.h"

namespace platform {
namespace {

// Handlers are game code and may destroy components, so the listeners are collected before the
// first call and every reference is tested again just before use.
void Tell(const std::vector<Ref<Renderer>>& renderers, bool visible) {
  for (const Ref<Renderer>& ref : renderers) {
    Renderer* r = ref.get();
    if (!r || r->destroyMarked()) continue;
    GameObject* go = r->gameObject();
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& c : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners.push_back(b);
    // Switched-off behaviours hear it too: a saw that sleeps out of view wakes up here.
    for (const Ref<Behaviour>& b : listeners) {
      if (!b || b->destroyMarked()) continue;
      if (visible) {
        b->OnBecameVisible();
      } else {
        b->OnBecameInvisible();
      }
    }
  }
}

Color32 Opaque(const Color& c) {
  return Color32(Color(c.r, c.g, c.b, 1.0f));
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Render() {
  if (device_) {
    device_->OutputSize(width_, height_);
    Screen::SetSize(width_, height_);
  } else {
    // The camera views need a size even with no device, so that visibility is still worked out.
    width_ = Screen::width();
    height_ = Screen::height();
  }
  const std::vector<Camera*> cameras = Camera::allCameras();
  for (Camera* c : cameras) c->TrackVelocity(Time::deltaTime());

  std::vector<Renderer*> renderers;
  for (Renderer* r : Renderer::enabledRenderers())
    if (r->isActiveAndEnabled() && !r->destroyMarked() && r->hasSomethingToDraw())
      renderers.push_back(r);
  std::vector<Bounds> bounds(renderers.size());
  // Boxes are measured once and shared by all cameras; index i means the same renderer in
  // renderers, bounds and seen.
  for (std::size_t i = 0; i < renderers.size(); ++i) bounds[i] = renderers[i]->bounds();

  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  std::vector<bool> seen(renderers.size(), false);
  list_.Clear();
  drawn_ = 0;
  struct Entry {
    Renderer* r;
    float depth;
  };
  std::vector<Entry> order;
  for (std::size_t ci = 0; ci < cameras.size(); ++ci) {
    const Camera& cam = *cameras[ci];
    const CameraView view = cam.View(w, h);
    order.clear();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      if (!view.Sees(bounds[i])) continue;
      seen[i] = true;
      order.push_back({renderers[i], view.ToLocal(bounds[i].center).z});
    }
    // By now seen is filled in, which is all a run without a device needs; drawn_ stays 0.
    if (!device_) continue;
    // The first camera's background is the BeginFrame clear. A later camera cannot clear without
    // wiping the whole list's work, so it lays an untextured quad over the full frame, hiding what
    // earlier cameras drew.
    if (ci > 0 && cam.clearFlags == Camera::ClearFlags::SolidColor) {
      static const int quad[] = {0, 1, 2, 0, 2, 3};
      const Color32 bg = Opaque(cam.backgroundColor);
      DrawVertex* v = list_.AddTriangles(nullptr, 4, quad, 6);
      v[0] = {0, 0, bg, 0, 0};
      v[1] = {w, 0, bg, 0, 0};
      v[2] = {w, h, bg, 0, 0};
      v[3] = {0, h, bg, 0, 0};
    }
    // Sorting order 0 at depths 5 and 9 and order 1 at depth 20 draw as 9, 5, 20. The instance ID
    // settles ties, since std::sort is not stable and equal entries could otherwise swap between
    // frames.
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
      if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.r->GetInstanceID() < b.r->GetInstanceID();
    });
    for (const Entry& e : order) e.r->Draw(view, list_);
    // A renderer seen by two cameras counts twice.
    drawn_ += static_cast<int>(order.size());
  }

  if (device_) {
    // Stable, so layers of equal order keep the order they were added in.
    std::stable_sort(layers_.begin(), layers_.end(),
                     [](const LayerEntry& a, const LayerEntry& b) { return a.order < b.order; });
    for (const LayerEntry& l : layers_) l.draw(list_, width_, height_);
    Overlay::AppendTo(list_, width_, height_);
    // Without a camera nothing is seen: the screen shows plain black.
    const Color32 clear =
        !cameras.empty() && cameras.front()->clearFlags == Camera::ClearFlags::SolidColor
            ? Opaque(cameras.front()->backgroundColor)
            : Color32{0, 0, 0, 255};
    device_->BeginFrame(clear);
    device_->Draw(list_);
    framePending_ = true;
    ++framesDrawn_;
  }
  UpdateVisibility(renderers, seen);
}

// visible_ holds the previous result and seenNow_ is a mark used only inside this call. If A and B
// were visible and now B and C are seen, C became visible, A left, and B hears nothing.
void RenderSystem::UpdateVisibility(const std::vector<Renderer*>& renderers,
                                    const std::vector<bool>& seen) {
  std::vector<Ref<Renderer>> became, left, now;
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    if (!seen[i]) continue;
    Renderer* r = renderers[i];
    r->seenNow_ = true;
    if (!r->visible_) became.push_back(r);
    now.push_back(r);
  }
  // A renderer switched off since the last frame is not in renderers, so it carries no mark and is
  // told it left.
  for (const Ref<Renderer>& ref : visible_)
    if (Renderer* r = ref.get(); r && r->visible_ && !r->seenNow_) left.push_back(r);
  for (const Ref<Renderer>& ref : now) {
    ref->visible_ = true;
    ref->seenNow_ = false;
  }
  for (const Ref<Renderer>& ref : left) ref->visible_ = false;
  visible_ = std::move(now);
  // All flags and visible_ are settled before any handler runs, so isVisible() already gives the
  // new answer there.
  Tell(became, true);
  Tell(left, false);
}

void RenderSystem::Present() {
  if (device_ && framePending_) device_->Present();
  // Cleared so that a second Present without a Render between shows nothing again.
  framePending_ = false;
}

bool RenderSystem::ReadScreen(int x, int y, int width, int height, std::vector<Color32>& out) {
  if (!device_ || framesDrawn_ == 0) return false;
  // In a frame 1280 wide, x 1200 with width 80 just fits; width 81 is refused.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_)
    return false;
  return device_->ReadPixels(x, y, width, height, out);
}

std::shared_ptr<Texture2D> RenderSystem::CaptureFrame() {
  std::vector<Color32> pixels;
  if (!ReadScreen(0, 0, width_, height_, pixels)) return nullptr;
  auto tex = Texture2D::Create(width_, height_, TextureFormat::RGB24);
  tex->SetPixels32(pixels);
  return tex;
}

bool RenderSystem::SaveScreenshot(const std::string& file, std::string& error) {
  // CaptureFrame gives null for every failure, so the causes known beforehand are told apart here.
  if (!device_) {
    error = "nothing is drawn in this run (--headless without --render)";
    return false;
  }
  if (framesDrawn_ == 0) {
    error = "no frame has been drawn yet";
    return false;
  }
  std::shared_ptr<Texture2D> frame = CaptureFrame();
  if (!frame) {
    error = "could not read the frame back";
    return false;
  }
  const std::vector<std::uint8_t> png = frame->EncodeToPNG();
  if (png.empty()) {
    error = "could not encode the frame as PNG";
    return false;
  }
  std::string why;
  if (!WriteWholeFile(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                      why)) {
    error = "cannot write '" + file + "': " + why;
    return false;
  }
  return true;
}

int RenderSystem::AddLayer(int order, Layer layer) {
  layers_.push_back({nextLayerId_, order, std::move(layer)});
  // Ids count up and are not reused after removal, so an old id cannot remove a newer layer.
  return nextLayerId_++;
}

void RenderSystem::RemoveLayer(int id) {
  std::erase_if(layers_, [id](const LayerEntry& l) { return l.id == id; });
}

}  // namespace platform
