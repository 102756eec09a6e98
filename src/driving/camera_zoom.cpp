#include "driving/camera_zoom.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace game {

namespace {
constexpr float kWheelStep = 0.5f;
}  // namespace

void CameraZoom::Start() {
  camera_ = gameObject()->GetComponent<platform::Camera>();
}

void CameraZoom::Update() {
  if (!camera_) return;
  const float wheel = platform::Input::GetAxis("Mouse ScrollWheel");
  if (wheel > 0.0f)
    camera_->orthographicSize -= kWheelStep;
  else if (wheel < 0.0f)
    camera_->orthographicSize += kWheelStep;
}

}  // namespace game
