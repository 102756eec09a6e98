/*
 * Times its checks in game time, then casts a ray down from the wheel's centre and puts dust at
 * the first hit that counts as ground.
 */
#include "driving/wheel_dust.h"

#include <cmath>

#include "base/names.h"
#include "driving/effects.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/raycast_hit2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"

namespace game {

namespace {

// The car's own parts: its wheels, its strokes and its root.
bool OfTheCar(const platform::Collider2D& c) {
  const std::string& tag = c.gameObject()->tag;
  return tag == Tags::kPlayer || tag == Tags::kTrail || tag == Tags::kCar;
}

}  // namespace

void WheelDust::Update() {
  const float dt = platform::Time::deltaTime();
  if (dt <= 0.0f) return;
  since_ += dt;
  if (since_ < every) return;
  // Reset before the checks, so a failed look also waits a full interval. At a steady 60 frames a
  // second, 0.07 s is reached on the fifth frame.
  since_ = 0.0f;
  auto* body = gameObject()->GetComponent<platform::Rigidbody2D>();
  auto* tyre = gameObject()->GetComponent<platform::CircleCollider2D>();
  if (!body || !tyre || !body->simulated() || std::fabs(body->angularVelocity()) < minimumSpin)
    return;
  const platform::Vector3 at = transform()->position();
  const platform::Vector3 scale = transform()->lossyScale();
  // The larger scale axis counts, without its sign, so a mirrored wheel keeps a positive radius.
  // Radius 0.5 at scale 2 with reach 0.15 casts 1.15 units.
  const float radius = tyre->radius() * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
  for (const platform::RaycastHit2D& hit :
       platform::Physics2D::RaycastAll({at.x, at.y}, {0.0f, -1.0f}, radius + reach)) {
    const platform::Collider2D* c = hit.collider.get();
    // The ray starts inside the wheel, so the car's own colliders must be passed over.
    if (!c || c->isTrigger() || OfTheCar(*c)) continue;
    Effects::Dust({hit.point.x, hit.point.y, at.z});
    ++puffs_;
    return;
  }
}

}  // namespace game
