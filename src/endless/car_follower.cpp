#include "endless/car_follower.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"

namespace game {

namespace {
// A body moves at most 2 units a physics step; a car put somewhere else
// (a reload, a respawn) is joined at once instead of chased.
constexpr float kJump = 1.5f;
}  // namespace

void CarFollower::FixedUpdate() {
  auto* body = gameObject()->GetComponent<platform::Rigidbody2D>();
  if (!body || !car) return;
  platform::Vector3 at = transform()->position();
  float gap = car->position().x - at.x;
  if (std::fabs(gap) > kJump) {
    at.x += gap;
    transform()->SetPosition(at);
    gap = 0.0f;
  }
  // Where the car is now, reached in this step.
  body->SetVelocity({gap / platform::Time::fixedDeltaTime(), 0.0f});
}

}  // namespace game
