#pragma once
// Drops the endless pieces: at random intervals a copy of one piece, chosen
// at random, appears at the spawner's place, a little above or below it.
// Each spawn books the next one, in game time, until the run is over; after
// that the spawner stays quiet.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"

namespace game {

class SpawnerScript : public platform::Behaviour {
 public:
  int r = 0;
  platform::Template SpawnObject;
  std::vector<platform::Template> SpawnObjects;
  // One range for every spawner, set by the speed of the car's follower.
  static float timeMin;
  static float timeMax;

  void Start() override;
  std::string TypeName() const override { return "SpawnerScript"; }

  void Spawn();

  // A piece lands this far below to this far above the spawner.
  static constexpr float kBelow = -1.0f;
  static constexpr float kAbove = 2.0f;

  static void ResetShared();

 private:
  bool warned_ = false;
};

}  // namespace game
