#pragma once
// The main camera's follow: once a car is launched the camera chases it,
// faster the farther behind it is, and closes a quarter of the remaining gap
// every physics step so the picture never jerks.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace game {

class SmoothCamera : public platform::Behaviour {
 public:
  // Shared by the whole program: the launch points the camera at the car.
  static platform::Ref<platform::GameObject> target;
  static platform::Vector3 targetPos;
  static float ratio;

  float interpVelocity = 0.0f;
  platform::Vector3 offset;
  int sens = 0;

  void Awake() override;
  void FixedUpdate() override;

  static void ResetShared();
};

// One follow step from `from` towards `towards`: writes the speed and the point
// headed for, and gives the new position. SmoothObject follows the same way.
platform::Vector3 FollowStep(const platform::Vector3& from, const platform::Vector3& towards,
                             const platform::Vector3& offset, int sens, float& interpVelocity,
                             platform::Vector3& targetPos);

}  // namespace game
