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
  /// What the camera follows, program-wide: the launch sets the car; none holds the camera still.
  static platform::Ref<platform::GameObject> target;
  /// The point the camera heads for, world point, worked out each physics step.
  static platform::Vector3 targetPos;
  /// Screen width over height, taken when a follow camera is created.
  static float ratio;

  /// Follow speed this step, world units per second: the gap times sens.
  float interpVelocity = 0.0f;
  /// Added to the point headed for, world units; no scene sets it, so zero.
  platform::Vector3 offset;
  /// Follow speed per world unit of gap, per second; set by the scene.
  int sens = 0;

  void Awake() override;
  void FixedUpdate() override;

  // It chases a car now: switched on, a live target, and game time running
  // (its steps come with the physics steps, which wait while time stands).
  // Whatever else moves the camera waits meanwhile, or the two would pull
  // it to and fro between frames and steps.
  bool Following() const;

  static void ResetShared();
};

// `camera` carries a follow that is following now: the pans on it wait.
bool FollowOwnsCamera(const platform::GameObject& camera);

// One follow step from `from` towards `towards`: writes the speed and the point
// headed for, and gives the new position. SmoothObject follows the same way.
platform::Vector3 FollowStep(const platform::Vector3& from, const platform::Vector3& towards,
                             const platform::Vector3& offset, int sens, float& interpVelocity,
                             platform::Vector3& targetPos);

}  // namespace game
