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
  /// The point headed for, world point: its position at its start, then each physics step's.
  static platform::Vector3 targetPos;

  /// The object it follows; none holds it still. Scene data.
  platform::Ref<platform::GameObject> target;
  /// Follow speed this step, world units per second: the gap times sens.
  float interpVelocity = 0.0f;
  /// Added to the point headed for, world units; scene data.
  platform::Vector3 offset;
  /// Follow speed per world unit of gap, per second; scene data.
  int sens = 0;

  void Start() override;
  void FixedUpdate() override;

  static void ResetShared();
};

}  // namespace game
