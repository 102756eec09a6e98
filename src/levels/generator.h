#pragma once
// The generated maps: when the scene is created, coins, bombs and saws are
// scattered over a wide region and the finish is moved to a random spot.
// Every map is harder than the one before: the region, the bomb, saw and
// coin counts grow, and the difficulty is carried from map to map in the
// store.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"

namespace game {

class Generator : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> finish;
  platform::Template coins;
  platform::Template bomb;
  platform::Template pila;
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
};

}  // namespace game
