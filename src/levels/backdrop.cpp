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
  // An odd number of whole tiles each way around the tile the view is in,
  // with one to spare on every side for the step to the next.
  const int across = 2 * static_cast<int>(std::ceil(halfWidth / tile)) + 3;
  const int up = 2 * static_cast<int>(std::ceil(halfHeight / tile)) + 3;
  const platform::Vector3 at = transform()->position();
  transform()->SetPosition(
      {(std::floor(view.x / tile) + 0.5f) * tile, (std::floor(view.y / tile) + 0.5f) * tile, at.z});
  transform()->SetLocalScale(
      {static_cast<float>(across) * tile, static_cast<float>(up) * tile, 1.0f});
  if (renderer_) {
    if (auto& material = renderer_->sharedMaterial())
      material->mainTextureScale = {static_cast<float>(across), static_cast<float>(up)};
  }
}

}  // namespace game
