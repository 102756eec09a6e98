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
  /// The finish zone, placed at random from level 2 on; set by the scene.
  platform::Ref<platform::Transform> finish;
  /// The coin spread over the map; set by the scene.
  platform::Template coins;
  /// The bomb laid from level 3 on; set by the scene.
  platform::Template bomb;
  /// The saw laid from level 10 on; set by the scene.
  platform::Template pila;
  /// How far the map reaches, set by the scene: the placement area joins it, so a car
  /// that falls out of the map ends its run.
  platform::Ref<LevelBounds> bounds;
  /// Coins on the map, the stored "count" (100..250), raised by 10 from level 3 on.
  int count = 0;
  /// Bombs on the map, the stored "bomb" (20..70), raised as the levels go up.
  static int count_bomb;
  /// Saws on the map, the stored "pila" (10..50), raised as the levels go up.
  static int count_pila;
  /// Moves the whole region, world units on x and y; it grows only within one run of the program.
  static int r;
  /// Scales the placement region, the stored "factor" (1.2..5), raised by 0.07 from level 3 on.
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
