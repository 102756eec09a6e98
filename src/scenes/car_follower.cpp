#include "scenes/car_follower.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"

namespace game {

void CarFollower::FixedUpdate() {
  auto* body = gameObject()->GetComponent<platform::Rigidbody2D>();
  if (!body || !car) return;
  // Where the car is now, reached in this step.
  const float gap = car->position().x - transform()->position().x;
  body->SetVelocity({gap / platform::Time::fixedDeltaTime(), 0.0f});
}

}  // namespace game
