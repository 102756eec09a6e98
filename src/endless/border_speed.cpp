/*
 * Rewrites SpawnerScript's shared time range on every physics step from the speed of the body on
 * this object.
 */
#include "endless/border_speed.h"

#include "endless/spawner_script.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void Border_speed::Start() {
  SpawnerScript::timeMin = 0.7f;
  KRAYLO_REQUIRE(gameObject()->GetComponent<platform::Rigidbody2D>(),
                 "Border_speed on " + gameObject()->name + ": no Rigidbody2D to measure");
}

void Border_speed::FixedUpdate() {
  auto* body = gameObject()->GetComponent<platform::Rigidbody2D>();
  if (!body) return;
  // Only the magnitude counts, so rolling back fast is fast too: 2.9 gives 5 to 10, 3.0 gives 2 to
  // 3.
  if (body->velocity().magnitude() < kFast) {
    SpawnerScript::timeMin = 5.0f;
    SpawnerScript::timeMax = 10.0f;
  } else {
    SpawnerScript::timeMin = 2.0f;
    SpawnerScript::timeMax = 3.0f;
  }
}

}  // namespace game
