/*
 * Adds a random turn about the z axis to the object's rotation as it wakes.
 */
#include "shell/start_rotate.h"

#include "platform/core/game_object.h"
#include "platform/math/random.h"

namespace game {

int Start_rotate::Turn() {
  return platform::Random::Range(-360, 360);
}

void Start_rotate::Awake() {
  transform()->Rotate({0.0f, 0.0f, static_cast<float>(Turn())});
}

}  // namespace game
