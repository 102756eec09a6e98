#pragma once
// Pans its object (the main camera) by the panning pad: each frame by the
// pad's direction along its own axes, a whole unit a frame at the pad's
// rim. With the pad let go the arrow keys pan it the same way. While the
// follow chases a launched car the camera is the follow's: this waits, and
// the pad is put away until the follow stops.
#include "driving/virtual_joystick.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace game {

class CameraMove : public platform::Behaviour {
 public:
  /// The pad that steers the pan, shown while it can; set by the scene.
  platform::Ref<VirtualJoystick> joystick;

  void Update() override;
  std::string TypeName() const override { return "CameraMove"; }
};

}  // namespace game
