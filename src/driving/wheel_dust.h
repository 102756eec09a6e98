#pragma once
// Dust kicked up under a wheel that spins hard on something: a puff every
// few hundredths of a second while the wheel turns fast and stands on the
// ground, a road or anything else that is not its own car. It looks only
// when a puff is due, so a wheel in the air or at rest costs nothing.
#include "platform/core/behaviour.h"

namespace game {

class WheelDust : public platform::Behaviour {
 public:
  /// Seconds of game time between two puffs while the wheel spins on something.
  float every = 0.07f;
  /// The spin it takes, degrees per second either way.
  float minimumSpin = 360.0f;
  /// How far below the tyre the ground may be and still be stood on, world units.
  float reach = 0.15f;

  // Puffs made so far.
  int puffs() const { return puffs_; }

  void Update() override;
  std::string TypeName() const override { return "WheelDust"; }

 private:
  float since_ = 0.0f;
  int puffs_ = 0;
};

}  // namespace game
