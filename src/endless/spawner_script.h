#pragma once
// Drops the endless pieces: at random intervals a copy of one piece, chosen
// at random, appears at the spawner's place, a little above or below it.
// Each spawn books the next one, in game time, until the run is over; after
// that the spawner stays quiet. A spawn that comes due while the spawner is
// still near the last piece it placed (a slow car) places nothing, so pieces
// never stand on one another.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"

namespace game {

class SpawnerScript : public platform::Behaviour {
 public:
  // A piece lands this far below to this far above the spawner.
  static constexpr float kBelow = -1.0f;
  static constexpr float kAbove = 2.0f;

  /// Index in SpawnObjects of the piece drawn last; run time.
  int r = 0;
  /// The piece template drawn last; run time.
  platform::Template SpawnObject;
  /// The pieces to draw from; the piece mix adds each as the run opens it.
  std::vector<platform::Template> SpawnObjects;
  /// Shortest wait between spawns, seconds; Border_speed sets it from the car's speed.
  static float timeMin;
  /// Longest wait between spawns, seconds; Border_speed sets it from the car's speed.
  static float timeMax;
  /// Least distance along x from the last piece placed, world units (0: none); set by the scene.
  float minDistance = 0.0f;
  /// The first piece lands at most this far over the spawner, world units; set by the scene
  /// so that it stands no higher than the road the car starts on.
  float firstAbove = kAbove;

  void Start() override;
  std::string TypeName() const override { return "SpawnerScript"; }

  void Spawn();

  static void ResetShared();

 private:
  // The spawner has come far enough from the last piece for another.
  bool FarEnough() const;

  bool warned_ = false;
  bool placed_ = false;
  float lastX_ = 0.0f;
};

}  // namespace game
