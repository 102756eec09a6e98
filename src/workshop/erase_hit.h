#pragma once
// What the eraser takes where the finger presses: the strokes and wheels of
// the car within reach, never the car root that carries them.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace game {

class EraseHit {
 public:
  // The eraser reaches this many world units around the finger.
  static constexpr float kRadius = 0.5f;

  // Strokes (tag "trail") and wheels (tag "Player") within kRadius of `at`,
  // each once, in the order found. Placed wheels wait for the launch out of
  // the simulation, where physics queries do not see them, so `wheels` are
  // tested by their own circles.
  static std::vector<platform::GameObject*> Under(
      platform::Vector2 at, const std::vector<platform::Ref<platform::GameObject>>& wheels);
};

}  // namespace game
