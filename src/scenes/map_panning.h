#pragma once
// Panning the view by hand in a play scene: the pad on the interface and the
// two pans on the main camera, one steered by the pad (or the arrow keys),
// one by the pointer resting at a screen edge.
#include "driving/camera_move.h"
#include "driving/move_cam.h"
#include "driving/virtual_joystick.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

struct MapPanningParts {
  /// The pad, "Joystick" on the interface root.
  VirtualJoystick* joystick = nullptr;
  /// The pad's pan, on the camera.
  CameraMove* move = nullptr;
  /// The edge pan, on the camera.
  MoveCam* edges = nullptr;
};

// The pad goes on `canvas`, the pans on `camera`.
MapPanningParts MapPanning(platform::GameObject& camera, platform::Transform& canvas);

}  // namespace game
