/*
 * Each physics step hands the object's own position and its target's to FollowStep, which also
 * updates interpVelocity and the static targetPos that all instances share.
 */
#include "driving/smooth_object.h"

#include "driving/smooth_camera.h"
#include "platform/core/shared_state.h"
#include "platform/core/transform.h"

namespace game {

platform::Vector3 SmoothObject::targetPos;

namespace {
const bool kRegistered =
    platform::SharedState::Register("SmoothObject", &SmoothObject::ResetShared);
}  // namespace

void SmoothObject::ResetShared() {
  targetPos = platform::Vector3();
}

void SmoothObject::Start() {
  targetPos = transform()->position();
}

void SmoothObject::FixedUpdate() {
  // With no target the object stays put and its speed keeps its last value.
  if (!target) return;
  platform::Transform* t = transform();
  t->SetPosition(FollowStep(t->position(), target->transform()->position(), offset, sens,
                            interpVelocity, targetPos));
}

}  // namespace game
