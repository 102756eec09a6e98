#include "endless/obstacle.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/math/random.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void Obstacle::Start() {
  auto* body = gameObject()->GetComponent<platform::Rigidbody2D>();
  KRAYLO_REQUIRE(body, "Obstacle on " + gameObject()->name + ": no Rigidbody2D to move");
  speed = platform::Random::Range(0.5f, 4.0f);
  body->SetVelocity({0.0f, speed});
  // The first turn comes in the first frame, so the bar sets off downwards.
  InvokeRepeating(
      "Switch", [this] { Switch(); }, 0.0f, switchTime);
}

void Obstacle::Switch() {
  if (auto* body = gameObject()->GetComponent<platform::Rigidbody2D>())
    body->SetVelocity(body->velocity() * -1.0f);
}

}  // namespace game
