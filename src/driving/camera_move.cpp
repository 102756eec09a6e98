#include "driving/camera_move.h"

#include "driving/smooth_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"

namespace game {

void CameraMove::Update() {
  KRAYLO_REQUIRE(joystick, "CameraMove: no panning pad to follow");
  // While the follow chases a launched car the camera is its: a pan would
  // only be pulled back, a little more each step, and shake the picture.
  // The pad goes meanwhile, so it is neither pressed for nothing nor in the
  // way of a road drawn where it stands.
  const bool free = !FollowOwnsCamera(*gameObject());
  platform::GameObject* pad = joystick->gameObject();
  if (pad->activeSelf() != free) pad->SetActive(free);
  if (!free) return;
  // A step a frame, not a speed: the pan is as fast as the frames come.
  platform::Transform* t = transform();
  t->Translate(t->right() * joystick->Horizontal() + t->up() * joystick->Vertical());
}

}  // namespace game
