#pragma once
// The generated maps: when the scene is created, coins, bombs and saws are
// scattered over a wide region and the finish is moved to a random spot.
// Every map is harder than the one before: the region, the bomb, saw and
// coin counts grow, and the difficulty is carried from map to map in the
// store. Which map this is comes from the maps' own counter, so a player who
// plays only maps still meets bombs and saws.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"
#include "workshop/level_bounds.h"

namespace game {

class Generator : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> finish;
  platform::Template coins;
  platform::Template bomb;
  platform::Template pila;
  // How far the map reaches, set by the scene: the placement area joins it,
  // so a car that falls out of the map ends its run.
  platform::Ref<LevelBounds> bounds;
  int count = 0;
  static int count_bomb;
  static int count_pila;
  // Moves the whole region; it grows only within one run of the program.
  static int r;
  static float factor;

  void Awake() override;
  std::string TypeName() const override { return "Generator"; }

  static void ResetShared();

 private:
  // A spot of the placement region, x drawn first.
  static platform::Vector3 Spot();
  void PlaceAll(const platform::Template& t, int n, platform::Transform* map) const;
  // The map's extent joins `bounds`: every spot a placement could draw with
  // the factors `from` (the coins) to `to` (what comes after the increase).
  void Bound(float from, float to) const;
};

}  // namespace game
