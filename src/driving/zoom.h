#pragma once
// The zoom-in and zoom-out buttons say which way the zoom slider's hold
// should push; RepeatButton does the pushing while a button is held.
#include "platform/core/behaviour.h"

namespace platform {
class Camera;
}

namespace game {

class Zoom : public platform::Behaviour {
 public:
  void Plus();
  void Minus();
};

// The damped zoom, once a frame from the workshop: the view glides towards
// Massive::targetValue over about three seconds but never leaves 5..50,
// while the target itself may run past either end.
void ZoomStep(platform::Camera& camera);

}  // namespace game
