#pragma once
// The body that keeps level with the car along the endless track: it
// carries what must stay with the car (the spawner ahead, the remover
// behind, the catcher below) and its speed is the car's, for the spawn rate.
// It follows the car sideways only, so the catcher stays below the track.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

class CarFollower : public platform::Behaviour {
 public:
  /// The car root whose x this body keeps up with; set by the scene.
  platform::Ref<platform::Transform> car;

  void FixedUpdate() override;
  std::string TypeName() const override { return "CarFollower"; }
};

}  // namespace game
