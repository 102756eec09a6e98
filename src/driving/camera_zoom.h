#pragma once
// Mouse-wheel zoom for desktop play: each wheel step moves the camera's zoom
// by half a unit. Where the workshop's damped zoom runs, it wins next frame.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace game {

class CameraZoom : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::Camera> camera_;
};

}  // namespace game
