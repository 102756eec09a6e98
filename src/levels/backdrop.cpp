#include "levels/backdrop.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace game {

void Backdrop::Start() {
  renderer_ = gameObject()->GetComponent<platform::Renderer>();
  Cover();
}

void Backdrop::LateUpdate() {
  Cover();
}

void Backdrop::Cover() {
  platform::Camera* cam = platform::Camera::main();
  if (!cam || !(tile > 0.0f)) return;
  const platform::Vector3 view = cam->transform()->position();
  const float halfHeight = std::abs(cam->orthographicSize);
  const float halfWidth = halfHeight * std::max(cam->aspect(), 1.0f);
  // Whole tiles, with one to spare on every side for the step to the next.
  const float across = 2.0f * (std::ceil(halfWidth / tile) + 1.0f);
  const float up = 2.0f * (std::ceil(halfHeight / tile) + 1.0f);
  const platform::Vector3 at = transform()->position();
  transform()->SetPosition(
      {std::round(view.x / tile) * tile, std::round(view.y / tile) * tile, at.z});
  transform()->SetLocalScale({across * tile, up * tile, 1.0f});
  if (renderer_) {
    if (auto& material = renderer_->sharedMaterial()) material->mainTextureScale = {across, up};
  }
}

}  // namespace game
