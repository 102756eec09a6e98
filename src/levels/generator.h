#pragma once
// The generated maps: when the scene is created, coins, bombs and saws are
// scattered over a wide region and the finish is moved to a random spot.
// Every map is harder than the one before: the region, the bomb, saw and
// coin counts grow, and the difficulty is carried from map to map in the
// store. Which map this is comes from the maps' own counter, so a player who
// plays only maps still meets bombs and saws.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"
#include "workshop/level_bounds.h"

namespace game {

// How hard a map is: which map it counts as (bombs from 3, saws from 10),
// the size of its region, what it holds and how far the region is moved.
struct MapDifficulty {
  /// The map's number in the series, 1 the first: bombs from 3 on, saws from 10 on.
  int level = 1;
  /// Scales the placement region (its bounds are multiples of it, world units).
  float factor = 1.2f;
  /// Coins placed.
  int coins = 100;
  /// Bombs placed from map 3 on, before that map's increase.
  int bombs = 20;
  /// Saws placed from map 10 on, before that map's increase.
  int saws = 10;
  /// Added to every bound of the region, world units on x and y.
  int r = 0;
};

// Where a map's pieces go, drawn before any is placed.
struct MapPlan {
  /// The finish's new place; none on the first maps, which keep the scene's.
  std::optional<platform::Vector3> finish;
  /// Where each coin, bomb and saw goes, world units, in the order they were drawn.
  std::vector<platform::Vector3> coins;
  std::vector<platform::Vector3> bombs;
  std::vector<platform::Vector3> saws;
  bool operator==(const MapPlan&) const = default;
};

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
  /// A map of its own, set by the scene before the generator wakes: laid at this difficulty
  /// from `seed` alone, it reads and stores nothing and leaves the maps' counter and the
  /// program's random sequence as they were.
  std::optional<MapDifficulty> fixed;
  /// The seed of a fixed map's own random sequence.
  std::uint32_t seed = 0;
  /// The coins this map placed, as handles: a coin taken reads as none.
  std::vector<platform::Ref<platform::GameObject>> placedCoins;

  // Draws a map at `d` from `draw` (a number between its two ends, both
  // included), in the order the maps have always drawn: the finish, the
  // coins, then (with the map grown) the bombs and the saws. `d` comes back
  // grown as the map grew it.
  using Draw = std::function<float(float, float)>;
  static MapPlan Plan(MapDifficulty& d, const Draw& draw);
  // The same from a random sequence of its own, begun at `seed`.
  static MapPlan Plan(MapDifficulty& d, std::uint32_t seed);

  void Awake() override;
  std::string TypeName() const override { return "Generator"; }

  static void ResetShared();

 private:
  void PlaceAll(const platform::Template& t, const std::vector<platform::Vector3>& spots,
                platform::Transform* map,
                std::vector<platform::Ref<platform::GameObject>>* kept) const;
  // The map's extent joins `bounds`: every spot a placement could draw with
  // the factors `from` (the coins) to `to` (what comes after the increase).
  void Bound(float from, float to, int offset) const;
};

}  // namespace game
