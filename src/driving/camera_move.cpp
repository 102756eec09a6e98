#include "driving/camera_move.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"

namespace game {

void CameraMove::Update() {
  KRAYLO_REQUIRE(joystick, "CameraMove: no panning pad to follow");
  // A step a frame, not a speed: the pan is as fast as the frames come.
  platform::Transform* t = transform();
  t->Translate(t->right() * joystick->Horizontal() + t->up() * joystick->Vertical());
}

}  // namespace game
