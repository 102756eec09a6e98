#pragma once
// The follow of the main camera for any other object: it chases a target of
// its own, with the same damping, and heads for a shared point of its own.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace game {

class SmoothObject : public platform::Behaviour {
 public:
  static platform::Vector3 targetPos;

  platform::Ref<platform::GameObject> target;
  float interpVelocity = 0.0f;
  platform::Vector3 offset;
  int sens = 0;

  void Start() override;
  void FixedUpdate() override;

  static void ResetShared();
};

}  // namespace game
