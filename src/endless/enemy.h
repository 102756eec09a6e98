#pragma once
// A blade on an endless piece: a car stroke that touches it is cut off the
// car and falls away, gone 5 s later; a wheel that touches it comes loose.
// Roads and strokes already cut off pass untouched.
#include "platform/core/behaviour.h"

namespace game {

class Enemy : public platform::Behaviour {
 public:
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "Enemy"; }

  // A piece of the car's body: a stroke with a polygon outline that is still
  // part of the car body, not a body of its own.
  static bool IsCarStroke(const platform::Collider2D* other);
  // A wheel: tagged as the player, round.
  static bool IsWheel(const platform::Collider2D* other);

  // Seconds a cut stroke keeps falling before it is removed.
  static constexpr float kCutLife = 5.0f;
};

}  // namespace game
