#pragma once
// Mouse-wheel zoom for desktop play: each wheel step moves the camera's zoom
// by half a unit. On the camera of a play scene the workshop's damped zoom
// sets the camera every frame and would undo the wheel at once, so there
// the wheel moves that zoom itself: its target and its value together, in
// the zoom's range, at once.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace game {

class CameraZoom : public platform::Behaviour {
 public:
  /// The camera's zoom is the workshop's damped zoom (a play scene's main camera).
  bool workshopZoom = false;

  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::Camera> camera_;
};

}  // namespace game
