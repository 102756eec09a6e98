/*
 * Turns wheel input into a zoom step each frame, applied either straight to the camera found in
 * Start() or to the shared zoom values as well. Without a camera it does nothing.
 */
#include "driving/camera_zoom.h"

#include "base/shared_values.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"

namespace game {

namespace {
constexpr float kWheelStep = 0.5f;
// The workshop zoom's range.
constexpr float kClosest = 5.0f;
constexpr float kFarthest = 50.0f;
}  // namespace

void CameraZoom::Start() {
  camera_ = gameObject()->GetComponent<platform::Camera>();
}

void CameraZoom::Update() {
  if (!camera_) return;
  const float wheel = platform::Input::GetAxis("Mouse ScrollWheel");
  if (wheel == 0.0f) return;
  // Only the sign of the wheel counts, and scrolling up makes the view smaller, which zooms in.
  const float step = wheel > 0.0f ? -kWheelStep : kWheelStep;
  if (!workshopZoom) {
    camera_->orthographicSize += step;
    return;
  }
  const float z = platform::Mathf::Clamp(MassiveShared::smoothedValue + step, kClosest, kFarthest);
  MassiveShared::smoothedValue = z;
  MassiveShared::targetValue = z;
  // With value and target equal, leftover speed could still carry the zoom past the spot just set.
  MassiveShared::speed = 0.0f;
  camera_->orthographicSize = z;
}

}  // namespace game
