#include "driving/move_cam.h"

#include "base/pointer.h"
#include "driving/smooth_camera.h"
#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/time/time.h"

namespace game {

void MoveCam::FixedUpdate() {
  // While the follow chases a launched car the camera is its: a pan would
  // only be pulled back, a little more each step, and shake the picture.
  if (FollowOwnsCamera(*gameObject())) return;
  // A mouse outside the window keeps the place it left at, often an edge:
  // that is no pointer resting there. Nor is one held down: a road drawn to
  // the edge, or begun there, would bend as the view slid under it.
  if (!Pointer::Resting()) return;
  const platform::Vector3 at = Pointer::Screen();
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  const float edge = static_cast<float>(Boundary);
  const float step = static_cast<float>(speed) * platform::Time::fixedDeltaTime();
  platform::Transform* t = transform();
  if (at.x >= w - edge) t->Translate(t->right() * step);
  if (at.x < edge) t->Translate(t->right() * -step);
  if (at.y >= h - edge) t->Translate(t->up() * step);
  if (at.y < edge) t->Translate(t->up() * -step);
}

}  // namespace game
