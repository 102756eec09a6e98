#include "driving/smooth_camera.h"

#include "base/shared_values.h"
#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/core/transform.h"
#include "platform/services/application.h"
#include "platform/time/time.h"

namespace game {

using platform::Vector3;

platform::Ref<platform::GameObject> SmoothCamera::target;
Vector3 SmoothCamera::targetPos;
float SmoothCamera::ratio = 0.0f;

namespace {
// Below this the car sits on the camera: no direction to head in.
constexpr float kStillDistance = 1e-5f;
// The share of the remaining gap closed every physics step.
constexpr float kCatchUp = 0.25f;

const bool kRegistered =
    platform::SharedState::Register("SmoothCamera", &SmoothCamera::ResetShared);
}  // namespace

void SmoothCamera::ResetShared() {
  target = nullptr;
  targetPos = Vector3();
  ratio = 0.0f;
}

void SmoothCamera::Awake() {
  const int h = platform::Screen::height();
  // A window folded to nothing has no shape yet; keep the last one known.
  if (h <= 0) {
    platform::Debug::LogWarning("SmoothCamera: the screen has no height, ratio kept");
    return;
  }
  ratio = static_cast<float>(platform::Screen::width()) / static_cast<float>(h);
}

void SmoothCamera::FixedUpdate() {
  if (!target) return;
  platform::Transform* t = transform();
  t->SetPosition(FollowStep(t->position(), target->transform()->position(), offset, sens,
                            interpVelocity, targetPos));
}

bool SmoothCamera::Following() const {
  return isActiveAndEnabled() && target && MassiveShared::time;
}

bool FollowOwnsCamera(const platform::GameObject& camera) {
  const SmoothCamera* follow = camera.GetComponent<SmoothCamera>();
  return follow && follow->Following();
}

Vector3 FollowStep(const Vector3& from, const Vector3& towards, const Vector3& offset, int sens,
                   float& interpVelocity, Vector3& targetPos) {
  // Depth is the camera's own business: only the plane counts.
  const Vector3 d(towards.x - from.x, towards.y - from.y, 0.0f);
  const float distance = d.magnitude();
  interpVelocity = distance * static_cast<float>(sens);
  const Vector3 n = distance > kStillDistance ? d / distance : Vector3();
  targetPos = from + n * (interpVelocity * platform::Time::fixedDeltaTime());
  return from + (targetPos + offset - from) * kCatchUp;
}

}  // namespace game
