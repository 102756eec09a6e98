#pragma once
// A moving obstacle of a designed level: a kinematic body that slides from
// its place to `travel` away and back again, once every `period` seconds,
// carrying or shoving whatever it meets. It keeps to the game's clock: while
// the workshop holds the world still (the car is being built), it waits where
// it is, and it takes up its round again when the world runs.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class Mover : public platform::Behaviour {
 public:
  /// How far it slides from its place, world units.
  platform::Vector2 travel;
  /// Seconds for the way there and back; a round of zero or less stands still.
  float period = 1.0f;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  std::string TypeName() const override { return "Mover"; }

  // Where along the way it is `t` seconds into its rounds: 0 at its place,
  // 1 at `travel` away (half a round in), back at 0 after a whole round.
  static float Along(float t, float period);

 private:
  platform::Ref<platform::Rigidbody2D> body_;
  platform::Vector2 home_;
  // Seconds of running world it has moved for.
  double elapsed_ = 0.0;
};

}  // namespace game
