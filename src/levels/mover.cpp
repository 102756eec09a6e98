#include "levels/mover.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics2d.h"
#include "platform/time/time.h"

namespace game {

float Mover::Along(float t, float period) {
  if (!(period > 0.0f)) return 0.0f;
  const float round = t / period;
  const float f = round - std::floor(round);
  return f < 0.5f ? 2.0f * f : 2.0f - 2.0f * f;
}

void Mover::Awake() {
  body_ = gameObject()->GetComponent<platform::Rigidbody2D>();
  if (!body_) body_ = gameObject()->AddComponent<platform::Rigidbody2D>();
  body_->SetBodyType(platform::RigidbodyType2D::Kinematic);
}

void Mover::Start() {
  // The level is placed before it runs: its place is known by now.
  const platform::Vector3 at = transform()->position();
  home_ = {at.x, at.y};
}

void Mover::FixedUpdate() {
  if (!body_) return;
  // The workshop steps the world by hand while the car is built: hold still.
  if (!platform::Physics2D::autoSimulation()) {
    body_->SetVelocity({0.0f, 0.0f});
    return;
  }
  const float dt = platform::Time::fixedDeltaTime();
  elapsed_ += dt;
  // The speed that brings it to where it should be at the end of this step,
  // so the round never drifts and what it pushes feels its true speed.
  const platform::Vector2 target = home_ + travel * Along(static_cast<float>(elapsed_), period);
  body_->SetVelocity((target - body_->position()) * (1.0f / dt));
}

}  // namespace game
