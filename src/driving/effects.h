#pragma once
// The small effects that make an event felt where it happens: dust kicked up
// under a spinning wheel, the sparks of a saw cutting a stroke, confetti at a
// finish, the sparkle of a coin. Each is a short-lived burst of particles in
// the world that removes itself when its last particle has gone; the sound
// of the event is its caller's, as it always was.
#include "platform/core/game_object.h"
#include "platform/math/vector.h"

namespace game {

class Effects {
 public:
  // Drawn over the level's ground and strokes, under the interface.
  static constexpr int kSortingOrder = 20;

  // A small puff of grey-brown dust rising from `at`.
  static platform::GameObject* Dust(platform::Vector3 at);
  // A bright flash of white and yellow sparks at `at`.
  static platform::GameObject* Sparks(platform::Vector3 at);
  // Bright confetti of five colours thrown up from `at`.
  static void Confetti(platform::Vector3 at);
};

}  // namespace game
